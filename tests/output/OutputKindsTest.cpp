/*
 * Tests the table of output kinds. It checks that the rows carry the names, option letters, option
 * specs, status texts and Save dialog filters that the programs show, in a fixed order. It also
 * checks that each row's stream writer produces exactly the bytes its writer class produces when
 * called directly. requestOf turns a test Table into a WriteRequest, and distinctColumns makes any
 * column passed to the wrong argument visible in the output. The registry is compared against
 * expected values row by row, by index.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "output/ClassWriter.h"
#include "output/CsvWriter.h"
#include "output/IxoWriter.h"
#include "output/OutputKinds.h"
#include "output/WriteRequest.h"
#include "OutputTestSupport.h"

using namespace outtest;

namespace {

// The request keeps the header and attributes by address, so h and a must outlive the returned
// request. Table::p turns an empty column into a null pointer.
WriteRequest requestOf(const Table& t, const SoundingHeader& h, const WriterAttributes& a)
{
    WriteRequest r;
    r.fileName = "name.out";
    r.rowCount = t.rows();
    r.header = &h;
    r.attributes = &a;
    // All thirteen columns go in the Table's order, including gpsAlt and dz. A writer that takes
    // fewer, such as ClassWriter without gpsAlt, must pick its own columns from the request.
    r.setColumns(Table::p(t.time), Table::p(t.pres), Table::p(t.tdry), Table::p(t.rh),
                 Table::p(t.wspd), Table::p(t.wdir), Table::p(t.u), Table::p(t.v),
                 Table::p(t.lat), Table::p(t.lon), Table::p(t.alt), Table::p(t.gpsAlt),
                 Table::p(t.dz));
    return r;
}

// Three rows whose every column differs from every other, so that a column
// handed to the wrong argument changes the file.
Table distinctColumns()
{
    // In threeRows, dz starts at 5.0, the same as wspd's first value. These three columns are
    // replaced with values that no other column holds.
    Table t = threeRows();
    t.gpsAlt = {1521.0, 1622.0, 1723.0};
    t.alt = {1497.0, 1598.0, 1699.0};
    t.dz = {4.5, 5.25, 6.75};
    return t;
}

}  // namespace

// The rows the programs read: names in messages, options, progress lines,
// Save dialog filters, in the order the outputs are written and offered.
TEST(OutputKinds, RowsAsTheProgramsShowThem)
{
    // streamWriter says whether the kind has a write function. WMO and netCDF have none, and
    // netCDF is instead marked byName.
    struct Row {
        OutputKind::Id id;
        const char* name;
        char option;
        const char* optionSpec;
        const char* status;
        bool byName;
        bool streamWriter;
    };
    // The order here is the order of OutputKinds::all(). IXO has no option letter, spec or status,
    // so only its id, name and flags are compared.
    const Row expected[] = {
        {OutputKind::WMO, "WMO", 'w', "w?wmo    <output wmo file>", "saving WMO format", false,
         false},
        {OutputKind::CLASS, "CLASS", 'c', "c?class  <output class file>", "saving class format",
         false, true},
        {OutputKind::NETCDF, "netCDF", 'n', "n:netcdf <output netcdf file>",
         "saving netcdf format", true, false},
        {OutputKind::CSV, "CSV", 'e', "e?csv    <output csv file>", "saving csv format", false,
         true},
        {OutputKind::IXO, "IXO", 0, nullptr, nullptr, false, true},
    };
    const auto all = OutputKinds::all();
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const OutputKind& k = all[i];
        EXPECT_EQ(k.id, expected[i].id) << i;
        // of(id) must hand back the very element held in all(), not a copy, because the addresses
        // are compared.
        EXPECT_EQ(&OutputKinds::of(k.id), &k) << i;
        EXPECT_STREQ(k.name, expected[i].name) << i;
        EXPECT_EQ(k.option, expected[i].option) << i;
        EXPECT_EQ(k.byName, expected[i].byName) << i;
        // Only the presence of a write function is checked here. What it writes is checked in the
        // next test.
        EXPECT_EQ(k.write != nullptr, expected[i].streamWriter) << i;
        if (expected[i].optionSpec) {
            EXPECT_STREQ(k.optionSpec, expected[i].optionSpec) << i;
            EXPECT_STREQ(k.savingStatus, expected[i].status) << i;
            // byOption must map a row's letter back to that same row. This is done only for rows
            // with a spec, since IXO's option is 0.
            EXPECT_EQ(OutputKinds::byOption(k.option), &k) << i;
        } else {
            EXPECT_EQ(k.optionSpec, nullptr) << i;
        }
    }
    // Letters that belong to no kind, plus 0 and '?', must find no row. The 0 case matters because
    // IXO's option field is 0.
    for (int other : {int('i'), int('v'), int('a'), int('s'), int('h'), 0, int('?')})
        EXPECT_EQ(OutputKinds::byOption(other), nullptr) << other;

    // Filters come in description and pattern pairs, one pair per saved kind in table order,
    // followed by the catch-all pair. WMO has no pair.
    const std::vector<std::string> filters = {
        "CLASS(*.cls)", "*.cls", "netCDF(*.nc)", "*.nc", "comma separated(*.csv)", "*.csv",
        "IXO(*.ixo)", "*.ixo", "All files(*.*)", "*.*"};
    EXPECT_EQ(OutputKinds::saveFilters(), filters);
    const std::vector<const OutputKind*> saved = OutputKinds::saved();
    // Four kinds are saved, which is every row but WMO, in table order.
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0]->id, OutputKind::CLASS);
    EXPECT_STREQ(saved[0]->extension, ".cls");
    EXPECT_EQ(saved[1]->id, OutputKind::NETCDF);
    EXPECT_EQ(saved[2]->id, OutputKind::CSV);
    EXPECT_EQ(saved[3]->id, OutputKind::IXO);
}

// Each row's writer hands the request's columns and flags to its writer
// class: the file is the one the class writes when called directly.
TEST(OutputKinds, StreamWritersWriteWhatTheirClassWrites)
{
    // Using distinctColumns means a column swapped inside a row's writer changes the file and
    // fails the comparison.
    const Table t = distinctColumns();
    const SoundingHeader h = sampleHeader(true);
    const WriterAttributes a = sampleAttributes();
    const auto p = [](const std::vector<double>& c) { return Table::p(c); };

    std::ostringstream classDirect;
    // ClassWriter takes no gpsAlt column. The text it leaves in classDirect becomes the expected
    // file for the CLASS row.
    const ClassWriter cw("name.out", classDirect, t.rows(), h, a, p(t.time), p(t.pres),
                         p(t.tdry), p(t.rh), p(t.wspd), p(t.wdir), p(t.u), p(t.v), p(t.lat),
                         p(t.lon), p(t.alt), p(t.dz));
    ASSERT_TRUE(cw.ok());
    std::ostringstream ixoDirect;
    const IxoWriter iw("name.out", ixoDirect, t.rows(), h, a, p(t.time), p(t.pres), p(t.tdry),
                       p(t.rh), p(t.wspd), p(t.wdir), p(t.u), p(t.v), p(t.lat), p(t.lon),
                       p(t.alt), p(t.gpsAlt), p(t.dz));
    ASSERT_TRUE(iw.ok());

    struct Case {
        OutputKind::Id id;
        bool withAttributes;
        bool skipFirstRow;
        std::string expected;
    };
    // CLASS and IXO take no flags, so each gets one case with both flags false. CSV gets one case
    // for each of the four flag combinations, giving six cases in all.
    std::vector<Case> cases = {{OutputKind::CLASS, false, false, classDirect.str()},
                               {OutputKind::IXO, false, false, ixoDirect.str()}};
    for (bool withAttributes : {false, true}) {
        for (bool skipFirstRow : {false, true}) {
            std::ostringstream direct;
            const CsvWriter w("name.out", direct, t.rows(), h, a, p(t.time), p(t.pres),
                              p(t.tdry), p(t.rh), p(t.wspd), p(t.wdir), p(t.u), p(t.v),
                              p(t.lat), p(t.lon), p(t.alt), p(t.gpsAlt), p(t.dz),
                              withAttributes, skipFirstRow);
            ASSERT_TRUE(w.ok());
            cases.push_back({OutputKind::CSV, withAttributes, skipFirstRow, direct.str()});
        }
    }
    for (const Case& c : cases) {
        WriteRequest r = requestOf(t, h, a);
        // The flags come from the case, so the registry writer must pass both of them through to
        // CsvWriter.
        r.withAttributes = c.withAttributes;
        r.skipFirstRow = c.skipFirstRow;
        std::ostringstream out;
        const Outcome written = OutputKinds::of(c.id).write(r, out);
        ASSERT_TRUE(written.ok()) << written.reason();
        EXPECT_TRUE(written.reason().empty());
        // This guards against an empty expected text matching an empty output.
        ASSERT_FALSE(c.expected.empty());
        EXPECT_EQ(out.str(), c.expected)
            << OutputKinds::of(c.id).name << " " << c.withAttributes << c.skipFirstRow;
    }

    // A stream that takes nothing: false, with the writer's reason.
    for (OutputKind::Id id : {OutputKind::CLASS, OutputKind::CSV, OutputKind::IXO}) {
        std::ostringstream out;
        // With badbit set beforehand, every insertion fails. The outcome must then be false, with
        // a reason that names the request's file, "name.out".
        out.setstate(std::ios::badbit);
        const Outcome written = OutputKinds::of(id).write(requestOf(t, h, a), out);
        EXPECT_FALSE(written.ok()) << id;
        EXPECT_NE(written.reason().find("name.out"), std::string::npos)
            << id << " " << written.reason();
    }
}
