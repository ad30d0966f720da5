#pragma once

// Fixture of the tests that run the built TreskQC program: a fresh working
// directory per test (no tresk.xml, TRESKCONFIG unset unless a test sets
// it), the bundled example soundings and helpers for configuration files.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "ProcessRunner.h"

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::string(TRESK_BINARY_DIR) + "/batch-tests/" + info->test_suite_name() + "." +
              info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
    }

    // Moves the test into a scratch directory that every user can reach,
    // with a copy of TreskQC and its modules there, for runs as another
    // user (ProcessRunner::asUser): the build tree may lie in a directory
    // that user cannot enter (a clone in root's home, mode 700). The test
    // directory is then <scratch>/work; both are of mode 755 and the
    // scratch directory is removed after the test.
    void useSharedCopy()
    {
        namespace fs = std::filesystem;
        std::string base = "/tmp";
        std::error_code ec;
        const fs::path tmp = fs::temp_directory_path(ec);
        if (!ec && reachableByAll(tmp)) base = tmp.string();
        std::string name = base + "/tresk-shared-XXXXXX";
        ASSERT_NE(::mkdtemp(name.data()), nullptr) << base;
        scratch = name;
        const fs::path bin = fs::path(TRESKQC_PATH).parent_path();
        fs::create_directory(scratch + "/bin");
        fs::copy_file(TRESKQC_PATH, scratch + "/bin/TreskQC");
        for (const auto& e : fs::directory_iterator(bin)) {
            const std::string file = e.path().filename().string();
            if (file.rfind("libtresk_", 0) == 0 && e.path().extension() == ".so")
                fs::copy_file(e.path(), scratch + "/bin/" + file);
        }
        program = scratch + "/bin/TreskQC";
        fs::remove_all(dir);
        dir = scratch + "/work";
        fs::create_directory(dir);
        for (const std::string& d : {scratch, scratch + "/bin", dir})
            ASSERT_EQ(::chmod(d.c_str(), 0755), 0) << d;
    }
    // Every directory from the root down to path may be entered by others.
    static bool reachableByAll(const std::filesystem::path& path)
    {
        std::filesystem::path p;
        for (const auto& part : std::filesystem::absolute(path)) {
            p /= part;
            struct stat st {};
            if (::stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        }
        return true;
    }

    static std::string source(const std::string& relative)
    {
        return std::string(TRESK_SOURCE_DIR) + "/" + relative;
    }
    static std::string dropExample() { return source("examples/dropsonde_lofta.txt"); }
    static std::string upExample() { return source("examples/upsonde_pirl.txt"); }
    static std::string realExample() { return source("examples/real/sbgl_83746_20230223_00z.csv"); }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::string read(const std::string& name) const { return ProcessRunner::readAll(path(name)); }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream out(path(name), std::ios::binary);
        out << text;
    }

    // TreskQC in the test directory, without TRESKCONFIG.
    ProcessRunner treskqc(std::vector<std::string> args) const
    {
        ProcessRunner r(program);
        r.args(std::move(args)).cwd(dir).unsetEnv("TRESKCONFIG");
        return r;
    }
    ProcessResult run(std::vector<std::string> args, const std::string& input = "") const
    {
        ProcessRunner r = treskqc(std::move(args));
        if (!input.empty()) r.inputFile(input);
        return r.run();
    }

    // A run of TreskQC on one sounding: its result, and the message and
    // (when asked for) CSV output read back when it succeeded.
    struct MessageRun {
        ProcessResult result;
        std::string message, csv;
    };
    // TreskQC on the text, written as name in the directory sub of the test
    // directory (the test directory itself when sub is empty; made when
    // missing), beside a tresk.xml of config when config is not empty;
    // asked for the message (-w name.wmo) and, with csv, the CSV output
    // (-e name.csv).
    MessageRun messageRun(const std::string& name, const std::string& text, bool csv = true,
                          const std::string& sub = "", const std::string& config = "") const
    {
        const std::string at = sub.empty() ? std::string() : sub + "/";
        if (!sub.empty()) std::filesystem::create_directories(path(sub));
        write(at + name, text);
        if (!config.empty()) write(at + "tresk.xml", config);
        std::vector<std::string> args = {"-i", name, "-w", name + ".wmo"};
        if (csv) args.insert(args.end(), {"-e", name + ".csv"});
        ProcessRunner r(program);
        r.args(std::move(args)).cwd(path(sub.empty() ? "." : sub)).unsetEnv("TRESKCONFIG");
        MessageRun out{r.run(), "", ""};
        if (out.result.exitCode == 0) {
            out.message = read(at + name + ".wmo");
            if (csv) out.csv = read(at + name + ".csv");
        }
        return out;
    }

    // TreskQC on the file `input` of the test directory, asked for -w, -c, -n
    // and -e over files that hold something already: exit 1 with exactly
    // err on standard error, nothing on standard output, and every output
    // as it was.
    void expectRefusedKeepingOutputs(const std::string& input, const std::string& err) const
    {
        const std::vector<std::string> kept = {"keep.wmo", "keep.cls", "keep.nc", "keep.csv"};
        for (const std::string& name : kept) write(name, "old " + name);
        const ProcessResult r = run({"-i", input, "-w", "keep.wmo", "-c", "keep.cls", "-n",
                                     "keep.nc", "-e", "keep.csv"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, err);
        EXPECT_EQ(r.out, "");
        for (const std::string& name : kept) EXPECT_EQ(read(name), "old " + name);
    }

    // The shipped configuration file with the current values of some
    // options replaced (numeric values as "%.6f" text or plain text).
    static std::string configText(const std::vector<std::pair<std::string, std::string>>& values)
    {
        std::string text = ProcessRunner::readAll(source("config/tresk.xml"));
        for (const auto& v : values) setCurrent(text, v.first, v.second);
        return text;
    }
    // The text with a copy of its set "Default" named newName and with the
    // given values.
    static std::string withExtraSet(const std::string& text, const std::string& newName,
                                    const std::vector<std::pair<std::string, std::string>>& values)
    {
        const std::string::size_type begin = text.find("<set name=\"Default\">");
        const std::string::size_type end = text.find("</set>", begin) + 6;
        std::string set = text.substr(begin, end - begin);
        set.replace(0, std::string("<set name=\"Default\">").size(), "<set name=\"" + newName + "\">");
        for (const auto& v : values) setCurrent(set, v.first, v.second);
        std::string result = text;
        result.insert(end, "\n  " + set);
        return result;
    }

    // Replaces the current value of the first option of that name.
    static void setCurrent(std::string& text, const std::string& name, const std::string& value)
    {
        const std::regex current("<option[^>]*name=\"" + name + "\"[^>]*>\\s*<current>");
        std::smatch m;
        if (!std::regex_search(text, m, current)) return;
        const std::string::size_type start = m.position(0) + m.length(0);
        text.replace(start, text.find('<', start) - start, value);
    }

    std::string dir;
    std::string program = TRESKQC_PATH;  // the TreskQC that treskqc() runs
    std::string scratch;                 // see useSharedCopy
};
