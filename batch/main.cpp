// TreskQC: processes one sounding file from the command line and writes the
// requested CLASS, netCDF, CSV and message outputs.

#include <fstream>
#include <iostream>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "BatchCommandLine.h"
#include "BatchDriver.h"
#include "EnvironmentHelpers.h"

namespace {

// Standard input is read into memory (see main); more than this is refused
// rather than taken without bound. A file of a million records is a few
// hundred megabytes.
const std::size_t kMaxStandardInput = std::size_t(1) << 29;

// Reads standard input whole into text; false when it holds more than
// kMaxStandardInput bytes (text is then incomplete).
bool readStandardInput(std::string& text)
{
    static char chunk[1 << 16];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        if (text.size() + n > kMaxStandardInput) return false;
        text.append(chunk, n);
    }
    return true;
}

// An output file stream, created (or truncated) at once.
std::unique_ptr<std::ofstream> createOutput(const std::string& name)
{
    std::unique_ptr<std::ofstream> out(
        new std::ofstream(name.c_str(), std::ios::out | std::ios::trunc | std::ios::binary));
    if (!out->is_open()) out.reset();
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string inputName, csvName, className, netcdfName, wmoName, configSetName;
    bool verbose = false;
    bool csvAttributes = false;

    // Every time conversion of the run is in UTC.
    setEnvironment("TZ=GMT0");

    int exitCode = 0;
    if (!parseOptions(argc, argv, inputName, csvName, className, netcdfName, wmoName, verbose,
                      csvAttributes, configSetName, exitCode))
        return exitCode;

    // An installed program finds its default configuration files in
    // <prefix>/share/tresk beside <prefix>/bin/TreskQC.
    defaultConfigDirectory("TRESKCONFIG", {"/../share/tresk"});
    BatchDriver driver(configSetName);
    if (!driver.configOk()) return 1;

    // Outputs, in the order WMO, CLASS, netCDF, CSV; "-" is standard output.
    // A file that cannot be created ends the program before the input is read.
    std::unique_ptr<std::ofstream> wmoFile, classFile, csvFile;
    auto open = [](const std::string& name, std::unique_ptr<std::ofstream>& file,
                   std::ostream*& stream) {
        if (name == "-") {
            stream = &std::cout;
            return true;
        }
        file = createOutput(name);
        if (!file) {
            std::cerr << "cannot create " << name << std::endl;
            return false;
        }
        stream = file.get();
        return true;
    };
    std::ostream* stream = nullptr;
    if (!wmoName.empty()) {
        if (!open(wmoName, wmoFile, stream)) return 1;
        driver.setWmoOutput(stream, wmoName);
    }
    if (!className.empty()) {
        if (!open(className, classFile, stream)) return 1;
        driver.setClassOutput(className, stream);
    }
    if (!netcdfName.empty()) {
        // Written by name later; created now so that a bad path shows at once.
        if (netcdfName != "-" && !createOutput(netcdfName)) {
            std::cerr << "cannot create " << netcdfName << std::endl;
            return 1;
        }
        driver.setNetcdfOutput(netcdfName);
    }
    if (!csvName.empty()) {
        if (!open(csvName, csvFile, stream)) return 1;
        driver.setCsvOutput(csvName, stream, csvAttributes);
    }

    // Input. Standard input is read whole first: the Lofta reader reads its
    // file twice and so needs a stream it can position.
    int result = 0;
    if (inputName.empty() || inputName == "-") {
        std::string whole;
        if (!readStandardInput(whole)) {
            std::cerr << "cannot read sounding -\n"
                      << "Standard input holds more than " << kMaxStandardInput
                      << " bytes; input refused.\n";
            return 1;
        }
        std::istringstream input(std::move(whole), std::ios::in | std::ios::binary);
        result = driver.run(inputName, input, verbose);
    } else {
        std::ifstream input(inputName.c_str(), std::ios::in | std::ios::binary);
        if (!input.is_open()) {
            std::cerr << "cannot open " << inputName << std::endl;
            return 1;
        }
        result = driver.run(inputName, input, verbose);
    }
    std::cout.flush();
    return result;
}
