#include "dialogs/AdvConfigPageOptions.h"
#include "dialogs/AdvConfigPageQC.h"
#include "config/ConfigOption.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "../support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class AdvConfigPageTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override
    {
        qc.setConfigSet(&set);
        options.setConfigSet(&set);
    }

    // Names of the options flagged changed.
    std::set<std::string> changed() const
    {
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
    std::set<std::string> all(a.begin(), a.end());
    for (const std::string& name : b)
        EXPECT_TRUE(all.insert(name).second) << name << " is on both pages";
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
    ASSERT_TRUE(qc.setShownValue("TdryOutlier", "12.5"));
    ASSERT_TRUE(options.setShownValue("CallSign", "NOAA42"));
    ASSERT_TRUE(qc.setShownValue("PresOffset", "0.0"));      // another text, same value
    ASSERT_TRUE(qc.setShownValue("RHOutlier", "lots"));      // not a number
    ASSERT_TRUE(options.setShownValue("ChuteArea", " 700 "));
    EXPECT_FALSE(qc.setShownValue("CallSign", "x"));        // not on that page

    EXPECT_TRUE(changed().empty());
    qc.updateConfig();
    options.updateConfig();

    EXPECT_EQ(changed(), (std::set<std::string>{"TdryOutlier", "CallSign", "ChuteArea"}));
    EXPECT_DOUBLE_EQ(set.option("TdryOutlier")->numericValue(), 12.5);
    EXPECT_EQ(set.option("CallSign")->stringValue(), "NOAA42");
    EXPECT_DOUBLE_EQ(set.option("ChuteArea")->numericValue(), 700);
    EXPECT_DOUBLE_EQ(set.option("RHOutlier")->numericValue(), 10);
    // The values went to the registry through the setters.
    double current = 0, def = 0;
    bool immediate = false;
    registry.getNumeric("TdryOutlier", 0, current, def, immediate);
    EXPECT_DOUBLE_EQ(current, 12.5);
}

TEST_F(AdvConfigPageTest, UnchangedPageWritesNothing)
{
    set.option("TdryQCWL")->setNumeric(42);
    set.option("TdryQCWL")->commit();
    qc.setConfigSet(&set);
    EXPECT_EQ(qc.shownValue("TdryQCWL"), "42");
    qc.updateConfig();
    options.updateConfig();
    EXPECT_TRUE(changed().empty());
}

TEST_F(AdvConfigPageTest, NoSetShowsNothing)
{
    AdvConfigPageQC empty;
    empty.updateConfig();
    EXPECT_TRUE(empty.shownOptions().empty());
    empty.setConfigSet(nullptr);
    EXPECT_TRUE(empty.shownOptions().empty());
}

} // namespace
