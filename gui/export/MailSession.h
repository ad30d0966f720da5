#pragma once
// Sends an e-mail through the desktop's mail composer ("xdg-email" on the
// program search path). The composer always shows the message to the user,
// who sends it from there. The program is started with an argument list,
// never through a shell.

#include <string>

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
    const std::string& program() const { return program_; }
    // There is no session to open: true, last error 0.
    bool logon();
    // Opens the composer with the subject, body, To addresses (plain
    // arguments), Cc, Bcc and attachments. resolveNames and showDialog are
    // accepted (the composer resolves names and always shows the message).
    // false, with a non-zero last error, when the composer is missing, an
    // address could be taken for an option, or it could not be started.
    bool send(MailMessage& message, bool resolveNames, bool showDialog, QWidget* parent);
    unsigned lastError() const { return lastError_; }

    // Wait for the composer launcher to end and count a non-zero exit as a
    // failure (default: start it and return at once).
    void setWaitForExit(bool wait) { waitForExit_ = wait; }

private:
    std::string program_;
    unsigned lastError_ = 0;
    bool waitForExit_ = false;
};
