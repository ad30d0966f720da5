// The netCDF output and the XML configuration parser are modules that
// TreskQC loads only for a run that needs them: what the dynamic loader
// reports of each run, the program run from an installation, and the
// program copied without its modules.

#include "BatchTest.h"

namespace {

namespace fs = std::filesystem;

// What the dynamic loader loaded for the run: the "file=" lines of
// LD_DEBUG=files.
std::string loadedFiles(const ProcessResult& r)
{
    // The loader's LD_DEBUG trace goes to standard error along with the program's own messages, so
    // only the lines carrying "file=" are kept. Each names a shared object the loader opened, and
    // the tests search the result by substring.
    std::string files;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        if (line.find("file=") != std::string::npos) files += line + "\n";
    return files;
}

// Every test here runs TreskQC, or a copy of it, in the fixture's directory and judges it by which
// libraries were loaded, what it printed and which files it left in its working directory.
class ModulesTest : public BatchTest {
protected:
    // The runner is taken by value, so the environment variable is set on this copy only.
    // LD_DEBUG=files makes the dynamic loader report each shared object it loads, including those
    // opened at run time, so a module shows up only in runs that load it.
    ProcessResult loaderRun(ProcessRunner r) const { return r.setEnv("LD_DEBUG", "files").run(); }

    // TreskQC copied into dir/<name> (with its modules when asked).
    std::string copyProgram(const std::string& name, bool withModules) const
    {
        const fs::path to = path(name);
        fs::create_directories(to);
        // The modules are taken from beside the built program and placed beside the copy. The
        // failure cases check that the complaint names the copy's own directory.
        const fs::path from = fs::path(TRESKQC_PATH).parent_path();
        // copy_file with no options fails when the target exists, so every case that copies the
        // program needs its own name.
        fs::copy_file(TRESKQC_PATH, to / "TreskQC");
        if (withModules)
            for (const char* m : {"libtresk_netcdf.so", "libtresk_xmlconfig.so"})
                fs::copy_file(from / m, to / m);
        return (to / "TreskQC").string();
    }

