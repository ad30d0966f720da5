// Sounding files damaged the way field files get damaged, each made from a
// bundled example by one change and run through TreskQC as a process: the
// program either reads what the file holds (the same message as a file
// without the damage) or refuses it with the one reason that is true,
// leaving every existing output as it was.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../batch/BatchTest.h"
#include "data/TextHelpers.h"
#include "../support/CodingTime.h"

namespace {

// text with every occurrence of from (or only the first) replaced by to;
// the change must be there.
std::string edited(std::string text, const std::string& from, const std::string& to,
                   bool all = false)
{
    std::string::size_type at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        if (!all)
            break;
        at = text.find(from, at + to.size());
    }
    return text;
}

// The lines of text, line ends dropped.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

// Line n (from 1) of text with its first word replaced by word, the width
// kept.
std::string withFirstWord(const std::string& text, std::size_t n, const std::string& word)
{
    std::vector<std::string> lines = linesOf(text);
    std::string& line = lines.at(n - 1);
    const std::string::size_type start = line.find_first_not_of(' ');
    const std::string::size_type end = line.find(' ', start);
    const std::string::size_type width = end - start;
    const std::string padded = std::string(word.size() < width ? width - word.size() : 0, ' ') + word;
    line.replace(start, width, padded);
    return joined(lines);
}

// The data lines ("Data,...") of a CSV output, in order.
std::string csvDataLines(const std::string& csv)
{
    std::string data;
    for (const std::string& l : linesOf(csv))
        if (l.rfind("Data,", 0) == 0)
            data += l + "\n";
    return data;
}

// The CSV text with pieces a and b (from 1 after the key) of every data
// line from line `from` (from 1) on swapped, and a Fields line in that
// order put in before it.
std::string withSecondFieldsLine(const std::string& csv, std::size_t from, std::size_t a,
                                 std::size_t b)
{
    std::vector<std::string> lines = linesOf(csv);
    std::string fields;
    for (const std::string& l : lines)
        if (l.rfind("Fields,", 0) == 0)
            fields = l;
    auto swapPieces = [a, b](const std::string& line) {
        std::vector<std::string> pieces = splitFields(line, ',');
        std::swap(pieces.at(a), pieces.at(b));
        std::string out;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            out += (i ? "," : "") + pieces[i];
        return out;
    };
    for (std::size_t i = from - 1; i < lines.size(); ++i)
        if (lines[i].rfind("Data,", 0) == 0)
            lines[i] = swapPieces(lines[i]);
    lines.insert(lines.begin() + (long)(from - 1), swapPieces(fields));
    return joined(lines);
}

class DamagedFileRunTest : public BatchTest {
protected:
    // What TreskQC makes of name with the outputs named (message, CSV).
    struct Outputs {
        ProcessResult result;
        std::string message, csv;
    };
    Outputs process(const std::string& name, const std::string& tag)
    {
        Outputs o;
        o.result = run({"-i", name, "-w", tag + ".wmo", "-e", tag + ".csv"});
        o.message = read(tag + ".wmo");
        o.csv = read(tag + ".csv");
        return o;
    }

