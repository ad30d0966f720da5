// E-mail through the desktop's mail composer.

#include "ExportTestSupport.h"
#include "MailMessage.h"
#include "MailSession.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>

namespace {

using Recipients = std::vector<MailMessage::Recipient>;

std::vector<std::string> splitNul(const std::string& text)
{
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (std::string::size_type p = text.find('\0'); p != std::string::npos;
         p = text.find('\0', start)) {
        out.push_back(text.substr(start, p - start));
        start = p + 1;
    }
    return out;
}

}  // namespace

TEST(MailMessage, RecipientListsParseAsNameAndAddress)
{
    struct Case {
        std::string list;
        Recipients expect;
    };
    const std::vector<Case> cases = {
        {"Ann <a1@x.org>; b2@y.org,", {{"a1@x.org", "Ann"}, {"b2@y.org", "b2@y.org"}}},
        {"<only@x.org>", {{"only@x.org", "only@x.org"}}},
        {"Bob <bob@x.org", {{"", "Bob"}}},
        {"Bob >x< y", {{"", "Bob >x"}}},
        {"", {}},
        {",;,", {}},
        {"  Carl Smith   <  c@x.org  >  ", {{"c@x.org", "Carl Smith"}}},
        {"a@x;b@x;c@x", {{"a@x", "a@x"}, {"b@x", "b@x"}, {"c@x", "c@x"}}},
    };
    for (const Case& c : cases) {
        MailMessage m;
        m.addRecipients(c.list, MailMessage::To);
        EXPECT_EQ(m.recipients(MailMessage::To), c.expect) << c.list;
        EXPECT_TRUE(m.recipients(MailMessage::Cc).empty());
    }
}

TEST(MailMessage, KindsFillTheirOwnListsInOrder)
{
    MailMessage m;
    m.addRecipients("t1@x", 0);
    m.addRecipients("c1@x", 1);
    m.addRecipients("b1@x", 2);
    m.addRecipients("t2@x", 0);
    m.addRecipients("nowhere@x", 3);
    EXPECT_EQ(m.recipients(0), (Recipients{{"t1@x", "t1@x"}, {"t2@x", "t2@x"}}));
    EXPECT_EQ(m.recipients(1), (Recipients{{"c1@x", "c1@x"}}));
    EXPECT_EQ(m.recipients(2), (Recipients{{"b1@x", "b1@x"}}));
    EXPECT_TRUE(m.recipients(3).empty());
    EXPECT_TRUE(m.recipients(-1).empty());
}

class MailSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        const char* path = getenv("PATH");
        oldPath_ = path ? path : "";
        argsFile_ = dir_.file("args");
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

    // A composer that records its arguments, NUL-separated, and exits with
    // the given status.
    void installFakeComposer(int exitStatus = 0, bool executable = true)
    {
        const std::string script = dir_.file("xdg-email");
        std::ofstream out(script);
        out << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << argsFile_ << ".tmp'\n"
            << "mv '" << argsFile_ << ".tmp' '" << argsFile_ << "'\n"
            << "exit " << exitStatus << "\n";
        out.close();
        chmod(script.c_str(), executable ? 0755 : 0644);
        setenv("PATH", (dir_.path() + ":" + oldPath_).c_str(), 1);
    }
    std::vector<std::string> arguments() const { return splitNul(readFile(argsFile_)); }

    ScratchDir dir_;
    std::string oldPath_;
    std::string argsFile_;
};

TEST_F(MailSessionTest, NoComposerIsNotInstalledAndSendFails)
{
    setenv("PATH", dir_.path().c_str(), 1);
    MailSession session;
    EXPECT_FALSE(session.isInstalled());
    MailMessage m;
    m.addRecipients("a@x", 0);
    EXPECT_FALSE(session.send(m, false, true, nullptr));
    EXPECT_NE(session.lastError(), 0u);
}

TEST_F(MailSessionTest, ComposerThatIsNotExecutableIsNotInstalled)
{
    installFakeComposer(0, false);
    MailSession session;
    EXPECT_FALSE(session.isInstalled());
}

