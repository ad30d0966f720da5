/*
 * Runs the built batch program through the shell on three fixture files, one CSV, one CLASS and
 * one Vorne sounding, and checks each coded message has a part A and a 31313 group. It also checks
 * the CSV output holds at least the expected number of "Data," rows. slurp reads a whole file as
 * text, and countLines counts the lines that start with a prefix.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#ifdef TRESKQC_PATH

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int countLines(const std::string& text, const std::string& prefix)
{
    int n = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

} // namespace

// The batch program reads each input kind and codes a message from it.
TEST(TreskQCEndToEnd, ProcessesCsvClassAndVorneFiles)
{
    // Each fixture name is paired with the least number of "Data," lines its CSV output must hold.
    const std::pair<const char*, int> inputs[] = {
        {"csv_sounding.csv", 3}, {"class_sounding.cls", 3}, {"vorne_sounding.txt", 3}};
    for (const auto& input : inputs) {
        const std::string in = std::string(TRESK_SOURCE_DIR) + "/tests/fixtures/input/" + input.first;
        const std::string base = std::string(TRESK_BINARY_DIR) + "/roundtrip_" + input.first;
        // Old outputs are removed first, so a run that writes nothing cannot pass on files left by
        // an earlier run.
        std::remove((base + ".wmo").c_str());
        std::remove((base + ".csv").c_str());
        // Every path is quoted so spaces in the build or source directory survive the shell, and
        // all program output is discarded.
        const std::string cmd = std::string("\"") + TRESKQC_PATH + "\" -i \"" + in + "\" -w \"" +
                                base + ".wmo\" -e \"" + base + ".csv\" > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        const std::string wmo = slurp(base + ".wmo");
        EXPECT_NE(wmo.find("AA "), std::string::npos) << input.first << "\n" << wmo;
        EXPECT_NE(wmo.find("31313"), std::string::npos) << input.first << "\n" << wmo;
        // Every record of the file reaches the CSV output.
        EXPECT_GE(countLines(slurp(base + ".csv"), "Data,"), input.second) << input.first;
    }
}

#endif
