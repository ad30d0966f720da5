#include "export/MailSession.h"

#include "export/MailMessage.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cctype>

namespace {

bool isLetterOrDigit(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Percent-encoding (RFC 3986 section 2.1) of every byte but the unreserved
// ones and those in `keep`.
std::string percentEncoded(const std::string& text, const char* keep = "")
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (isLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
            (c != 0 && std::char_traits<char>::find(keep, std::char_traits<char>::length(keep),
                                                    ch))) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

// Line ends as CR LF: a lone LF or a lone CR becomes CR LF.
std::string crlfLines(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The mail addresses of one recipient list, encoded and joined by ",".
std::string addressList(const std::vector<MailMessage::Recipient>& list)
{
    std::string out;
    for (const MailMessage::Recipient& r : list) {
        if (!MailSession::isRecipient(r.first)) continue;
        if (!out.empty()) out += ',';
        out += percentEncoded(MailSession::bareAddress(r.first), "@");
    }
    return out;
}

}  // namespace

MailSession::MailSession()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    program_ = found.toStdString();
}

MailSession::~MailSession() = default;

std::string MailSession::notInstalledReason()
{
    return "The mail composer xdg-email was not found on the program search path (PATH).";
}

bool MailSession::logon()
{
    lastError_ = successCode;
    return true;
}

std::string MailSession::bareAddress(const std::string& address)
{
    static const char scheme[] = "mailto:";
    const std::string::size_type n = sizeof scheme - 1;
    if (address.size() < n) return address;
    for (std::string::size_type i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return address;
    return address.substr(n);
}

bool MailSession::isMailAddress(const std::string& text)
{
    const std::string address = bareAddress(text);
    const std::string::size_type at = address.find('@');
    if (at == 0 || at == std::string::npos || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    // Local part: dot-atom text (RFC 5322 section 3.2.3), no empty atoms.
    static const char atext[] = "!#$%&'*+-/=?^_`{|}~";
    char previous = '.';
    for (std::string::size_type i = 0; i < at; ++i) {
        const char c = address[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (previous == '.') return false;
        } else if (!isLetterOrDigit(u) && u < 0x80 &&
                   std::char_traits<char>::find(atext, sizeof atext - 1, c) == nullptr) {
            return false;
        }
        previous = c;
    }
    if (previous == '.') return false;
    // Domain: labels of letters, digits and "-", not starting or ending
    // with "-".
    std::string::size_type start = at + 1;
    while (start <= address.size()) {
        std::string::size_type end = address.find('.', start);
        if (end == std::string::npos) end = address.size();
        if (end == start) return false;
        if (address[start] == '-' || address[end - 1] == '-') return false;
        for (std::string::size_type i = start; i < end; ++i) {
            const unsigned char u = static_cast<unsigned char>(address[i]);
            if (!isLetterOrDigit(u) && u != '-' && u < 0x80) return false;
        }
        start = end + 1;
    }
    return true;
}

bool MailSession::isLocalName(const std::string& text)
{
    const std::string name = bareAddress(text);
    if (name.empty()) return false;
    // ASCII letters and digits whatever the locale.
    const auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    if (!alnum(name[0]) && name[0] != '_') return false;
    for (const char c : name)
        if (!alnum(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
    return true;
}

bool MailSession::isRecipient(const std::string& address)
{
    return isMailAddress(address) || isLocalName(address);
}

std::vector<std::string> MailSession::unusableRecipients(const MailMessage& message)
{
    std::vector<std::string> out;
    for (int kind : {MailMessage::To, MailMessage::Cc, MailMessage::Bcc})
        for (const MailMessage::Recipient& r : message.recipients(kind)) {
            if (isRecipient(r.first)) continue;
            out.push_back(r.second == r.first ? r.first : r.second + " <" + r.first + ">");
        }
    return out;
}

std::string MailSession::mailtoUrl(const MailMessage& message)
{
    std::string url = "mailto:" + addressList(message.recipients(MailMessage::To));
    std::string fields;
    auto field = [&fields](const char* name, const std::string& value) {
        if (value.empty()) return;
        fields += fields.empty() ? "?" : "&";
        fields += name;
        fields += '=';
        fields += value;
    };
    field("cc", addressList(message.recipients(MailMessage::Cc)));
    field("bcc", addressList(message.recipients(MailMessage::Bcc)));
    field("subject", percentEncoded(message.subject()));
    field("body", percentEncoded(crlfLines(message.body())));
    return url + fields;
}

bool MailSession::send(MailMessage& message, bool resolveNames, bool showDialog,
                       QWidget* parent)
{
    (void)resolveNames;
    (void)showDialog;
    (void)parent;
    failureReason_.clear();
    if (!isInstalled()) {
        lastError_ = failureCode;
        failureReason_ = notInstalledReason();
        return false;
    }
    // The URL is one argument and starts with "mailto:": the composer takes
    // it as it is. Attachments go as its own option, which checks the file.
    QStringList args;
    args << QStringLiteral("--utf8") << QString::fromStdString(mailtoUrl(message));
    for (const std::string& path : message.attachmentPaths())
        args << QStringLiteral("--attach") << QString::fromStdString(path);

    auto* process = new QProcess;
    process->setProgram(QString::fromStdString(program_));
    process->setArguments(args);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(-1)) {
        // Qt prefixes the system's reason with the call that failed
        // ("execvp: No such file or directory"): the reason alone is said.
        const QString said = process->errorString();
        const qsizetype cut = said.lastIndexOf(QStringLiteral(": "));
        failureReason_ = program_ + " could not be started: " +
                         (cut < 0 ? said : said.mid(cut + 2)).toStdString();
        delete process;
        lastError_ = failureCode;
        return false;
    }
    if (!process->waitForFinished(exitWaitMs_)) {
        // The launcher runs the mail program itself: the composer is open.
        // The process is left to run and deletes itself when it ends; the
        // application takes it, so that one still running when the program
        // ends goes with it (the mail program it started stays).
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        process->setParent(QCoreApplication::instance());
        lastError_ = successCode;
        return true;
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    if (!ok) {
        failureReason_ = process->exitStatus() == QProcess::NormalExit
                             ? program_ + " ended with exit code " +
                                   std::to_string(process->exitCode())
                             : program_ + " was ended by a signal";
        const QString said = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        if (!said.isEmpty()) failureReason_ += ": " + said.section('\n', 0, 0).trimmed().toStdString();
    }
    delete process;
    lastError_ = ok ? successCode : failureCode;
    return ok;
}
