// TreskQC: processes one sounding file from the command line and writes the
// requested outputs of the table of outputs (OutputKinds).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchCommandLine.h"
#include "batch/BatchDriver.h"
#include "output/OutputFile.h"
#include "output/OutputKinds.h"
#include "process/SignalCleanup.h"
#include "data/EnvironmentHelpers.h"
#include "process/ProcessHeap.h"
#include "process/TaskGroup.h"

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

// A standard descriptor that the program was started without (a shell's
// >&-) is taken by /dev/null, opened so that its use fails: otherwise the
// first file opened, such as an output's temporary file, would become
// standard output or error and take in what is written there.
void takeClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lower ones are open by now: open(2) takes the lowest free.
        if (::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY) != fd) std::_Exit(1);
    }
}

// One output of the run, as named on the command line.
struct OutputSlot {
    const OutputKind* kind;  // its row; the name in messages
    std::string name;        // empty: not asked for
    std::unique_ptr<OutputFile> file;

    // One written by file name only has a file named "-" too.
    bool toStandardOutput() const { return !kind->byName && name == "-"; }
};

// The outputs with a console option, in the table's order (WMO, CLASS,
// netCDF, CSV).
using Outputs = std::vector<OutputSlot>;

// The command line's names and switches.
struct CommandLine {
    std::string inputName, configSetName;
    OutputNames outputNames;  // by id; empty: not asked for
    bool verbose = false;
    bool csvAttributes = false;
};

// The warning of a run that asks for no output: "give " and the options of
// the table of outputs, the message's first, then the data files' in their
// usage order ("-w, -e, -c or -n" for the message and three data files).
std::string nothingToWrite()
{
    std::vector<const OutputKind*> rows = OutputKinds::withOption();
    std::stable_partition(rows.begin(), rows.end(),
                          [](const OutputKind* kind) { return !kind->isDataFile(); });
    std::string text = "warning: nothing to write: give ";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k > 0) text += k + 1 == rows.size() ? " or " : ", ";
        text += std::string("-") + rows[k]->option;
    }
    return text;
}

// Refused before anything is opened for writing: an output that is the
// input file or the configuration file (by device and inode, whatever the
// names), and two outputs on one file. False after the message.
bool outputsAreDistinct(const Outputs& outputs, bool inputKnown, const struct stat& input,
                        const BatchDriver& driver)
{
    // The configuration file the run has read is an input too.
    struct stat config {};
    const bool configKnown =
        !driver.configPath().empty() && ::stat(driver.configPath().c_str(), &config) == 0;
    for (const OutputSlot& o : outputs) {
        // Also a FIFO or pipe read as the input (-i f.fifo -w f.fifo, or
        // /dev/stdin from a pipe): the output would go back into it. A
        // terminal may be both.
        if (o.file && inputKnown && o.file->isInput(input)) {
            std::cerr << "cannot write " << o.name << ": it is the input file" << std::endl;
            return false;
        }
        if (o.file && configKnown && o.file->isFile(config.st_dev, config.st_ino)) {
            std::cerr << "cannot write " << o.name << ": it is the configuration file"
                      << std::endl;
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            const OutputFile* a = outputs[i].file.get();
            const OutputFile* b = outputs[j].file.get();
            // A device such as /dev/null takes any number of outputs.
            if (a && b && !a->isSpecialFile() && a->sameFileAs(*b)) {
                std::cerr << "cannot write " << outputs[j].name << ": the "
                          << outputs[i].kind->name << " and " << outputs[j].kind->name
                          << " outputs are the same file" << std::endl;
                return false;
            }
        }
    }
    return true;
}

// An output file that is the file open as standard output (-c
// /dev/stdout > file, or the file's own name): the rename would replace
// what goes to standard output, which another output may share. On a pipe
// (-c /dev/stdout | ...) the output is written into it; then only the
// progress must go elsewhere. A terminal or /dev/null takes all. False
// after the message; isStandardOutput tells whether an output file is it.
bool standardOutputIsFree(const Outputs& outputs, bool& isStandardOutput)
{
    struct stat standardOutput {};
    const bool standardOutputKnown =
        ::fstat(1, &standardOutput) == 0 && !S_ISCHR(standardOutput.st_mode);
    isStandardOutput = false;
    for (std::size_t j = 0; j < std::size(outputs); ++j) {
        const OutputFile* b = outputs[j].file.get();
        if (!b || !standardOutputKnown || !b->isFile(standardOutput.st_dev, standardOutput.st_ino))
            continue;
        isStandardOutput = true;
        if (!S_ISREG(standardOutput.st_mode)) continue;
        for (std::size_t i = 0; i < std::size(outputs); ++i) {
            if (!outputs[i].toStandardOutput()) continue;
            const std::size_t first = std::min(i, j), second = std::max(i, j);
            std::cerr << "cannot write " << outputs[j].name << ": the "
                      << outputs[first].kind->name << " and " << outputs[second].kind->name
                      << " outputs are the same file" << std::endl;
            return false;
        }
    }
    return true;
}

