/*
 * Tests three small data services: a ProgressReporter base whose status and progress calls a
 * subclass receives through virtual dispatch, a MessageLog that groups lines under category names,
 * and BuildInfo, which reports revision keys and formats a change date with its weekday. The
 * recording reporter turns each call into the line a display would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/BuildInfo.h"
#include "data/MessageLog.h"
#include "data/ProgressReporter.h"

namespace {

// Keeps the last status and step texts. A new status clears the step, so a status line shows
// alone, and a progress line is the status, a space, then the step.
class RecordingReporter : public ProgressReporter {
public:
    void status(std::string text) override
    {
        statusText = text;
        stepText.clear();
        shown.push_back(statusText + stepText);
    }
    void progress(std::string text) override
    {
        stepText = text;
        shown.push_back(statusText + " " + stepText);
    }
    std::vector<std::string> shown;
};

}  // namespace

TEST(ProgressReporter, SubclassesReceiveTextsThroughTheBase)
{
    // A bare base object can be made and called on its own. The thousand calls only check that it
    // takes repeated texts without failing.
    ProgressReporter silent;
    for (int i = 0; i < 1000; ++i) {
        silent.status("QC processing...");
        silent.progress("buddy check");
    }

    auto rec = std::make_unique<RecordingReporter>();
    ProgressReporter* base = rec.get();
    base->status("QC processing...");
    base->progress("buddy check");
    base->status("Ready");
    EXPECT_EQ(rec->shown, (std::vector<std::string>{"QC processing...",
                                                      "QC processing... buddy check", "Ready"}));
}

TEST(MessageLog, CategoriesInByteOrderLinesInAddOrder)
{
    MessageLog log;
    log.add("QC Processing Errors", "Filter check failed for pressure\n");
    log.add("Ambient Equilibration", "Cabin temperature: 25C");
    log.add("Processing Steps", "same");
    log.add("Processing Steps", "same");
    log.add("Processing Steps", "other");
    // categories() comes back sorted by byte value, not in the order they were added. Lines within
    // one category keep their duplicates in add order.
    EXPECT_EQ(log.categories(), (std::vector<std::string>{"Ambient Equilibration",
                                                           "Processing Steps",
                                                           "QC Processing Errors"}));
    EXPECT_EQ(log.lines("Processing Steps"), (std::vector<std::string>{"same", "same", "other"}));

    EXPECT_TRUE(log.lines("Surface Observation").empty());
    EXPECT_EQ(log.categories().size(), 3u);       // the query created nothing

    log.clear();
    EXPECT_TRUE(log.categories().empty());
    EXPECT_TRUE(log.lines("Processing Steps").empty());
}

TEST(BuildInfo, BothKeysOrNeitherWithTheirPrefixes)
{
    BuildInfo info;
    // Whether revision data exists depends on the build, so only the pairing is checked: both keys
    // or neither, each with its label prefix.
    const bool rev = info.has("SVNREVISION");
    EXPECT_EQ(rev, info.has("SVNLASTCHANGEDDATE"));
    EXPECT_EQ(info.values().size(), rev ? 2u : 0u);
    if (rev) {
        EXPECT_EQ(info.value("SVNREVISION").rfind("Revision: ", 0), 0u);
        EXPECT_GT(info.value("SVNREVISION").size(), std::string("Revision: ").size());
        EXPECT_EQ(info.value("SVNLASTCHANGEDDATE").rfind("Last Changed Date: ", 0), 0u);
    }
    EXPECT_EQ(info.value("NOSUCHKEY"), "");
}

TEST(BuildInfo, LastChangedTextAddsTheWeekday)
{
    EXPECT_EQ(BuildInfo::lastChangedText("2006-05-23 21:03:59 -0600"),
              "Last Changed Date: 2006-05-23 21:03:59 -0600 (Tue, 23 May 2006)");
    EXPECT_EQ(BuildInfo::lastChangedText("2024-02-29 00:00:00 +0000"),
              "Last Changed Date: 2024-02-29 00:00:00 +0000 (Thu, 29 Feb 2024)");
    EXPECT_EQ(BuildInfo::lastChangedText("2000-01-01 12:00:00 +0100"),
              "Last Changed Date: 2000-01-01 12:00:00 +0100 (Sat, 01 Jan 2000)");
    EXPECT_EQ(BuildInfo::lastChangedText("unknown"), "Last Changed Date: unknown");
}
