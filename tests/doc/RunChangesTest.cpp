// The parts of a run made anew: worked out from two moments of the run's
// generation counters, and told once by the document after each of its
// processings to the pages that listen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocFixture.h"
#include "../support/TestApp.h"
#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "dialogs/DialogScript.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/DocChanges.h"
#include "doc/RunChanges.h"

namespace {

const std::string kDrop = std::string(TRESK_SOURCE_DIR) + "/examples/dropsonde_lofta.txt";

constexpr int kRaw = RunChanges::RawSeries;
constexpr int kQC = RunChanges::QCSeries;
constexpr int kLevels = RunChanges::LevelList;
constexpr int kMessage = RunChanges::Message;

struct BetweenCase {
    RunChanges::Generations before, after;
    int parts;
};

TEST(RunChangesTest, APartIsNewWhenItsGenerationDiffers)
{
    const BetweenCase cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, 0},
        {{1, 2, 3, 4}, {2, 2, 3, 4}, kRaw},
        {{1, 2, 3, 4}, {1, 3, 3, 4}, kQC},
        {{1, 2, 3, 4}, {1, 2, 4, 4}, kLevels},
        {{1, 2, 3, 4}, {1, 2, 3, 5}, kMessage},
        {{1, 2, 3, 4}, {1, 3, 4, 5}, kQC | kLevels | kMessage},
        // A new run counts from 0 again: a lower number is new too.
        {{1, 2, 3, 4}, {0, 0, 0, 0}, kRaw | kQC | kLevels | kMessage},
        // Before any run every part is new.
        {{}, {0, 0, 0, 0}, kRaw | kQC | kLevels | kMessage},
    };
    for (const BetweenCase& c : cases) {
        SCOPED_TRACE(c.parts);
        const RunChanges changes = RunChanges::between(c.before, c.after);
        EXPECT_EQ(changes.parts(), c.parts);
        EXPECT_EQ(changes.empty(), c.parts == 0);
        for (RunChanges::Part part : {RunChanges::RawSeries, RunChanges::QCSeries,
                                      RunChanges::LevelList, RunChanges::Message})
            EXPECT_EQ(changes.has(part), (c.parts & part) != 0) << part;
    }
    EXPECT_EQ(RunChanges().parts(), 0);
    EXPECT_EQ(RunChanges::all().parts(), kRaw | kQC | kLevels | kMessage);
}

class DocChangesTest : public DocFixture {
protected:

    // Records every announcement of the document.
    void listen(CLoftaEdDoc& doc)
    {
        QObject::connect(doc.changes(), &DocChanges::runChanged,
                         [this](RunChanges changes) { told.push_back(changes.parts()); });
    }

    std::vector<int> told;
};

TEST_F(DocChangesTest, EachProcessingTellsOnceWhatItMadeAnew)
{
    CLoftaEdDoc doc;
    listen(doc);
    ASSERT_TRUE(doc.OnOpenDocument(kDrop));
    // The first processing of a new run: all of it.
    EXPECT_EQ(told, (std::vector<int>{kRaw | kQC | kLevels | kMessage}));

    told.clear();
    doc.process();
    EXPECT_EQ(told, (std::vector<int>{kQC | kLevels | kMessage}));

    told.clear();
    doc.recodeMessage();
    EXPECT_EQ(told, (std::vector<int>{kMessage}));

    // Another RH sensor makes the raw series the QC reads anew.
    told.clear();
    doc.options()->option("RHchoice")->setNumeric(1);
    doc.process();
    EXPECT_EQ(told, (std::vector<int>{kRaw | kQC | kLevels | kMessage}));

    // Nothing processed: nothing told.
    told.clear();
    doc.options()->option("DoQC")->setNumeric(0);
    doc.options()->option("DoLevels")->setNumeric(0);
    doc.options()->option("DoWMO")->setNumeric(0);
    doc.process();
    EXPECT_TRUE(told.empty());
}

TEST_F(DocChangesTest, AFileThatCannotBeReadTellsNothingAndOneThatCannotLoadTellsAll)
{
    CLoftaEdDoc doc;
    listen(doc);
    EXPECT_FALSE(doc.OnOpenDocument(sandbox.workDir() + "/missing.txt"));
    EXPECT_TRUE(told.empty());
    DialogScript::clearMessages();

    // A readable file of no known kind still replaces the run.
    const std::string junk = sandbox.workDir() + "/junk.txt";
    {
        FILE* f = std::fopen(junk.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("no sounding here\n", f);
        std::fclose(f);
    }
    EXPECT_FALSE(doc.OnOpenDocument(junk));
    EXPECT_EQ(told, (std::vector<int>{kRaw | kQC | kLevels | kMessage}));
}

} // namespace