// Hands the outputs to the driver, with where the progress goes and whether
// the files may be written at the same time.
void attachOutputs(BatchDriver& driver, Outputs& outputs, const CommandLine& line,
                   bool progressToError)
{
    for (OutputSlot& o : outputs) {
        if (o.name.empty()) continue;
        if (o.kind->byName)
            driver.setOutput(o.kind->id, o.name, nullptr, o.file->writerPath());
        else
            driver.setOutput(o.kind->id, o.name, o.file ? &o.file->stream() : &std::cout);
    }
    driver.setWithAttributes(line.csvAttributes);
    // Progress must not land inside an output on standard output, nor in
    // the file that an output file replaces.
    if (progressToError) driver.setProgressStream(std::cerr);
    // Files of their own (each its own temporary file) may be written at
    // the same time; standard output, a device or a FIFO is written by one
    // writer after the other.
    bool separate = true;
    for (const OutputSlot& o : outputs)
        if (o.kind->isDataFile() && !o.name.empty() && (!o.file || o.file->isSpecialFile()))
            separate = false;
    driver.setSeparateOutputFiles(separate);
}

// Reads the input and runs the driver over it; the driver's exit code, or
// 1 after the message when the input cannot be opened or read. Every
// reader reads its stream once, from start to end, and never positions it,
// so a FIFO named with -i is read as a file is. Standard input is read
// whole first, up to its bound.
int readAndRun(BatchDriver& driver, const CommandLine& line, bool fromStandardInput,
               bool inputKnown, const struct stat& input)
{
    int result = 0;
    if (fromStandardInput) {
        std::string whole;
        if (!readStandardInput(whole)) {
            std::cerr << "cannot read sounding -\n"
                      << "Standard input holds more than " << kMaxStandardInput
                      << " bytes; input refused.\n";
            return 1;
        }
        std::istringstream in(std::move(whole), std::ios::in | std::ios::binary);
        result = driver.run(line.inputName, in, line.verbose);
    } else {
        errno = 0;
        std::ifstream in;
        if (!(inputKnown && S_ISDIR(input.st_mode)))
            in.open(line.inputName.c_str(), std::ios::in | std::ios::binary);
        if (!in.is_open()) {
            const int why = (inputKnown && S_ISDIR(input.st_mode)) ? EISDIR : errno;
            std::cerr << "cannot open " << line.inputName;
            if (why != 0) std::cerr << ": " << std::strerror(why);
            std::cerr << std::endl;
            return 1;
        }
        result = driver.run(line.inputName, in, line.verbose);
    }
    std::cout.flush();
    return result;
}

// The run succeeded: every output is completed first, then all are put in
// place. 0, or 1 after the message of the first output that failed.
int putOutputsInPlace(Outputs& outputs)
{
    // Completing a file waits for the disk, so the files are completed at
    // the same time; a failure is reported for the first output in order
    // that failed, as one after another would.
    std::vector<Outcome> finished(outputs.size(), Outcome::success());
    {
        TaskGroup finishing;
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            if (!outputs[k].file) continue;
            finishing.add([&outputs, &finished, k] { finished[k] = outputs[k].file->finish(); });
        }
        finishing.run();
    }
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        if (!finished[k]) {
            std::cerr << "cannot write " << outputs[k].name << ": " << finished[k].reason()
                      << std::endl;
            return 1;
        }
    }
    // Put in place only when every output has been written whole: first
    // the devices and FIFOs (written into, they are the outputs that can
    // still fail or block), then, with the signals held so that no signal
    // ends the process half-way, the files written into and the renames.
    // The renames are made durable together: each directory synced once.
    std::set<std::string> renamedInto;
    auto syncRenames = [&renamedInto] {
        for (const std::string& directory : renamedInto) OutputFile::syncDirectory(directory);
    };
    auto stage = [](const OutputFile& file) {
        return file.isSpecialFile() ? 0 : file.writtenInto() ? 1 : 2;
    };
    for (int s = 0; s < 3; ++s) {
        if (s == 1) SignalCleanup::hold();
        for (OutputSlot& o : outputs) {
            if (!o.file || stage(*o.file) != s) continue;
            const Outcome committed = o.file->commit(false);
            if (!o.file->renamedInto().empty()) renamedInto.insert(o.file->renamedInto());
            if (!committed) {
                syncRenames();
                std::cerr << "cannot write " << o.name << ": " << committed.reason() << std::endl;
                if (s >= 1) SignalCleanup::release();
                return 1;
            }
        }
    }
    syncRenames();
    SignalCleanup::release();
    return 0;
}

}  // namespace

