// The CLASS file keeps its fixed columns whatever the time: a slow ascent
// (the real ascent with every record's time stretched) is written with
// rows of the layout's 130 characters, a time past 9999.9 s to the whole
// second, the rest of the row in its columns as before.

#include <sstream>

#include "BatchTest.h"
#include "SoundingEdits.h"
#include "data/TextHelpers.h"

namespace {

// The real example with the time of every data row multiplied by factor.
std::string stretched(const std::string& path, double factor)
{
    return editedLines(path, [factor](int, std::string& line) {
        if (line.rfind("Data,", 0) != 0) return true;
        std::vector<std::string> f = splitFields(line, ',');
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", std::stod(f[1]) * factor);
        f[1] = text;
        line.clear();
        for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
        return true;
    });
}

// The data rows of a CLASS file (those after its three heading lines).
std::vector<std::string> classRows(const std::string& text)
{
    std::vector<std::string> rows;
    std::istringstream in(text);
    std::string line;
    bool inRows = false;
    while (std::getline(in, line)) {
        if (inRows) rows.push_back(line);
        if (line.rfind("------ ------", 0) == 0) inRows = true;
    }
    return rows;
}

class ClassLayoutTest : public BatchTest {};

TEST_F(ClassLayoutTest, EveryRowKeepsItsColumnsPastTenThousandSeconds)
{
    struct Case {
        const char* what;
        double factor;
        double lastTime;   // s, the last row's time as the file gives it
    };
    // The real ascent lasts 3526 s: as it is, and three times as slow (its
    // last 3000 s past 10000 s).
    for (const Case c : {Case{"as it is", 1.0, 3526.0}, Case{"three times as slow", 3.0, 10578.0}}) {
        SCOPED_TRACE(c.what);
        write("slow.csv", stretched(realExample(), c.factor));
        const ProcessResult r = run({"-i", "slow.csv", "-c", "slow.cls"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> rows = classRows(read("slow.cls"));
        ASSERT_FALSE(rows.empty());
        int wholeSeconds = 0;
        for (const std::string& row : rows) {
            ASSERT_EQ(row.size(), 130u) << row;
            // The time field, then the pressure from column 8 on, as the
            // layout has them.
            const double t = std::stod(row.substr(0, 6));
            EXPECT_EQ(row[6], ' ') << row;
            if (t >= 10000.0) {
                EXPECT_EQ(row.substr(0, 6).find('.'), std::string::npos) << row;
                ++wholeSeconds;
            } else {
                EXPECT_EQ(row[4], '.') << row;
            }
        }
        EXPECT_EQ(std::stod(rows.back().substr(0, 6)), c.lastTime);
        EXPECT_EQ(wholeSeconds > 0, c.factor > 1.0);
    }
}

}  // namespace