    ProcessResult ncdumpHeader(const std::string& file) const
    {
        // With -h, ncdump prints only the header (dimensions and variables). It runs in dir so
        // that a bare file name resolves to the fixture's directory.
        return ProcessRunner("/usr/bin/ncdump").args({"-h", file}).cwd(dir).run();
    }
};

// Five runs cover help, the plain outputs, netCDF alone, the XML configuration alone and both
// together. Each module, and the libraries behind it, must appear in the loader's trace exactly
// when the case expects it.
TEST_F(ModulesTest, OnlyARunThatNeedsThemLoadsTheNetcdfAndXmlLibraries)
{
    struct Case {
        std::vector<std::string> args;
        bool config;   // a tresk.xml in the working directory
        bool netcdf, xml;
    };
    const Case cases[] = {
        {{"-h"}, false, false, false},
        {{"-i", dropExample(), "-c", "a.cls", "-e", "a.csv", "-w", "a.wmo"}, false, false, false},
        {{"-i", dropExample(), "-n", "b.nc"}, false, true, false},
        {{"-i", dropExample(), "-c", "c.cls"}, true, false, true},
        {{"-i", dropExample(), "-c", "d.cls", "-n", "d.nc"}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back() + (c.config ? " with tresk.xml" : ""));
        // The previous case's tresk.xml is removed first so it cannot make this run load the XML
        // module. fs::remove does not fail when the file is absent.
        fs::remove(path("tresk.xml"));
        if (c.config) write("tresk.xml", configText({}));
        const ProcessResult r = loaderRun(treskqc(c.args));
        // Only the last 2000 characters are shown, since the loader's trace makes standard error
        // long.
        EXPECT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
        const std::string files = loadedFiles(r);
        // The loader did report (the C++ runtime is always loaded).
        EXPECT_NE(files.find("libstdc++"), std::string::npos);
        // The module and the netCDF and HDF5 libraries it pulls in must come and go together; the
        // same holds for the XML module and Xerces below.
        EXPECT_EQ(files.find("libtresk_netcdf.so") != std::string::npos, c.netcdf) << files;
        EXPECT_EQ(files.find("libnetcdf") != std::string::npos, c.netcdf) << files;
        EXPECT_EQ(files.find("libhdf5") != std::string::npos, c.netcdf) << files;
        EXPECT_EQ(files.find("libtresk_xmlconfig.so") != std::string::npos, c.xml) << files;
        EXPECT_EQ(files.find("libxerces") != std::string::npos, c.xml) << files;
    }
    // Checked after the loop, to show that the netCDF runs did more than load the module: they
    // wrote their files.
    EXPECT_TRUE(exists("b.nc"));
    EXPECT_TRUE(exists("d.nc"));
}

TEST_F(ModulesTest, InstalledProgramFindsItsModulesAndWritesTheSameFiles)
{
    const std::string prefix = path("prefix");
    // Runs the build's generated install script into a fresh prefix under the fixture's directory.
    const ProcessResult install =
        ProcessRunner(CMAKE_COMMAND_PATH)
            .args({"-DCMAKE_INSTALL_PREFIX=" + prefix, "-P",
                   std::string(TRESK_BINARY_DIR) + "/batch/cmake_install.cmake"})
            .cwd(dir)
            .run();
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    ASSERT_TRUE(fs::exists(prefix + "/lib/tresk/libtresk_netcdf.so"));
    ASSERT_TRUE(fs::exists(prefix + "/lib/tresk/libtresk_xmlconfig.so"));

    // The installed program takes the installed configuration file; the
    // built one is given the same file through TRESKCONFIG.
    ProcessRunner installed(prefix + "/bin/TreskQC");
    // Removing TRESKCONFIG makes the installed program find its configuration on its own. The
    // built run below is given the same file explicitly, so the two runs can be compared.
    installed.args({"-i", dropExample(), "-n", "installed.nc", "-c", "installed.cls", "-v"})
        .cwd(dir)
        .unsetEnv("TRESKCONFIG");
    const ProcessResult a = loaderRun(installed);
    ASSERT_EQ(a.exitCode, 0) << a.err.substr(a.err.size() > 2000 ? a.err.size() - 2000 : 0);
    // The module path is reached through bin/.., so the installed program finds its modules
    // relative to its own executable.
    EXPECT_NE(loadedFiles(a).find(prefix + "/bin/../lib/tresk/libtresk_xmlconfig.so"),
              std::string::npos);
    ProcessRunner built = treskqc({"-i", dropExample(), "-n", "built.nc", "-c", "built.cls"});
    built.setEnv("TRESKCONFIG", source("config"));
    ASSERT_EQ(built.run().exitCode, 0);

    const ProcessResult dump = ncdumpHeader("installed.nc");
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("dimensions:\n\ttime = 1932 ;"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("float pres(time)"), std::string::npos) << dump.out;
    // Byte equality shows that the installed modules produce exactly what the built ones do.
    EXPECT_EQ(read("installed.nc"), read("built.nc"));
    EXPECT_EQ(read("installed.cls"), read("built.cls"));
}

TEST_F(ModulesTest, WithoutAWorkingModuleTheRunNeedingItEndsBeforeAnyOutput)
{
    struct Case {
        const char* name;
        bool withModules;
        const char* brokenModule;   // replaced by a file that is no library
        bool config;
        std::vector<std::string> args;
        int exitCode;
        std::string complaint;
    };
    const Case cases[] = {
        {"bare-h", false, nullptr, false, {"-h"}, 0, ""},
        {"bare-cls", false, nullptr, false, {"-c", "ok.cls"}, 0, ""},
        {"bare-nc", false, nullptr, false, {"-c", "x.cls", "-n", "x.nc"}, 1,
         "cannot write x.nc: the module libtresk_netcdf.so was not found (looked in "},
        {"bare-config", false, nullptr, true, {"-c", "y.cls"}, 1,
         "cannot read the configuration file ./tresk.xml: the module libtresk_xmlconfig.so "
         "was not found (looked in "},
        {"broken-nc", true, "libtresk_netcdf.so", false, {"-c", "z.cls", "-n", "z.nc"}, 1,
         "cannot write z.nc: cannot load the module "},
        {"copied", true, nullptr, true, {"-c", "w.cls", "-n", "w.nc"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = copyProgram(c.name, c.withModules);
        // The working directory is a fresh subdirectory, so "nothing was written" can be checked
        // as the directory being empty.
        const std::string work = path(std::string(c.name) + "/work");
        fs::create_directories(work);
        if (c.brokenModule) {
            // This overwrites the module copied beside the program, so the file exists but cannot
            // be loaded as a library.
            std::ofstream(path(std::string(c.name) + "/" + c.brokenModule)) << "not a library\n";
        }
        if (c.config) std::ofstream(work + "/tresk.xml") << configText({});
        std::vector<std::string> args = c.args;
        // A help run gets no input file; every other case reads the drop example.
        if (args.front() != "-h") args.insert(args.begin(), {"-i", dropExample()});
        ProcessRunner r(program);
        const ProcessResult result = r.args(args).cwd(work).unsetEnv("TRESKCONFIG").run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(result.err, "");
            if (args.front() == "-h") {
                EXPECT_NE(result.out.find("usage: TreskQC"), std::string::npos);
            }
            // Arguments with a dot and no slash are the output names, since the input path has a
            // slash. Each output must exist in the working directory.
            for (const std::string& a : args)
                if (a.find('.') != std::string::npos && a.find('/') == std::string::npos) {
                    EXPECT_TRUE(fs::exists(work + "/" + a)) << a;
                }
        } else {
            EXPECT_EQ(result.err.rfind(c.complaint, 0), 0u) << result.err;
            // The complaint must name the directory that was searched, which is the copy's own
            // directory.
            EXPECT_NE(result.err.find(program.substr(0, program.rfind('/'))), std::string::npos)
                << result.err;
            // Nothing was written.
            EXPECT_TRUE(fs::is_empty(work) ||
                        (c.config && std::distance(fs::directory_iterator(work),
                                                   fs::directory_iterator()) == 1))
                << result.err;
        }
    }
    // A copy with its modules writes what the built program writes.
    ProcessRunner built = treskqc({"-i", dropExample(), "-c", "w.cls", "-n", "w.nc"});
    built.setEnv("TRESKCONFIG", source("config"));
    ASSERT_EQ(built.run().exitCode, 0);
    EXPECT_EQ(read("copied/work/w.nc"), read("w.nc"));
    EXPECT_EQ(ProcessRunner::readAll(path("copied/work/w.cls")), read("w.cls"));
}

TEST_F(ModulesTest, AModuleWithoutItsEntryIsToldByTheEntryAndReplacesNothing)
{
    // Each module file swapped for the other (a library, so it loads, but
    // one without the entries asked for), as a mixed-up installation has
    // it.
    struct Case {
        const char* name;
        const char* module;   // the file replaced by the other module
        const char* other;
        bool config;
        std::vector<std::string> args;
        std::string complaint;
    };
    const Case cases[] = {
        {"nc-together", "libtresk_netcdf.so", "libtresk_xmlconfig.so", false,
         {"-c", "x.cls", "-n", "x.nc", "-e", "x.csv"},
         "cannot write x.nc: the module libtresk_netcdf.so has no entry treskWriteNetcdf"},
        {"nc-verbose", "libtresk_netcdf.so", "libtresk_xmlconfig.so", false,
         {"-v", "-c", "y.cls", "-n", "y.nc"},
         "cannot write y.nc: the module libtresk_netcdf.so has no entry treskWriteNetcdf"},
        {"xml", "libtresk_xmlconfig.so", "libtresk_netcdf.so", true, {"-c", "z.cls"},
         "cannot read the configuration file ./tresk.xml: the module libtresk_xmlconfig.so "
         "has no entry treskOpenXmlRegistry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = copyProgram(c.name, true);
        const fs::path bin = fs::path(program).parent_path();
        // Each module file is overwritten with the other one. It loads as a library, but it lacks
        // the entry the program looks up.
        fs::copy_file(bin / c.other, bin / c.module, fs::copy_options::overwrite_existing);
        const std::string work = path(std::string(c.name) + "/work");
        fs::create_directories(work);
        if (c.config) std::ofstream(work + "/tresk.xml") << configText({});
        // Every output is there already and must stay as it was.
        std::vector<std::string> args = {"-i", dropExample()};
        for (const std::string& a : c.args) {
            args.push_back(a);
            // Each output name is filled with "old <name>" beforehand. This catches a run that
            // writes or truncates its outputs before it finds that the module is unusable.
            if (a[0] != '-') std::ofstream(work + "/" + a) << "old " << a;
        }
        ProcessRunner r(program);
        const ProcessResult result = r.args(args).cwd(work).unsetEnv("TRESKCONFIG").run();
        EXPECT_EQ(result.exitCode, 1) << result.err;
        const std::string::size_type told = result.err.find(c.complaint);
        ASSERT_NE(told, std::string::npos) << result.err;
        // The complaint is the run's only line on standard error, and the
        // loader's own words follow it.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        EXPECT_EQ(result.err.rfind(c.complaint + ": ", 0), 0u) << result.err;
        for (const std::string& a : c.args) {
            // Even the outputs that do not need the broken module (the .cls and .csv files) keep
            // their old contents.
            if (a[0] != '-') { EXPECT_EQ(ProcessRunner::readAll(work + "/" + a), "old " + a) << a; }
        }
    }
}

}  // namespace
