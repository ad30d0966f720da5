#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "input/InputKinds.h"
#include "input/SoundingFile.h"
#include "input/SoundingReader.h"
#include "sounding/SeriesCollection.h"
#include "InputTestSupport.h"

// The table of input kinds holds the detection order, each kind's file type,
// system kind and name; the rows are pinned here so that a reordered or
// changed row fails.
TEST(InputKinds, RowsInDetectionOrder)
{
    struct Row {
        int fileType;
        const char* keyword;
        const char* name;
        int systemKind;
    };
    const Row expected[] = {
        {SoundingFile::TYPE_CSV, "csv", "CSV", 5},
        {SoundingFile::TYPE_VORNE, "vorne", "VORNE", 2},
        {SoundingFile::TYPE_LOFTA, "lofta", "Lofta", 0},
        {SoundingFile::TYPE_QUVAN, "quvan", "QUVAN", 0},
        {SoundingFile::TYPE_PIRL, "pirl", "PIRL", 4},
    };
    const auto keyed = InputKinds::keyed();
    ASSERT_EQ(keyed.size(), std::size(expected));
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        EXPECT_EQ(keyed[i].fileType, expected[i].fileType) << i;
        EXPECT_STREQ(keyed[i].keyword, expected[i].keyword) << i;
        EXPECT_STREQ(keyed[i].name, expected[i].name) << i;
        EXPECT_EQ(keyed[i].systemKind, expected[i].systemKind) << i;
        EXPECT_NE(keyed[i].createReader, nullptr) << i;
    }
    EXPECT_EQ(InputKinds::fallback().fileType, SoundingFile::TYPE_CLASS);
    EXPECT_EQ(InputKinds::fallback().keyword, nullptr);
    EXPECT_EQ(InputKinds::fallback().systemKind, 1);
    EXPECT_EQ(InputKinds::none().fileType, SoundingFile::TYPE_NONE);
    EXPECT_EQ(InputKinds::none().systemKind, 5);
    EXPECT_EQ(InputKinds::none().createReader, nullptr);

    // Every keyword alone gives its own row; with every later keyword
    // beside it, still its own; with none, the fallback.
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        std::string line = std::string("x ") + keyed[i].keyword;
        EXPECT_EQ(&InputKinds::detect(line), &keyed[i]) << line;
        for (std::size_t j = i + 1; j < keyed.size(); ++j) line = keyed[j].keyword + (" " + line);
        EXPECT_EQ(&InputKinds::detect(line), &keyed[i]) << line;
    }
    EXPECT_EQ(&InputKinds::detect("data type: something else"), &InputKinds::fallback());
}

// What a file's kind carries comes from its row: only the Lofta and QUVAN
// files have the three RH sensors, the CRC marks and transmission, and only
// their series collections get "RawRH1" to "RawRH3".
TEST(InputKinds, CapabilitiesOfEachBundledKind)
{
    struct Case {
        const char* fixture;
        int fileType;
        bool threeSensors;
    };
    const Case cases[] = {
        {"class_sounding.cls", SoundingFile::TYPE_CLASS, false},
        {"csv_sounding.csv", SoundingFile::TYPE_CSV, false},
        {"lofta_v16.txt", SoundingFile::TYPE_LOFTA, true},
        {"pirl_sounding.txt", SoundingFile::TYPE_PIRL, false},
        {"quvan_sounding.txt", SoundingFile::TYPE_QUVAN, true},
        {"vorne_sounding.txt", SoundingFile::TYPE_VORNE, false},
    };
    for (const Case& c : cases) {
        std::ifstream in(fixturePath(c.fixture), std::ios::binary);
        SoundingFile f(c.fixture, in);
        ASSERT_TRUE(f.isValid()) << c.fixture;
        EXPECT_EQ(f.fileType(), c.fileType) << c.fixture;
        const SoundingCapabilities can = f.capabilities();
        EXPECT_EQ(can.rhSensors, c.threeSensors) << c.fixture;
        EXPECT_EQ(can.crcStatus, c.threeSensors) << c.fixture;
        EXPECT_EQ(can.transmission, c.threeSensors) << c.fixture;
        SeriesCollection s(&f);
        for (const char* name : {"RawRH1", "RawRH2", "RawRH3"})
            EXPECT_EQ(s.find(name) != nullptr, c.threeSensors) << c.fixture << " " << name;
    }
    // A file that gave no reader carries nothing.
    std::istringstream empty("");
    SoundingFile none("empty", empty);
    EXPECT_FALSE(none.capabilities().rhSensors);
    EXPECT_FALSE(none.capabilities().crcStatus);
    EXPECT_FALSE(none.capabilities().transmission);
}
