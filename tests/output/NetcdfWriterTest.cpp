/*
 * Checks the netCDF sounding writer by writing files to temporary paths and reading them back
 * through the ncdump tool and the netCDF C library. parseHeader turns an "ncdump -h" listing into
 * the variable order, the declarations, and the per-variable and global attributes, which the
 * layout test compares in full. Further tests trace the values of a descending sounding stored
 * bottom-up, the replacement of an existing file with an empty one, a write cut short by a
 * file-size limit in a forked child, and the refusal to replace a named pipe.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>

#include <netcdf.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/BuildInfo.h"
#include "output/NetcdfWriter.h"
#include "OutputTestSupport.h"

using namespace outtest;

namespace {

// The constructor writes the whole file. The error text is copied out while the writer still
// exists, and the result is its ok().
bool writeNetcdf(const std::string& path, const Table& t, const SoundingHeader& h,
                 std::string* error = nullptr)
{
    NetcdfWriter w(path, t.rows(), h, sampleAttributes(), Table::p(t.time),
                   Table::p(t.pres), Table::p(t.tdry), Table::p(t.rh),
                   Table::p(t.wspd), Table::p(t.wdir), Table::p(t.u), Table::p(t.v),
                   Table::p(t.lat), Table::p(t.lon), Table::p(t.alt),
                   Table::p(t.gpsAlt), Table::p(t.dz));
    if (error)
        *error = w.errorText();
    return w.ok();
}

// Runs ncdump with stderr merged into the captured text, so a failing dump shows its message in
// the assertion.
std::string ncdump(const std::string& args)
{
    int status = 0;
    const std::string out = run("ncdump " + args + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// One variable of an "ncdump -h" listing: its declaration and its attribute
// lines (without the leading "name:"), in file order.
struct Declared {
    std::string declaration;
    std::vector<std::string> attributes;
};

// Only lines after "variables:" are read. Lines indented by two tabs are attributes of the form
// owner:attribute, and an empty owner marks a global one. Lines with one tab are declarations,
// whose name runs from the first blank to the next "(" or blank. Empty lines, closing braces and
// "//" section notes are skipped.
void parseHeader(const std::string& dump, std::vector<std::string>& order,
                 std::map<std::string, Declared>& vars,
                 std::vector<std::string>& globals)
{
    bool inVariables = false;
    std::string current;
    for (const std::string& raw : splitLines(dump)) {
        if (raw == "variables:") {
            inVariables = true;
            continue;
        }
        if (raw == "data:" || !inVariables)
            continue;
        // Strips the leading tabs; a line of tabs only becomes empty and is skipped below.
        const std::string line = raw.substr(raw.find_first_not_of('\t') == std::string::npos
                                                ? raw.size()
                                                : raw.find_first_not_of('\t'));
        if (line.empty() || line == "}" || line.rfind("//", 0) == 0)
            continue;
        // The indent is read from raw, because line has already lost its tabs.
        if (raw.rfind("\t\t", 0) == 0) {
            const std::size_t colon = line.find(':');
            const std::string owner = line.substr(0, colon);
            const std::string attribute = line.substr(colon + 1);
            if (owner.empty())
                globals.push_back(attribute);
            else
                vars[owner].attributes.push_back(attribute);
        } else {
            // "float pres(time) ;"
            const std::size_t blank = line.find(' ');
            // For "float pres(time) ;", blank is 5 and end is 10, giving "pres". For "int
            // base_time ;", end is the blank before ";", giving "base_time".
            std::size_t end = line.find_first_of("( ", blank + 1);
            current = line.substr(blank + 1, end - blank - 1);
            order.push_back(current);
            vars[current].declaration = line;
        }
    }
}

}  // namespace

TEST(NetcdfWriter, EveryVariableAndAttributeInOrder)
{
    const std::string path = tempPath("layout.nc");
    ASSERT_TRUE(writeNetcdf(path, threeRows(), sampleHeader(true)));
    std::vector<std::string> order;
    std::map<std::string, Declared> vars;
    std::vector<std::string> globals;
    const std::string dump = ncdump("-h " + path);
    parseHeader(dump, order, vars, globals);
    // The time dimension holds one record per row.
    EXPECT_NE(dump.find("\ttime = 3 ;"), std::string::npos) << dump;

    struct Expected {
        const char* name;
        const char* type;
        const char* longName;
        const char* units;
        const char* fieldType;
        bool missing;
    };
    const Expected expected[] = {
        {"time_offset", "float", "seconds since base_time", "seconds", "", false},
        {"time", "double", "time", "seconds since 1970-01-01 00:00:00 UTC", "", false},
        {"pres", "float", "pres", "hPa", "P", true},
        {"tdry", "float", "tdry", "degC", "T", true},
        {"dp", "float", "dp", "degC", "T_d", true},
        {"rh", "float", "rh", "percent", "rh", true},
        {"u_wind", "float", "u_wind", "m/s", "uwind", true},
        {"v_wind", "float", "v_wind", "m/s", "vwind", true},
        {"wspd", "float", "wspd", "m/s", "wspd", true},
        {"wdir", "float", "wdir", "degree", "wdir", true},
        {"dz", "float", "dz", "m/s", "", true},
        {"range", "float", "range", "km", "", true},
        {"qp", "float", "qp", "hPa", "", true},
        {"qt", "float", "qt", "degC", "", true},
        {"qrh", "float", "qrh", "percent", "", true},
        {"qu", "float", "qu", "m/s", "", true},
        {"qv", "float", "qv", "m/s", "", true},
        {"qwind", "float", "qwind", "m/s", "", true},
        {"mr", "float", "mr", "gram/kg", "", true},
        {"vt", "float", "vt", "K", "", true},
        {"theta", "float", "theta", "K", "", true},
        {"theta_e", "float", "theta_e", "K", "", true},
        {"theta_v", "float", "theta_v", "K", "", true},
        {"lat", "float", "north latitude", "degrees", "", true},
        {"lon", "float", "east longitude", "degrees", "", true},
        {"alt", "float", "altitude above MSL", "meters", "", true},
        {"gpsalt", "float", "gps reported altitude above MSL", "meters", "", true},
    };
    // base_time comes first and has no time dimension, so its declaration and attributes are
    // checked on their own.
    std::vector<std::string> expectedOrder = {"base_time"};
    for (const Expected& e : expected)
        expectedOrder.push_back(e.name);
    EXPECT_EQ(order, expectedOrder);

    EXPECT_EQ(vars["base_time"].declaration, "int base_time ;");
    EXPECT_EQ(vars["base_time"].attributes,
              (std::vector<std::string>{
                  "long_name = \"sounding launch time\" ;",
                  "units = \"seconds since 1970-01-01 00:00:00 UTC\" ;",
                  "string = \"Tue May 23 21:03:59 2006\" ;"}));
    for (const Expected& e : expected) {
        const Declared& d = vars[e.name];
        EXPECT_EQ(d.declaration, std::string(e.type) + " " + e.name + "(time) ;");
        // Attributes are expected in this order: long_name, units, missing_value if flagged,
        // field_type if given, _FillValue, then valid_range for lat and lon only.
        std::vector<std::string> atts = {
            std::string("long_name = \"") + e.longName + "\" ;",
            std::string("units = \"") + e.units + "\" ;"};
        if (e.missing)
            atts.push_back("missing_value = -999.f ;");
        if (*e.fieldType)
            atts.push_back(std::string("field_type = \"") + e.fieldType + "\" ;");
        // ncdump writes a double constant with a trailing "." and a float constant with ".f".
        atts.push_back(std::string("_FillValue = -999") +
                       (std::string(e.type) == "double" ? ". ;" : ".f ;"));
        if (std::string(e.name) == "lat")
            atts.push_back("valid_range = -90.f, 90.f ;");
        if (std::string(e.name) == "lon")
            atts.push_back("valid_range = -180.f, 180.f ;");
        EXPECT_EQ(d.attributes, atts) << e.name;
    }

    // The globals are in file order; the two SVN ones appear only when the build holds them.
    std::vector<std::string> expectedGlobals = {"bad_value_flag = -999.f ;",
                                                "movra_platform = \"class\" ;",
                                                "history = \"ClassNcFile\" ;"};
    const BuildInfo build;
    if (build.has("SVNREVISION"))
        expectedGlobals.push_back("SvnRevision = \"" + build.value("SVNREVISION") + "\" ;");
    if (build.has("SVNLASTCHANGEDDATE"))
        expectedGlobals.push_back("SvnLastChangedDate = \"" +
                                  build.value("SVNLASTCHANGEDDATE") + "\" ;");
    expectedGlobals.push_back("ConfigSetName = \"default\" ;");
    expectedGlobals.push_back("DoQC = \"1\" ;");
    EXPECT_EQ(globals, expectedGlobals);
    std::remove(path.c_str());
}

TEST(NetcdfWriter, ValuesOfADescendingSoundingBottomUpWithMissingCells)
{
    Table t = threeRows();
    t.time[0] = M;   // missing time
    t.rh[2] = M;     // RH missing: dew point and its dependants too, not theta
    t.alt.clear();   // absent altitude column
    const std::string path = tempPath("values.nc");
    ASSERT_TRUE(writeNetcdf(path, t, sampleHeader(false)));

    // Record 0 is the last row. ncdump shows fill values (-999) as "_".
    const std::string dump =
        ncdump("-v time_offset,time,pres,rh,dp,theta,theta_e,vt,theta_v,mr,alt,qp,range,lat " + path);
    // Records run from the last row to the first, so the offsets 2 and 1 are added to base_time
    // 1148418239, giving 1148418241 and 1148418240.
    const std::vector<std::string> expected = {
        " time_offset = 2, 1, _ ;",
        " time = 1148418241, 1148418240, 1148417240 ;",  // base time - 999
        " pres = 980, _, 1000 ;",
        " rh = _, 60, 50 ;",
        " dp = _, _, 9.402414 ;",
        " alt = _, _, _ ;",
        " qp = _, _, _ ;",
        " range = _, _, _ ;",
        " lat = 40.5, _, 40.25 ;",
    };
    for (const std::string& line : expected)
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;

    // The missing cells hold -999 itself, read with the netCDF library.
    int id = -1;
    ASSERT_EQ(nc_open(path.c_str(), NC_NOWRITE, &id), NC_NOERR);
    // Reads all three records of a float variable into a vector sized for exactly three.
    auto floats = [id](const char* name) {
        int var = -1;
        std::vector<float> v(3, 0.0f);
        EXPECT_EQ(nc_inq_varid(id, name, &var), NC_NOERR) << name;
        EXPECT_EQ(nc_get_var_float(id, var, v.data()), NC_NOERR) << name;
        return v;
    };
    // Index 2 holds the first row, whose time was missing.
    EXPECT_EQ(floats("time_offset")[2], -999.0f);
    EXPECT_EQ(floats("pres")[1], -999.0f);
    EXPECT_EQ(floats("alt"), std::vector<float>(3, -999.0f));
    EXPECT_EQ(floats("qwind"), std::vector<float>(3, -999.0f));
    // The derived moisture values need both temperature and RH, so records 0 and 1 are missing and
    // only record 2 is positive.
    for (const char* name : {"dp", "mr", "theta_e", "vt", "theta_v"}) {
        const std::vector<float> v = floats(name);
        EXPECT_EQ(v[0], -999.0f) << name;  // row 2: no RH
        EXPECT_EQ(v[1], -999.0f) << name;  // row 1: no temperature
        EXPECT_GT(v[2], 0.0f) << name;
    }
    const std::vector<float> theta = floats("theta");
    EXPECT_GT(theta[0], 280.0f);  // needs temperature and pressure only
    EXPECT_EQ(theta[1], -999.0f);
    int baseVar = -1;
    int base = 0;
    ASSERT_EQ(nc_inq_varid(id, "base_time", &baseVar), NC_NOERR);
    ASSERT_EQ(nc_get_var_int(id, baseVar, &base), NC_NOERR);
    // base_time is the sample header's launch moment, the same one the layout test's string
    // attribute shows as Tue May 23 21:03:59 2006.
    EXPECT_EQ(base, 1148418239);
    nc_close(id);
    std::remove(path.c_str());
}

TEST(NetcdfWriter, ReplacesAnExistingFileAndAllowsNoRecords)
{
    const std::string path = tempPath("replace.nc");
    {
        // A file that is not netCDF is placed at the path first, so that it must be replaced.
        std::ofstream junk(path);
        junk << "not a netCDF file\n";
    }
    Table none;
    ASSERT_TRUE(writeNetcdf(path, none, sampleHeader(true)));
    const std::string dump = ncdump(path);
    // With no rows, the time dimension stays unlimited with zero records, while base_time and
    // every variable declaration are still written.
    EXPECT_NE(dump.find("time = UNLIMITED ; // (0 currently)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("base_time = 1148418239 ;"), std::string::npos) << dump;
    EXPECT_NE(dump.find("float gpsalt(time) ;"), std::string::npos) << dump;
    // Classic format.
    EXPECT_EQ(run("ncdump -k " + path), "classic\n");
    std::remove(path.c_str());
}

// A file that cannot be written whole (here: the process may not make files
// larger than 16 kB) is reported, not passed off as written.
TEST(NetcdfWriter, ReportsAFileThatCouldNotBeWrittenWhole)
{
    const std::string path = tempPath("limited.nc");
    Table big;
    // 20000 rows of eight columns stored as floats come to about 640 kB, far past the 16 kB limit.
    const int n = 20000;
    for (std::vector<double>* c : {&big.time, &big.pres, &big.tdry, &big.rh, &big.wspd,
                                   &big.wdir, &big.u, &big.v})
        c->assign(n, 1.0);
    // The limit and the ignored signal are set only in a forked child, so the test process keeps
    // its own limits and signal handling.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = writeNetcdf(path, big, sampleHeader(true), &error);
        // _exit skips the test framework's exit handlers in the child. The exit codes are 0 if the
        // writer claimed success, 3 if it failed with an error naming netCDF, and 4 if it failed
        // otherwise.
        _exit(ok ? 0 : (error.find("netCDF") != std::string::npos ? 3 : 4));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only a normal exit with code 3 passes; death by a signal, code 0 or code 4 fails the test.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // The same table without the limit is written whole.
    EXPECT_TRUE(writeNetcdf(path, big, sampleHeader(true)));
    std::remove(path.c_str());
}

// The library removes the file it replaces: a path naming a pipe or a device
// (as /dev/null) must be refused and left in place.
TEST(NetcdfWriter, RefusesToReplaceWhatIsNotARegularFile)
{
    const std::string path = tempPath("pipe.nc");
    // A named pipe stands at the path before the write.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(writeNetcdf(path, threeRows(), sampleHeader(true), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    struct stat info;
    // After the refused write, the path must still exist and still be a pipe.
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    std::remove(path.c_str());
}
