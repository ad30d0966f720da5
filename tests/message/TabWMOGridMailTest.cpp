// E-mail of the message from the WMO page, with its Email button, through
// a stand-in for the desktop's composer launcher that applies the real
// one's rules.

#include <gtest/gtest.h>

#include <QPushButton>

#include <fstream>
#include <QUrl>

#include "doc/CLoftaEdDoc.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "MessageTestSupport.h"
#include "message/TabWMOGrid.h"
#include "WMOGridPageFixture.h"
#include "wmo/WMOMessage.h"
#include "message/WMOMessageText.h"
#include "../support/MailComposerStandIn.h"

class TabWMOGridMailTest : public WMOGridPageFixture {
protected:
    void SetUp() override {
        WMOGridPageFixture::SetUp();
        if (HasFatalFailure()) return;
        parent_.resize(900, 600);
        parent_.show();
        composer_ = std::make_unique<MailComposerStandIn>(dir_.path().toStdString() + "/bin");
        sandbox_->env.set("PATH", composer_->directory() + ":/usr/bin:/bin");
        DialogScript::clearMessages();
    }
    void clickEmail() {
        QPushButton* email = page_.button(1068);
        ASSERT_TRUE(email);
        ASSERT_TRUE(email->isVisible());
        email->click();
    }
    std::string field(const std::string& url, const std::string& name) {
        const std::string key = name + "=";
        std::string::size_type at = url.find("?" + key);
        if (at == std::string::npos) at = url.find("&" + key);
        if (at == std::string::npos) return "(none)";
        at += key.size() + 1;
        const std::string value = url.substr(at, url.find('&', at) - at);
        return QUrl::fromPercentEncoding(QByteArray::fromStdString(value)).toStdString();
    }

    QTemporaryDir dir_;
    std::unique_ptr<MailComposerStandIn> composer_;
};

TEST_F(TabWMOGridMailTest, EmailOpensTheComposerWithSubjectAndBody) {
    ConfigSet* set = doc_->configSet();
    set->option("TempAppendNNNN")->setNumeric(1);
    set->option("TempEmailAddress")->setString("ops@example.org");
    clickEmail();
    EXPECT_TRUE(DialogScript::messages().empty());
    ASSERT_TRUE(composer_->opened());
    const std::string url = composer_->url();
    EXPECT_EQ(url.rfind("mailto:ops@example.org?", 0), 0u) << url;
    const std::string subject = WMOMessageText::mailSubject(*doc_->wmoMessage());
    EXPECT_EQ(subject.rfind("TRESK generated WMO message UZ", 0), 0u) << subject;
    EXPECT_EQ(field(url, "subject"), subject);
    std::string body;
    for (const std::string& line : doc_->wmoMessage()->lines()) body += line + "\r\n";
    EXPECT_EQ(field(url, "body"), body + "NNNN\r\n");
}

// Every entry of "TempEmailAddress" that is a mail address or a local name
// (the default "nobody", an alias "forecaster") reaches the composer; the
// others are named in a box before it opens, which opens without them.
TEST_F(TabWMOGridMailTest, EveryRecipientReachesTheComposerOrIsNamed) {
    const struct {
        const char* address;
        const char* url;       // how the composer's URL begins
        const char* said;      // the box before it; null: none
    } cases[] = {
        {"nobody", "mailto:nobody?subject=TRESK", nullptr},
        {"ops@example.org, Ann <ann@example.org>; forecaster",
         "mailto:ops@example.org,ann@example.org,forecaster?subject=TRESK", nullptr},
        {"", "mailto:?subject=TRESK", nullptr},
        {"mailto:ops@example.org?attach=/etc/passwd", "mailto:?subject=TRESK",
         "The e-mail goes without this entry of TempEmailAddress, which is neither a mail "
         "address nor a local name:\n\"mailto:ops@example.org?attach=/etc/passwd\""},
        {"ops@example.org; Ann <ann at example>, x y", "mailto:ops@example.org?subject=TRESK",
         "The e-mail goes without these entries of TempEmailAddress, which are neither a mail "
         "address nor a local name:\n\"Ann <ann at example>\"\n\"x y\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        composer_ = std::make_unique<MailComposerStandIn>(composer_->directory());
        DialogScript::clearMessages();
        doc_->configSet()->option("TempEmailAddress")->setString(c.address);
        clickEmail();
        EXPECT_EQ(DialogScript::messages(),
                  c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
        ASSERT_TRUE(composer_->opened());
        const std::string url = composer_->url();
        EXPECT_EQ(url.rfind(c.url, 0), 0u) << url;
        EXPECT_EQ(field(url, "attach"), "(none)") << url;
        EXPECT_EQ(field(url, "body").find("NNNN"), std::string::npos);
    }
}

TEST_F(TabWMOGridMailTest, ComposerFailureIsSaidInTheErrorBox) {
    doc_->configSet()->option("TempEmailAddress")->setString("ops@example.org");
    composer_->failAsWithoutMailProgram();
    clickEmail();
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    // The error box says what the composer said.
    const std::string said = "Couldn't send message!\nError:2\n" + composer_->program() +
                             " ended with exit code 3: xdg-email: no method available for opening "
                             "'mailto:ops@example.org?";
    EXPECT_EQ(DialogScript::messages()[0].rfind(said, 0), 0u) << DialogScript::messages()[0];
    EXPECT_FALSE(composer_->opened());
}

TEST_F(TabWMOGridMailTest, EmailWithoutComposerSaysSo) {
    const std::string empty = dir_.path().toStdString() + "/empty";
    ::mkdir(empty.c_str(), 0755);
    sandbox_->env.set("PATH", empty);
    clickEmail();
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    EXPECT_EQ(DialogScript::messages()[0],
              "Mapi is not installed on this machine\nThe mail composer xdg-email was not found "
              "on the program search path (PATH).");
}

// A composer on PATH that cannot be started (its interpreter is missing,
// so the system refuses to run it): the box names it and gives the
// system's reason after the page's own text.
TEST_F(TabWMOGridMailTest, ComposerThatCannotBeStartedIsNamedWithTheReason) {
    {
        std::ofstream script(composer_->program(), std::ios::trunc);
        script << "#!" << dir_.path().toStdString() << "/no-such-shell\n";
    }
    clickEmail();
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    EXPECT_EQ(DialogScript::messages()[0], "Couldn't send message!\nError:2\n" +
                                               composer_->program() +
                                               " could not be started: No such file or directory");
    EXPECT_FALSE(composer_->opened());
}
