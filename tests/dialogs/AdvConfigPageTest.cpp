/*
 * Tests the QC and options pages of the advanced configuration against one StandardConfigSet
 * backed by a Registry. Between them the two pages show every option of the set once. Edits typed
 * into a page's cells reach the set only when updateConfig runs, and only where the text reads as
 * a new valid value. The shown QC page refuses typed values outside an option's range and says why
 * in its note. Each test starts from a fresh registry, set and pair of pages.
 */
#include "dialogs/AdvConfigPageOptions.h"
#include "dialogs/AdvConfigPageQC.h"
#include "config/ConfigOption.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "../support/ModalDriver.h"
#include "../support/TestApp.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <set>

namespace {

// Members are built in declaration order, so the registry exists before set takes its address.
// SetUp then hands the same set to both pages.
class AdvConfigPageTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override
    {
        // Both pages point at one set, so edits from either page land in the same options.
        qc.setConfigSet(&set);
        options.setConfigSet(&set);
    }

    // Names of the options flagged changed.
    std::set<std::string> changed() const
    {
        // Collects every option whose changed flag is up, which shows exactly what an updateConfig
        // touched.
        std::set<std::string> names;
        for (const ConfigOption* o : set.options())
            if (o->isChanged())
                names.insert(o->name());
        return names;
    }

    Registry registry;
    StandardConfigSet set{&registry};
    AdvConfigPageQC qc;
    AdvConfigPageOptions options;
};

TEST_F(AdvConfigPageTest, PagesShareTheOptionsBetweenThem)
{
    const std::vector<std::string> a = qc.shownOptions();
    const std::vector<std::string> b = options.shownOptions();
    EXPECT_FALSE(a.empty());
    EXPECT_FALSE(b.empty());
    // insert returns false in .second for a name already taken, which marks an option shown on
    // both pages.
    std::set<std::string> all(a.begin(), a.end());
    for (const std::string& name : b)
        EXPECT_TRUE(all.insert(name).second) << name << " is on both pages";
    // No duplicates plus equal counts means the two pages together account for every option of the
    // set.
    EXPECT_EQ(all.size(), set.options().size());

    EXPECT_TRUE(std::count(a.begin(), a.end(), "TdryOutlier"));
    EXPECT_TRUE(std::count(a.begin(), a.end(), "WindSats"));
    EXPECT_TRUE(std::count(b.begin(), b.end(), "DoQC"));
    EXPECT_TRUE(std::count(b.begin(), b.end(), "TropSmoothWL"));
    EXPECT_TRUE(std::count(b.begin(), b.end(), "CallSign"));
    EXPECT_EQ(qc.shownValue("TdryOutlier"), "10");
    EXPECT_EQ(options.shownValue("CallSign"), "CALL");
}

TEST_F(AdvConfigPageTest, UpdateFlagsOnlyTheEditedOptions)
{
    // setShownValue changes only the page's cell. It returns false for a name the page does not
    // show, as for CallSign on the QC page below.
    ASSERT_TRUE(qc.setShownValue("TdryOutlier", "12.5"));
    ASSERT_TRUE(options.setShownValue("CallSign", "NOAA42"));
    ASSERT_TRUE(qc.setShownValue("PresOffset", "0.0"));      // another text, same value
    ASSERT_TRUE(qc.setShownValue("RHOutlier", "lots"));      // not a number
    ASSERT_TRUE(options.setShownValue("ChuteArea", " 700 "));
    EXPECT_FALSE(qc.setShownValue("CallSign", "x"));        // not on that page

    // Cell edits stay on the pages until updateConfig copies them into the set.
    EXPECT_TRUE(changed().empty());
    qc.updateConfig();
    options.updateConfig();

    // "0.0" reads as PresOffset's current value and "lots" reads as no number, so neither is
    // flagged; RHOutlier keeps 10. " 700 " is read with its blanks dropped.
    EXPECT_EQ(changed(), (std::set<std::string>{"TdryOutlier", "CallSign", "ChuteArea"}));
    EXPECT_DOUBLE_EQ(set.option("TdryOutlier")->numericValue(), 12.5);
    EXPECT_EQ(set.option("CallSign")->stringValue(), "NOAA42");
    EXPECT_DOUBLE_EQ(set.option("ChuteArea")->numericValue(), 700);
    EXPECT_DOUBLE_EQ(set.option("RHOutlier")->numericValue(), 10);
    // The values went to the registry through the setters.
    double current = 0, def = 0;
    bool immediate = false;
    // getNumeric fills the current value, the default and the immediate flag through its reference
    // arguments.
    registry.getNumeric("TdryOutlier", 0, current, def, immediate);
    EXPECT_DOUBLE_EQ(current, 12.5);
}