    // Runs each file: a refusal (exit 1) gives "cannot read sounding <name>"
    // and the reason, nothing else, and leaves the earlier outputs as they
    // were; a file that reads (exit 0) gives the message and CSV data of its
    // undamaged twin.
    struct Case {
        const char* what;
        std::string name;      // the damaged file, written to the test directory
        std::string text;
        std::string reason;    // the whole reason on standard error; empty: it reads
        std::string twinText = {};  // for a file that reads: the same sounding undamaged
        std::string marker = {};    // for a file that reads: a part its message has
    };
    void runCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            write(c.name, c.text);
            write("old.wmo", "old message");
            write("old.csv", "old csv");
            if (!c.reason.empty()) {
                const ProcessResult r = run({"-i", c.name, "-w", "old.wmo", "-e", "old.csv"});
                EXPECT_EQ(r.exitCode, 1);
                EXPECT_EQ(r.err, "cannot read sounding " + c.name + "\n" + c.reason);
                EXPECT_EQ(read("old.wmo"), "old message");
                EXPECT_EQ(read("old.csv"), "old csv");
                continue;
            }
            write("twin_" + c.name, c.twinText);
            const Outputs damaged = process(c.name, "damaged");
            const Outputs twin = process("twin_" + c.name, "twin");
            ASSERT_EQ(damaged.result.exitCode, 0) << damaged.result.err;
            ASSERT_EQ(twin.result.exitCode, 0) << twin.result.err;
            EXPECT_NE(damaged.message.find(c.marker), std::string::npos) << damaged.message;
            EXPECT_EQ(withoutCodingTime(damaged.message), withoutCodingTime(twin.message));
            EXPECT_FALSE(csvDataLines(damaged.csv).empty());
            EXPECT_TRUE(csvDataLines(damaged.csv) == csvDataLines(twin.csv));
        }
    }

    std::string example(const std::string& relative) const
    {
        return ProcessRunner::readAll(source(relative));
    }
    // The CLASS file TreskQC writes for an example.
    std::string classOf(const std::string& input)
    {
        const ProcessResult r = run({"-i", input, "-c", "made.cls"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return read("made.cls");
    }
};

// One row with a bad time does not turn the direction of a CLASS file: an
// ascent whose last row says -5 s stays an ascent, a drop written bottom-up
// whose first row says -5 s stays a drop. Either reads as the file without
// that row.
TEST_F(DamagedFileRunTest, OneRowDoesNotTurnTheDirection)
{
    const std::string up = classOf(upExample());
    const std::string drop = classOf(dropExample());
    const std::size_t upLast = linesOf(up).size();
    std::vector<std::string> upWithout = linesOf(up);
    upWithout.pop_back();
    std::vector<std::string> dropWithout = linesOf(drop);
    dropWithout.erase(dropWithout.begin() + 15);   // line 16, the first row
    runCases({
        {"ascent, last row at -5 s", "up.cls", withFirstWord(up, upLast, "-5.0"), "",
         joined(upWithout), "IIAA"},
        {"drop, first row at -5 s", "drop.cls", withFirstWord(drop, 16, "-5.0"), "",
         joined(dropWithout), "XXAA"},
    });
}

// Words that are not decimal numbers are missing, whatever number their
// start would give; a header value cut at a thousands separator refuses the
// file at its line.
TEST_F(DamagedFileRunTest, WordsThatAreNotDecimalNumbers)
{
    const std::string pirl = example("examples/upsonde_pirl.txt");
    const std::string csv = example("examples/real/sbgl_83746_20230223_00z.csv");
    const std::string pirlRow =
        "111501.50 989.06 22.14 83.6 138.9 4.70 5.6 -88.2501 41.9501 228.3";
    // The whole data line of pirlRow.
    const std::string::size_type rowAt = pirl.find(pirlRow);
    const std::string::size_type lineAt = pirl.rfind('\n', rowAt) + 1;
    const std::string pirlLine = pirl.substr(lineAt, pirl.find('\n', rowAt) - lineAt);
    const std::string csvRow = "Data,120.0,";
    const std::string csvLine = linesOf(csv).at(28 + 121);   // the data line at 120 s
    ASSERT_EQ(csvLine.rfind(csvRow, 0), 0u) << csvLine;
    // The temperature piece of that line.
    const std::string::size_type t0 = csvLine.find(',', csvRow.size()) + 1;
    const std::string temperature = csvLine.substr(t0, csvLine.find(',', t0) - t0);
    auto csvWith = [&](const std::string& value) {
        std::string line = csvLine;
        line.replace(t0, temperature.size(), value);
        return edited(csv, csvLine, line);
    };
    runCases({
        {"hexadecimal direction", "hex.txt", edited(pirl, pirlRow, edited(pirlRow, "138.9", "0x8A")),
         "", edited(pirl, pirlRow, edited(pirlRow, "138.9", "999")), "IIAA"},
        {"trailing text", "junk.txt", edited(pirl, pirlRow, edited(pirlRow, "22.14", "22.14C")), "",
         edited(pirl, pirlRow, edited(pirlRow, "22.14", "99")), "IIAA"},
        {"time word with trailing text", "clock.txt",
         edited(pirl, "240912 " + pirlRow, "240912 " + edited(pirlRow, "111501.50", "111501.50x")),
         "", edited(pirl, pirlLine + "\n", ""), "IIAA"},
        {"infinity", "inf.csv", csvWith("inf"), "", csvWith(""), "IIAA"},
        {"hexadecimal in CSV data", "hex.csv", csvWith("0x16"), "", csvWith(""), "IIAA"},
        {"hexadecimal launch value", "launch.csv",
         edited(csv, "Direction,150.0", "Direction,0x96"), "",
         edited(csv, "Direction,150.0", "Direction,"), "IIAA"},
        {"thousands separator in a header value", "sep.csv",
         edited(csv, "Pressure,1017.0,", "Pressure,1,017.0,"),
         "Line 8: Pressure line with 4 fields, but a Pressure line has at most 3 (key, value, "
         "units); a comma inside the value? File refused.\n"},
    });
}

// A second Fields line with another column order names the columns of the
// data lines after it: the file reads as the one without it.
TEST_F(DamagedFileRunTest, SecondFieldsLineIsFollowed)
{
    const std::string csv = example("examples/real/sbgl_83746_20230223_00z.csv");
    // Pressure and temperature swapped from line 1000 on.
    runCases({{"second Fields line", "two.csv", withSecondFieldsLine(csv, 1000, 2, 3), "", csv,
               "IIAA"}});
}

// A launch date that does not exist refuses the file in every reader,
// naming the field; 29 February of a leap year is a date.
TEST_F(DamagedFileRunTest, DatesThatDoNotExist)
{
    const std::string pirl = example("examples/upsonde_pirl.txt");
    const std::string lofta = example("examples/dropsonde_lofta.txt");
    const std::string csv = example("examples/real/sbgl_83746_20230223_00z.csv");
    auto fixture = [](const std::string& name) {
        return ProcessRunner::readAll(source("tests/fixtures/input/" + name));
    };
    runCases({
        {"PIRL 29 February 2023", "pirl.txt", edited(pirl, " 240912 ", " 230229 ", true),
         "Launch date or time is invalid: day is 29 (the LAU line, line 7), but February 2023 "
         "has 28 days.\n"},
        {"Lofta 31 September", "lofta.txt", edited(lofta, " 240912 ", " 240931 ", true),
         "Launch date or time is invalid: day is 31 (the LAU line, line 9), but September 2024 "
         "has 30 days.\n"},
        {"QUVAN 29 February 2007", "quvan.txt",
         edited(fixture("quvan_sounding.txt"), " 070815 ", " 070229 ", true),
         "Launch date or time is invalid: day is 29 (the LAU line, line 10), but February 2007 "
         "has 28 days.\n"},
        {"CSV 29 February 2023", "feb.csv", edited(csv, "Day,22\n", "Day,29\n"),
         "Launch day is 29 (the Day line), but February 2023 has 28 days; file refused.\n"},
        {"CLASS 29 February 2006", "feb.cls",
         edited(fixture("class_sounding.cls"), "2006, 05, 24", "2006, 02, 29"),
         "Launch day is 29 (line 5), but February 2006 has 28 days; file refused.\n"},
        {"VORNE 31 June", "june.txt",
         edited(fixture("vorne_sounding.txt"), "2010, 07, 01", "2010, 06, 31"),
         "Launch day is 31 (line 5), but June 2010 has 30 days; file refused.\n"},
    });
    // A record whose clock reading does not exist has no time: the file
    // reads as the one without that record.
    const std::string pirlRow = "242345678 240912 111501.50 989.06 ";
    const std::string::size_type rowAt = pirl.find(pirlRow);
    const std::string::size_type lineAt = pirl.rfind('\n', rowAt) + 1;
    const std::string pirlLine = pirl.substr(lineAt, pirl.find('\n', rowAt) + 1 - lineAt);
    const std::string loftaRow = "241234567 240912 174530.00 ";
    const std::string::size_type loftaAt = lofta.rfind('\n', lofta.find(loftaRow)) + 1;
    const std::string loftaLine =
        lofta.substr(loftaAt, lofta.find('\n', loftaAt) + 1 - loftaAt);
    runCases({
        {"PIRL record at second 61", "s61.txt",
         edited(pirl, pirlRow, "242345678 240912 111561.50 989.06 "), "",
         edited(pirl, pirlLine, ""), "IIAA"},
        {"Lofta record at second 60", "s60.txt",
         edited(lofta, loftaRow, "241234567 240912 174560.00 "), "",
         edited(lofta, loftaLine, ""), "XXAA"},
    });
    // A leap day reads.
    write("leap.txt", edited(pirl, " 240912 ", " 240229 ", true));
    const ProcessResult r = run({"-i", "leap.txt", "-w"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("IIAA  CALL 79111 "), std::string::npos) << r.out;   // day 29 + 50, 11 UTC
}

// A sounding whose pressure goes the other way from the direction its file
// gives (a header that says drop over an ascent, a drop in a file of a kind
// that holds ascents) is refused: read in that direction it would give a
// surface at the top or an empty message.
TEST_F(DamagedFileRunTest, DirectionAgainstThePressureIsRefused)
{
    const std::string csv = example("examples/real/sbgl_83746_20230223_00z.csv");
    const std::string lofta = example("examples/dropsonde_lofta.txt");
    const std::string pirl = example("examples/upsonde_pirl.txt");
    // The drop's lines as PIRL lines (the format version line dropped).
    std::string dropAsPirl = "PIRL sounding data file, a drop\n";
    for (const std::string& l : linesOf(lofta))
        if (l.rfind("LOFTA-D01 ", 0) == 0 || l.rfind("LOFTA-T01 LAU ", 0) == 0)
            dropAsPirl += "PIRL" + l.substr(5) + "\n";
    runCases({
        {"ascent whose header says drop", "down.csv",
         edited(csv, "Ascending,\"true\"", "Ascending,\"false\""),
         "The file is read as a drop, but the pressure falls in 3526 of the 3526 steps between "
         "its usable records, from 1017.0 mb to 83.6 mb: the sonde rises; file refused.\n"},
        {"drop in a PIRL file", "drop.txt", dropAsPirl,
         "The file is read as an ascent, but the pressure rises in 1927 of the 1929 steps "
         "between its usable records, from 120.7 mb to 1011.9 mb: the sonde falls; file "
         "refused.\n"},
        {"ascent in a Lofta file", "up.txt",
         edited(edited(pirl, "PIRL-", "LOFTA-", true), "PIRL sounding data file",
                "LOFTA D-file"),
         "The file is read as a drop, but the pressure falls in 5973 of the 6198 steps between "
         "its usable records, from 990.1 mb to 65.4 mb: the sonde rises; file refused.\n"},
    });
}

// A refusal gives its one true reason and nothing the reader did not find.
TEST_F(DamagedFileRunTest, ReasonsNameWhatIsWrong)
{
    const std::string csv = ProcessRunner::readAll(source("tests/fixtures/input/csv_sounding.csv"));
    const std::string lofta = example("examples/dropsonde_lofta.txt");
    std::vector<std::string> head = linesOf(lofta);
    head.resize(14);
    std::string binary = joined(head);
    for (int i = 0; i < 4096; ++i)
        binary += (char)((i * 37) & 0xFF);
    const std::string crOnly = edited(csv, "\n", "\r", true);
    const std::string noEnds = edited(csv, "\n", "", true);
    std::vector<std::string> withoutFields;
    for (const std::string& l : linesOf(csv))
        if (l.rfind("Fields,", 0) != 0) withoutFields.push_back(l);
    runCases({
        {"CR-only line ends", "cr.csv", crOnly,
         "The file is one line of " + std::to_string(crOnly.size()) +
             " characters with no line ends: its lines end in a carriage return alone, which "
             "is no line end; file refused.\n"},
        {"no line ends at all", "flat.csv", noEnds,
         "The file is one line of " + std::to_string(noEnds.size()) +
             " characters with no line ends; file refused.\n"},
        {"data lines without a Fields line", "nofields.csv", joined(withoutFields),
         "Line 34: data line with 14 values, before any Fields line; file refused.\n"},
        {"year out of range", "year.csv", edited(csv, "Year,2011\n", "Year,99999999999\n"),
         "Launch year is 99999999999 (the Year line), outside 1900 to 2100; file refused.\n"},
        {"year not a number", "year2.csv", edited(csv, "Year,2011\n", "Year,2O11\n"),
         "Launch year \"2O11\" (the Year line) is not a whole number; file refused.\n"},
        {"binary after the LAU line", "bin.txt", binary,
         "Line 15 holds a NUL byte: not a text file; file refused.\n"},
    });
}

// An input that cannot be positioned (a FIFO) reads as the file does: a
// Lofta drop, and a CLASS file whose data type names another kind (told by
// its layout, read ahead).
TEST_F(DamagedFileRunTest, FifoReadsAsTheFile)
{
    const std::string cls = edited(classOf(dropExample()), "Data Type:", "Data Type: Lofta drop,");
    struct Input {
        const char* what;
        std::string text;
        const char* marker;
    };
    const Input inputs[] = {
        {"Lofta", ProcessRunner::readAll(dropExample()), "XXAA"},
        {"CLASS", cls, "XXAA"},
    };
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.what);
        write("file.txt", in.text);
        const ProcessResult fromFile = run({"-i", "file.txt", "-w"});
        ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
        ASSERT_NE(fromFile.out.find(in.marker), std::string::npos) << fromFile.out;

        std::filesystem::remove(path("pipe"));
        ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
        const std::string fifo = path("pipe");
        const std::string text = in.text;
        std::thread writer([fifo, text] {
            // Waits for the reader (at most 60 s, so that a program that
            // never opens the FIFO cannot hang the test), then writes.
            int fd = -1;
            for (int tries = 0; tries < 6000 && fd < 0; ++tries) {
                fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd < 0)
                    ::usleep(10000);
            }
            if (fd < 0)
                return;
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            std::size_t done = 0;
            while (done < text.size()) {
                const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
                if (n <= 0)
                    break;
                done += (std::size_t)n;
            }
            ::close(fd);
        });
        const ProcessResult fromPipe = run({"-i", "pipe", "-w"});
        writer.join();
        EXPECT_EQ(fromPipe.exitCode, 0) << fromPipe.err;
        EXPECT_EQ(fromPipe.err, "");
        EXPECT_EQ(withoutCodingTime(fromPipe.out), withoutCodingTime(fromFile.out));
    }
}

} // namespace