// The run; main() adds the handling of the exceptions that end it.
static int runTreskQC(int argc, char** argv)
{
    CommandLine line;

    takeClosedStandardDescriptors();
    // Every time conversion of the run is in UTC.
    setEnvironment("TZ=GMT0");
    // Before any temporary file exists: a run ended by a signal removes
    // them all.
    SignalCleanup::install();

    // One sounding and then the end: freed memory is kept and the heap is
    // offered for huge pages (see ProcessHeap for what that was measured to
    // save).
    ProcessHeap::prepare();

    int exitCode = 0;
    if (!parseOptions(argc, argv, line.inputName, line.outputNames, line.verbose,
                      line.csvAttributes, line.configSetName, exitCode))
        return exitCode;

    // An installed program finds its default configuration files in
    // <prefix>/share/tresk beside <prefix>/bin/TreskQC.
    defaultConfigDirectory("TRESKCONFIG", {"/../share/tresk"});
    BatchDriver driver(line.configSetName);
    if (!driver.configOk()) return 1;
    if (!driver.checkOutputsMade(line.outputNames)) return 1;
    // The sounding is still read and checked, but a run that asks for no
    // output has nothing to show for it.
    if (std::all_of(line.outputNames.begin(), line.outputNames.end(),
                    [](const std::string& name) { return name.empty(); }))
        std::cerr << nothingToWrite() << std::endl;
    // Without the netCDF output module the run ends here, before any output
    // is created. The module (which writes the file written by name) is
    // loaded while the sounding is read and checked; one that cannot be
    // loaded is reported when the file would be written, and the run then
    // replaces no file.
    for (const OutputKind& kind : OutputKinds::all()) {
        const std::string& name = line.outputNames[kind.id];
        if (!kind.byName || name.empty()) continue;
        if (const Outcome prepared = BatchDriver::prepareNetcdfModule(); !prepared) {
            std::cerr << "cannot write " << name << ": " << prepared.reason() << std::endl;
            return 1;
        }
    }

    // Outputs, in the table's order (OutputKinds); "-" is
    // standard output, which several outputs may share. Every other output
    // is written to a temporary file and put in place only when the whole
    // run has succeeded: a failed run leaves every existing file as it was.
    Outputs outputs;
    for (const OutputKind& kind : OutputKinds::all())
        if (kind.option != 0) outputs.push_back({&kind, line.outputNames[kind.id], nullptr});
    bool anyToStandardOutput = false;
    for (OutputSlot& o : outputs) {
        if (o.name.empty()) continue;
        if (o.toStandardOutput()) anyToStandardOutput = true;
        else o.file.reset(new OutputFile(o.name));
    }

    const bool fromStandardInput = line.inputName.empty() || line.inputName == "-";
    struct stat input {};
    const bool inputKnown = fromStandardInput ? ::fstat(0, &input) == 0
                                              : ::stat(line.inputName.c_str(), &input) == 0;
    if (!outputsAreDistinct(outputs, inputKnown, input, driver)) return 1;
    bool outputIsStandardOutput = false;
    if (!standardOutputIsFree(outputs, outputIsStandardOutput)) return 1;

    // Every output path must be creatable before the input is read;
    // nothing existing is truncated.
    for (OutputSlot& o : outputs) {
        if (!o.file) continue;
        if (const Outcome created = o.file->create(); !created) {
            std::cerr << "cannot create " << o.name << ": " << created.reason() << std::endl;
            return 1;
        }
    }
    attachOutputs(driver, outputs, line, anyToStandardOutput || outputIsStandardOutput);

    const int result = readAndRun(driver, line, fromStandardInput, inputKnown, input);
    if (result != 0) return result;
    return putOutputsInPlace(outputs);
}

// A run that fails on an exception (out of memory, most of all) ends like
// any failed run: its outputs' temporary files are removed as the stack
// unwinds, every existing file stays as it was, and the exit code is 1.
int main(int argc, char** argv)
{
    try {
        return runTreskQC(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "TreskQC: out of memory" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "TreskQC: " << e.what() << std::endl;
    }
    return 1;
}
