// E-mail through the desktop's mail composer.

#include "ExportTestSupport.h"
#include "export/MailMessage.h"
#include "export/MailSession.h"
#include "../support/MailComposerStandIn.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

using Recipients = std::vector<MailMessage::Recipient>;

}  // namespace

// Each case states a rule of addRecipients: ',' and ';' both split entries, empty entries vanish,
// spaces around names and addresses are trimmed, text before "<address>" becomes the name, and a
// bare address is also its own name.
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
        // Parsing into To must never put anything into Cc.
        EXPECT_TRUE(m.recipients(MailMessage::Cc).empty());
    }
}

TEST(MailMessage, KindsFillTheirOwnListsInOrder)
{
    MailMessage m;
    // Kinds 0, 1 and 2 are the three lists; a later call of the same kind appends after earlier
    // entries instead of replacing them.
    m.addRecipients("t1@x", 0);
    m.addRecipients("c1@x", 1);
    m.addRecipients("b1@x", 2);
    m.addRecipients("t2@x", 0);
    // Kind 3 lies outside the three lists, so "nowhere@x" lands in none of them, and reading kind
    // 3 or -1 gives an empty list.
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
        // PATH is saved here and restored in TearDown, so a test that rewrites it cannot change
        // what later tests find.
        app();
        const char* path = getenv("PATH");
        oldPath_ = path ? path : "";
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

    // The stand-in launcher first on PATH.
    MailComposerStandIn& installComposer()
    {
        composer_ = std::make_unique<MailComposerStandIn>(dir_.file("bin"));
        setenv("PATH", (composer_->directory() + ":" + oldPath_).c_str(), 1);
        return *composer_;
    }
    // The fields of the query of a mailto URL, decoded.
    static std::map<std::string, std::string> fields(const std::string& url)
    {
        std::map<std::string, std::string> out;
        // A URL without '?' gives no fields; an item without '=' gets itself as both key and
        // value, because left(-1) and mid(0) both return the whole item; only values are
        // percent-decoded, and a repeated key keeps its last value.
        const std::string::size_type q = url.find('?');
        if (q == std::string::npos) return out;
        for (const QString& item : QString::fromStdString(url.substr(q + 1)).split('&')) {
            const qsizetype eq = item.indexOf('=');
            out[item.left(eq).toStdString()] =
                QUrl::fromPercentEncoding(item.mid(eq + 1).toUtf8()).toStdString();
        }
        return out;
    }
    static std::string recipients(const std::string& url)
    {
        // With no '?' in the URL, find gives npos and the whole URL is returned.
        return url.substr(0, url.find('?'));
    }

    ScratchDir dir_;
    std::string oldPath_;
    std::unique_ptr<MailComposerStandIn> composer_;
};

TEST_F(MailSessionTest, NoComposerIsNotInstalledAndSendFails)
{
    // Only the empty scratch directory is searched, so no launcher can be found.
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
    // Mode 0644 clears the execute bits, so a file found on PATH must also be executable to count
    // as installed.
    chmod(installComposer().program().c_str(), 0644);
    // Only there: a launcher installed on this machine is not looked at.
    setenv("PATH", composer_->directory().c_str(), 1);
    MailSession session;
    EXPECT_FALSE(session.isInstalled());
}

TEST_F(MailSessionTest, LogonSucceedsWithoutASession)
{
    installComposer();
    MailSession session;
    ASSERT_TRUE(session.isInstalled());
    EXPECT_EQ(session.program(), composer_->program());
    EXPECT_TRUE(session.logon());
    EXPECT_EQ(session.lastError(), 0u);
}

TEST_F(MailSessionTest, TheMessageTravelsAsOneEncodedUrl)
{
    installComposer();
    const std::string canary = dir_.file("canary");
    const std::string attachment = dir_.file("message.txt");
    writeFile(attachment, "x");
    MailMessage m;
    m.addRecipients("Ann <a1@x.org>; b2+tag@y.org", 0);
    m.addRecipients("c@z.org", 1);
    m.addRecipients("Boss <d@z.org>", 2);
    // The subject carries quotes, '&', '%', ';', "$()", backquotes and UTF-8; if any of it reached
    // a shell the canary file would appear, and an unencoded "&cc=" would show up as an extra
    // field.
    const std::string subject = "TEMP DROP \"A\" 'part' &cc=e@v.org ;rm -rf " + dir_.path() +
                                "; touch " + canary + " $(touch " + canary + ") `touch " +
                                canary + "` 100% \xC3\xA9t\xC3\xA9";
    const std::string body =
        "line one\nline two; touch " + canary + "\n--attach /etc/passwd&attach=/etc/passwd\n";
    m.setSubject(subject);
    m.setBody(body);
    m.addAttachment(attachment, "message.txt");
    MailSession session;
    ASSERT_TRUE(session.send(m, true, true, nullptr));
    EXPECT_EQ(session.lastError(), 0u);
    const std::string url = composer_->url();
    // Names such as "Ann" do not appear in the URL, and '+' is sent as %2B so it is not read back
    // as a space.
    EXPECT_EQ(recipients(url), "mailto:a1@x.org,b2%2Btag@y.org") << url;
    const std::map<std::string, std::string> expect = {
        {"cc", "c@z.org"},
        {"bcc", "d@z.org"},
        {"subject", subject},
        // Line ends as CR LF (RFC 6068).
        {"body", "line one\r\nline two; touch " + canary +
                     "\r\n--attach /etc/passwd&attach=/etc/passwd\r\n"},
        {"attach", attachment}};
    // The whole map must match, so the subject and body each come back as a single field; the text
    // "&attach=/etc/passwd" inside the body adds no field of its own.
    EXPECT_EQ(fields(url), expect) << url;
    // No shell ran any part of the subject or the body.
    EXPECT_FALSE(fileExists(canary));
}

