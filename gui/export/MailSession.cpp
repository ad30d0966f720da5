#include "MailSession.h"

#include "MailMessage.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

MailSession::MailSession()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    program_ = found.toStdString();
}

MailSession::~MailSession() = default;

bool MailSession::logon()
{
    lastError_ = successCode;
    return true;
}

bool MailSession::send(MailMessage& message, bool resolveNames, bool showDialog,
                       QWidget* parent)
{
    if (!isInstalled()) {
        lastError_ = failureCode;
        return false;
    }
    QStringList args;
    args << QStringLiteral("--utf8");
    // The composer reads an argument that starts with "-" as an option: an
    // address like that is refused rather than passed on.
    for (int kind = MailMessage::To; kind <= MailMessage::Bcc; ++kind) {
        for (const MailMessage::Recipient& r : message.recipients(kind)) {
            if (!r.first.empty() && r.first[0] == '-') {
                lastError_ = invalidRecipientsCode;
                return false;
            }
        }
    }
    for (const MailMessage::Recipient& r : message.recipients(MailMessage::Cc)) {
        if (!r.first.empty()) {
            args << QStringLiteral("--cc") << QString::fromStdString(r.first);
        }
    }
    for (const MailMessage::Recipient& r : message.recipients(MailMessage::Bcc)) {
        if (!r.first.empty()) {
            args << QStringLiteral("--bcc") << QString::fromStdString(r.first);
        }
    }
    args << QStringLiteral("--subject") << QString::fromStdString(message.subject());
    args << QStringLiteral("--body") << QString::fromStdString(message.body());
    for (const std::string& path : message.attachmentPaths()) {
        args << QStringLiteral("--attach") << QString::fromStdString(path);
    }
    for (const MailMessage::Recipient& r : message.recipients(MailMessage::To)) {
        if (!r.first.empty()) {
            args << QString::fromStdString(r.first);
        }
    }

    const QString program = QString::fromStdString(program_);
    if (waitForExit_) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(args);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForStarted(-1) || !process.waitForFinished(-1) ||
            process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            lastError_ = failureCode;
            return false;
        }
    } else if (!QProcess::startDetached(program, args)) {
        lastError_ = failureCode;
        return false;
    }
    lastError_ = successCode;
    return true;
}
