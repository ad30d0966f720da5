// The console program's data table (one row per time, fifteen columns) is
// held only while the outputs that read it are written: a run leaves no
// table behind, whatever outputs it wrote, and the message that is coded
// after the table is gone still comes out.

#include <algorithm>
#include <fstream>
#include <sstream>

#include "batch/BatchDriver.h"
#include "BatchTest.h"

namespace {

class DataTableLifetimeTest : public BatchTest {};

TEST_F(DataTableLifetimeTest, RunReleasesTheTableOnceItsOutputsAreWritten)
{
    std::ostringstream err, cls, csv, wmo;
    BatchDriver driver("", err);
    ASSERT_TRUE(driver.configOk()) << err.str();

    std::ifstream in(dropExample(), std::ios::binary);
    ASSERT_TRUE(in.is_open());
    driver.setClassOutput("out.cls", &cls);
    driver.setCsvOutput("out.csv", &csv, false);
    driver.setWmoOutput(&wmo, "out.wmo");
    ASSERT_EQ(driver.run(dropExample(), in, false), 0) << err.str();

    // The outputs that read the table were written from it ...
    EXPECT_NE(cls.str().find("Data Type:"), std::string::npos) << cls.str().substr(0, 400);
    const std::string rows = csv.str();
    EXPECT_GT(std::count(rows.begin(), rows.end(), '\n'), 1000);
    // ... the message was coded afterwards ...
    EXPECT_NE(wmo.str().find("XXAA"), std::string::npos) << wmo.str();
    // ... and no row of the table is left.
    EXPECT_EQ(driver.rowCount(), 0);
    for (int c = 0; c < BatchDriver::COLUMN_COUNT; ++c) EXPECT_EQ(driver.column(c), nullptr) << c;
}

}  // namespace