TEST_F(MailSessionTest, EmptyListStillOpensTheComposer)
{
    installComposer();
    MailMessage m;
    m.addRecipients("", 0);
    MailSession session;
    ASSERT_TRUE(session.send(m, false, true, nullptr));
    // No recipients and no subject give a bare "mailto:" with no query at all.
    EXPECT_EQ(composer_->url(), "mailto:");
}

TEST_F(MailSessionTest, WhatIsNoRecipientIsLeftOut)
{
    installComposer();
    struct Case {
        const char* list;
        const char* recipients;
        std::vector<std::string> leftOut;   // unusableRecipients
    };
    // Entries without '@' are kept as local names; entries starting with '-', paths, badly formed
    // addresses and entries with a mailto query are left out of the URL. A "mailto:" prefix is
    // dropped in either case, and what remains is percent-encoded. The unclosed "Ann <" is
    // reported as "Ann <>".
    const Case cases[] = {
        // Local names are recipients of the local mail system.
        {"nobody", "mailto:nobody", {}},
        {"ops@example.org, Ann <ann@example.org>; forecaster",
         "mailto:ops@example.org,ann@example.org,forecaster", {}},
        {"--attach, /etc/passwd", "mailto:", {"--attach", "/etc/passwd"}},
        {"a@x; -x; @x; x@; a@@x; a b@x; a@x_y; a..b@x; a@-x.org", "mailto:a@x",
         {"-x", "@x", "x@", "a@@x", "a b@x", "a@x_y", "a..b@x", "a@-x.org"}},
        {"mailto:ops@x.org?attach=/etc/passwd, mailto:ops@x.org&attach=/etc/passwd",
         "mailto:",
         {"mailto:ops@x.org?attach=/etc/passwd", "mailto:ops@x.org&attach=/etc/passwd"}},
        {"MAILTO:ops@x.org; mailto:?attach=/etc/passwd@x.org",
         "mailto:ops@x.org,%3Fattach%3D%2Fetc%2Fpasswd@x.org", {}},
        {"Ann <ann@x.org; Bob <b b@x.org>", "mailto:", {"Ann <>", "Bob <b b@x.org>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::remove(dir_.file("bin/opened-url").c_str());
        MailMessage m;
        m.addRecipients(c.list, 0);
        m.setSubject("s");
        MailSession session;
        // Leaving recipients out is not a failure: send succeeds with error 0.
        EXPECT_TRUE(session.send(m, false, true, nullptr));
        EXPECT_EQ(session.lastError(), 0u);
        const std::string url = composer_->url();
        EXPECT_EQ(recipients(url), c.recipients) << url;
        // The only field is the subject, so no recipient text became a field of the query.
        EXPECT_EQ(fields(url), (std::map<std::string, std::string>{{"subject", "s"}})) << url;
        EXPECT_EQ(MailSession::unusableRecipients(m), c.leftOut);
    }
}

TEST_F(MailSessionTest, ComposerFailureOrMissingProgramIsReported)
{
    installComposer();
    MailMessage m;
    m.addRecipients("a@x", 0);
    {
        // The launcher refuses an attachment that is not there.
        MailMessage withFile = m;
        withFile.addAttachment(dir_.file("gone.txt"));
        MailSession session;
        EXPECT_FALSE(session.send(withFile, false, true, nullptr));
        EXPECT_EQ(session.lastError(), MailSession::failureCode);
        EXPECT_FALSE(composer_->opened());
    }
    {
        composer_->failAsWithoutMailProgram();
        MailSession session;
        EXPECT_FALSE(session.send(m, false, true, nullptr));
        EXPECT_EQ(session.lastError(), MailSession::failureCode);
    }
    // Found at construction, gone when sending: the start fails.
    MailSession session;
    ASSERT_TRUE(session.isInstalled());
    // isInstalled was settled at construction, but send still fails once the program is gone.
    std::filesystem::remove(composer_->program());
    EXPECT_FALSE(session.send(m, false, true, nullptr));
    EXPECT_EQ(session.lastError(), MailSession::failureCode);
}

TEST_F(MailSessionTest, LauncherStillRunningHasOpenedTheComposerAndGoesOn)
{
    // hold() keeps the launcher running, so it has not exited by the end of the exit wait set
    // below.
    installComposer().hold();
    MailMessage m;
    m.addRecipients("a@x", 0);
    m.setSubject("s");
    MailSession session;
    session.setExitWait(100);
    // A launcher still running at the end of the wait counts as success; it is left running, which
    // is why it can open the message after release.
    ASSERT_TRUE(session.send(m, false, true, nullptr));
    EXPECT_EQ(session.lastError(), 0u);
    EXPECT_FALSE(composer_->opened());
    // Not stopped: released, it opens the message.
    composer_->release();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!composer_->opened() && std::chrono::steady_clock::now() < limit) {
        // Events are processed while polling, for up to 30 seconds.
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_TRUE(composer_->opened());
    EXPECT_EQ(composer_->url(), "mailto:a@x?subject=s");
}
