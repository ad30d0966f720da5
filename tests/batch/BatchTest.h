#pragma once

// Fixture of the tests that run the built TreskQC program: a fresh working
// directory per test (no tresk.xml, TRESKCONFIG unset unless a test sets
// it), the bundled example soundings and helpers for configuration files.

#include <gtest/gtest.h>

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
        ProcessRunner r(TRESKQC_PATH);
        r.args(std::move(args)).cwd(dir).unsetEnv("TRESKCONFIG");
        return r;
    }
    ProcessResult run(std::vector<std::string> args, const std::string& input = "") const
    {
        ProcessRunner r = treskqc(std::move(args));
        if (!input.empty()) r.inputFile(input);
        return r.run();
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
};
