// A header value that sets what is coded and is not a number is told by its
// key and its text, with what the reader took instead, in every reader that
// reads such values. Each case runs the built program on a bundled sounding
// made by the one change and compares it with its twin, the file that leaves
// the value out as the file kind does: the warning, the exit code and the
// message and data file, which are the twin's.

#include "BatchTest.h"
#include "SoundingEdits.h"
#include "../support/CodingTime.h"

namespace {

class HeaderValuesTest : public BatchTest {
protected:
    // The file with the first occurrence of `from` replaced by `to`.
    static std::string edited(const std::string& path, const std::string& from,
                              const std::string& to)
    {
        std::string text = ProcessRunner::readAll(path);
        const std::string::size_type at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    ProcessResult outputs(const std::string& name, const std::string& text) const
    {
        write(name, text);
        for (const char* out : {"m.wmo", "d.csv"}) std::filesystem::remove(path(out));
        ProcessResult r = run({"-i", name, "-w", "m.wmo", "-e", "d.csv"});
        r.out = (exists("m.wmo") ? withoutCodingTime(read("m.wmo")) : std::string()) + "\n" +
                (exists("d.csv") ? read("d.csv") : std::string());
        return r;
    }
};

TEST_F(HeaderValuesTest, ValueThatIsNotANumberIsWarnedByItsKeyAndText)
{
    struct Case {
        const char* what;
        std::string file;     // the bundled sounding
        std::string from;     // its text ...
        std::string to;       // ... changed to this
        std::string twin;     // ... or, in the twin, to this
        std::string warning;  // the line after "warning: "
    };
    const std::string real = realExample();
    const std::string lofta = dropExample();
    const std::string v16 = source("tests/fixtures/input/lofta_v16.txt");
    const std::string quvan = source("tests/fixtures/input/quvan_sounding.txt");
    const std::string vorne = source("tests/fixtures/input/vorne_sounding.txt");
    const std::string cls = source("tests/fixtures/input/class_sounding.cls");
    const std::string lau = "LOFTA-D01 A00 241234567 240912 174500.00 120.0 ";
    const std::vector<Case> cases = {
        {"CSV temperature", real, "Temperature,25.8,", "Temperature,25.8x,", "Temperature,,",
         "the Temperature line holds \"25.8x\", not a number; the launch temperature is taken "
         "as missing"},
        {"CSV pressure", real, "Pressure,1017.0,", "Pressure,abc,", "Pressure,,",
         "the Pressure line holds \"abc\", not a number; the launch pressure is taken as "
         "missing"},
        {"CSV latitude", real, "Latitude,-22.8100,", "Latitude,north,", "Latitude,,",
         "the Latitude line holds \"north\", not a number; the launch latitude is taken as "
         "missing"},
        {"Lofta launch temperature", lofta, lau + "-52.7 ", lau + "-5x.7 ", lau + "99 ",
         "the LOFTA-D01 A00 line (line 10) holds \"-5x.7\" as its temperature, not a number; "
         "the launch temperature is taken as missing"},
        {"Lofta pressure offset", v16, "(mb): 0.2 (hPa)", "(mb): O.2 (hPa)", "(mb): 0.0 (hPa)",
         "the Sonde Dynamic Errors line (line 8) holds \"O.2\", not a number; the pressure "
         "offset stays 0.0 mb"},
        {"QUVAN launch latitude", quvan, "-80.10 deg, 25.50 deg", "-80.10 deg, 25,50 deg",
         "-80.10 deg, 99 deg",
         "the launch position line (line 12) holds \"25,50\" as its latitude, not a number; "
         "the launch latitude is taken as missing"},
        {"VORNE launch temperature", vorne, "1005.0  18.0", "1005.0  1B.0", "1005.0 -999.0",
         "the first data row (line 16) holds \"1B.0\" as its temperature, not a number; the "
         "launch temperature is taken as missing"},
        {"CLASS launch latitude", cls, "35.210 999.0", "35.2l0 999.0", "999.000 999.0",
         "the launch row (line 16) holds \"35.2l0\" as its latitude, not a number; the launch "
         "latitude is taken as missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::filesystem::path(c.file).filename().string();
        const ProcessResult twin = outputs(name, edited(c.file, c.from, c.twin));
        ASSERT_EQ(twin.exitCode, 0) << twin.err;
        EXPECT_EQ(twin.err, "");
        const ProcessResult r = outputs(name, edited(c.file, c.from, c.to));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "warning: " + c.warning + "\n");
        EXPECT_EQ(r.out, twin.out);
    }
}

TEST_F(HeaderValuesTest, DateFieldThatIsNotANumberIsStillRefused)
{
    write("d.csv", edited(realExample(), "Hour,23", "Hour,2x"));
    expectRefusedKeepingOutputs(
        "d.csv", "cannot read sounding d.csv\nLaunch hour \"2x\" (the Hour line) is not a whole "
                 "number; file refused.\n");
}

}  // namespace
