#pragma once
// Sends an e-mail through the desktop's mail composer ("xdg-email" on the
// program search path). The composer always shows the message to the user,
// who sends it from there. The program is started with an argument list,
// never through a shell: the recipients, subject and body travel in one
// mailto URL (RFC 6068) built here, each part percent-encoded, so no text
// of the message can pass for an option or a further URL field.

#include <string>
#include <vector>

class MailMessage;
class QWidget;

class MailSession {
public:
    // Result codes (those of the mail interface the callers report).
    static constexpr unsigned successCode = 0;
    static constexpr unsigned failureCode = 2;          // composer not started / failed
    static constexpr unsigned invalidRecipientsCode = 25;

    // Looks the composer up on PATH.
    MailSession();
    MailSession(const MailSession&) = delete;
    MailSession& operator=(const MailSession&) = delete;
    virtual ~MailSession();

    // The composer was found and is executable.
    bool isInstalled() const { return !program_.empty(); }
    // Why there is no composer (the line said with "not installed").
    static std::string notInstalledReason();
    const std::string& program() const { return program_; }
    // There is no session to open: true, last error 0.
    bool logon();
    // Opens the composer with the To, Cc and Bcc addresses, subject and
    // body (mailtoUrl) and the attachments. An address that is no
    // recipient (isRecipient) is left out (unusableRecipients names them
    // for the operator); the composer opens without it.
    // resolveNames and showDialog are accepted (the composer resolves names
    // and always shows the message). Waits for the composer's launcher to
    // end, at most exitWaitMs: false, with a non-zero last error, when the
    // composer is missing, cannot be started or its launcher ends with a
    // non-zero exit code. A launcher still running then has opened the
    // composer (some run as long as the mail program): true, and it is
    // left running.
    bool send(MailMessage& message, bool resolveNames, bool showDialog, QWidget* parent);
    unsigned lastError() const { return lastError_; }
    // Why the last send failed, as one line for the operator: the composer
    // not found on PATH, not started (the system's reason), or ended with
    // an exit code or a signal (with the first line it wrote to its error
    // output). Empty after a success.
    const std::string& failureReason() const { return failureReason_; }

    // How long send waits for the launcher (ms); the window does not
    // respond meanwhile.
    static constexpr int kExitWaitMs = 5000;
    void setExitWait(int ms) { exitWaitMs_ = ms; }

    // "local@domain": a local part of the characters RFC 5322 allows in a
    // dot-atom (no blanks, quotes or brackets), one "@", and a domain of
    // dot-separated labels of letters, digits and "-" (bytes of UTF-8
    // letters allowed). A leading "mailto:" is not part of the address.
    static bool isMailAddress(const std::string& address);
    // A name the local mail system delivers to without a domain (a user or
    // an alias, such as "forecaster"): letters, digits and "._+-", starting
    // with a letter, a digit or "_".
    static bool isLocalName(const std::string& address);
    // A mail address or a local name: what the composer is given.
    static bool isRecipient(const std::string& address);
    // The To, Cc and Bcc entries that are no recipient, as they were given
    // ("Name <address>", or the address alone), in list order.
    static std::vector<std::string> unusableRecipients(const MailMessage& message);
    // The address without a leading "mailto:" (any case).
    static std::string bareAddress(const std::string& address);
    // "mailto:" + the To addresses, then "?" and the fields cc, bcc,
    // subject and body that have a value, joined by "&". Addresses are
    // joined by ","; every address and text is percent-encoded as UTF-8
    // (all but letters, digits and "-._~", "@" in addresses kept); body
    // line ends go as CR LF ("%0D%0A", RFC 6068 section 5). Only
    // recipients (isRecipient) are taken.
    static std::string mailtoUrl(const MailMessage& message);

private:
    std::string program_;
    unsigned lastError_ = 0;
    std::string failureReason_;
    int exitWaitMs_ = kExitWaitMs;
};