TEST_F(AdvConfigPageTest, UnchangedPageWritesNothing)
{
    // Committing leaves 42 in the option without the changed flag, and calling setConfigSet again
    // reloads the cells from the set.
    set.option("TdryQCWL")->setNumeric(42);
    set.option("TdryQCWL")->commit();
    qc.setConfigSet(&set);
    EXPECT_EQ(qc.shownValue("TdryQCWL"), "42");
    qc.updateConfig();
    options.updateConfig();
    EXPECT_TRUE(changed().empty());
}

// Typed into the shown page as a person does: a key on the value cell starts
// the edit, Return ends it.
TEST_F(AdvConfigPageTest, ShownPageTakesNoValueOutsideTheOptionsRange)
{
    // The widget must be shown for the key events to open the in-place editor.
    qc.resize(500, 700);
    qc.show();
    const std::vector<std::string> names = qc.shownOptions();
    // The row is the option's position in shownOptions; if the name is missing, row equals the
    // size and the assert stops the test.
    const int row = int(std::find(names.begin(), names.end(), "TdryOffset") - names.begin());
    ASSERT_LT(row, int(names.size()));
    // This note text returns after each accepted edit, replacing any refusal message.
    const std::string editNote = qc.note()->text().toStdString();

    struct Case {
        std::string typed;
        std::string shown;   // the cell after the edit
        double value;        // the option after updateConfig
        std::string note;
    };
    // Cases run in order on one cell, so a refused value leaves the last accepted one: "30" after
    // "-20" still shows "-20".
    const std::vector<Case> cases = {
        {"25", "0", 0, "TdryOffset takes a number from -20 to 20: \"25\" is refused."},
        {"-20.5", "0", 0, "TdryOffset takes a number from -20 to 20: \"-20.5\" is refused."},
        {"1e308", "0", 0, "TdryOffset takes a number from -20 to 20: \"1e308\" is refused."},
        {"warm", "0", 0, "TdryOffset takes a number from -20 to 20: \"warm\" is refused."},
        {"-20", "-20", -20, editNote},
        {"30", "-20", -20, "TdryOffset takes a number from -20 to 20: \"30\" is refused."},
        {"1.5", "1.5", 1.5, editNote},
        // A decimal comma is no digit group separator: not read as 10.
        {"0,010", "1.5", 1.5, "TdryOffset takes a number from -20 to 20: \"0,010\" is refused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTableWidget* table = qc.table();
        table->setCurrentCell(row, 1);
        // The first character both opens the editor on the current value cell (column 1) and
        // becomes its first character; the rest is typed into the editor.
        pressKey(table, QKeySequence(QString::fromStdString(c.typed.substr(0, 1)))[0].key(),
                 QString::fromStdString(c.typed.substr(0, 1)));
        auto* editor = table->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        typeText(editor, c.typed.substr(1));
        pressKey(editor, Qt::Key_Return);
        // The edit ends after the key; its editor goes.
        QCoreApplication::processEvents();
        // Flushing the deferred deletion removes the finished editor, so the next case's findChild
        // cannot return it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(qc.shownValue("TdryOffset"), c.shown);
        EXPECT_EQ(qc.note()->text().toStdString(), c.note);
        qc.updateConfig();
        EXPECT_EQ(set.option("TdryOffset")->numericValue(), c.value);
    }
}

TEST_F(AdvConfigPageTest, NoSetShowsNothing)
{
    // A page never given a set shows nothing, both before and after setConfigSet(nullptr).
    AdvConfigPageQC empty;
    empty.updateConfig();
    EXPECT_TRUE(empty.shownOptions().empty());
    empty.setConfigSet(nullptr);
    EXPECT_TRUE(empty.shownOptions().empty());
}

} // namespace