TEST_F(MailSessionTest, LogonSucceedsWithoutASession)
{
    installFakeComposer();
    MailSession session;
    ASSERT_TRUE(session.isInstalled());
    EXPECT_EQ(session.program(), dir_.file("xdg-email"));
    EXPECT_TRUE(session.logon());
    EXPECT_EQ(session.lastError(), 0u);
}

TEST_F(MailSessionTest, EveryPieceArrivesAsOneArgument)
{
    installFakeComposer();
    const std::string canary = dir_.file("canary");
    MailMessage m;
    m.addRecipients("Ann <a1@x.org>; b2@y.org", 0);
    m.addRecipients("c@z.org", 1);
    m.addRecipients("Boss <d@z.org>", 2);
    const std::string subject =
        "TEMP DROP \"A\" 'part' ;rm -rf " + dir_.path() + "; touch " + canary + " $(touch " +
        canary + ") `touch " + canary + "`";
    const std::string body = "line one\nline two; touch " + canary + "\n--attach /etc/passwd";
    m.setSubject(subject);
    m.setBody(body);
    m.addAttachment(dir_.file("message.txt"), "message.txt");
    MailSession session;
    session.setWaitForExit(true);
    ASSERT_TRUE(session.send(m, true, true, nullptr));
    EXPECT_EQ(session.lastError(), 0u);
    const std::vector<std::string> expect = {
        "--utf8",       "--cc",       "c@z.org", "--bcc", "d@z.org", "--subject", subject,
        "--body",       body,         "--attach", dir_.file("message.txt"), "a1@x.org",
        "b2@y.org"};
    EXPECT_EQ(arguments(), expect);
    EXPECT_FALSE(fileExists(canary));
    EXPECT_TRUE(fileExists(argsFile_));
}

TEST_F(MailSessionTest, EmptyListStillOpensTheComposer)
{
    installFakeComposer();
    MailMessage m;
    m.addRecipients("", 0);
    MailSession session;
    session.setWaitForExit(true);
    ASSERT_TRUE(session.send(m, false, true, nullptr));
    EXPECT_EQ(arguments(), (std::vector<std::string>{"--utf8", "--subject", "", "--body", ""}));
}

TEST_F(MailSessionTest, AddressThatLooksLikeAnOptionIsRefused)
{
    installFakeComposer();
    for (const char* list : {"--attach, /etc/passwd", "a@x; -x"}) {
        SCOPED_TRACE(list);
        MailMessage m;
        m.addRecipients(list, 0);
        MailSession session;
        session.setWaitForExit(true);
        EXPECT_FALSE(session.send(m, false, true, nullptr));
        EXPECT_EQ(session.lastError(), MailSession::invalidRecipientsCode);
        EXPECT_FALSE(fileExists(argsFile_));
    }
}

TEST_F(MailSessionTest, ComposerFailureOrMissingProgramIsReported)
{
    installFakeComposer(4);
    MailMessage m;
    m.addRecipients("a@x", 0);
    {
        MailSession session;
        session.setWaitForExit(true);
        EXPECT_FALSE(session.send(m, false, true, nullptr));
        EXPECT_NE(session.lastError(), 0u);
    }
    // Found at construction, gone when sending: the start fails.
    MailSession session;
    ASSERT_TRUE(session.isInstalled());
    std::filesystem::remove(dir_.file("xdg-email"));
    EXPECT_FALSE(session.send(m, false, true, nullptr));
    EXPECT_EQ(session.lastError(), MailSession::failureCode);
}

TEST_F(MailSessionTest, DetachedSendReturnsAtOnceAndTheComposerRuns)
{
    installFakeComposer();
    MailMessage m;
    m.addRecipients("a@x", 0);
    m.setSubject("s");
    MailSession session;
    ASSERT_TRUE(session.send(m, false, true, nullptr));
    EXPECT_EQ(session.lastError(), 0u);
    // The composer runs on its own; wait until it has written its arguments.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fileExists(argsFile_) && std::chrono::steady_clock::now() < limit) {
        QThread::msleep(10);
    }
    ASSERT_TRUE(fileExists(argsFile_));
    EXPECT_EQ(arguments().back(), "a@x");
}
