#pragma once

#include <functional>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>

#include "batch/BatchCommandLine.h"
#include "data/Outcome.h"
#include "data/OutcomeOf.h"
#include "modules/ModuleEntries.h"
#include "output/OutputKind.h"

class ConfigSet;
class ProcessingRun;
class ProgressReporter;
class Registry;
class StandardConfigSet;
class TimeAlignedTable;
struct WriteRequest;

// The console program's processing of one sounding: loads the processing
// options (tresk.xml in the current directory, then in the directory named
// by TRESKCONFIG; the built-in defaults when neither has it; one that is
// there but cannot be read is refused), runs the
// sounding through load and QC, writes the data files (the outputs of the
// table of outputs, OutputKinds, each through its row) from one
// time-aligned table of the QC series, and, when a message output is asked
// for, computes the levels and writes the coded message.
//
// Output streams are not owned; they must outlive the driver's run. Error
// messages go to the error stream given at construction.
class BatchDriver {
public:
    // Number of columns of the data table (see buildDataTable).
    static constexpr int COLUMN_COUNT = 15;

    // Loads the configuration. When a configuration file is found but
    // cannot be used (or has no set of the forced name), the five lines of
    // the configuration complaint, the first naming the file and the
    // reason, are written to err and configOk() is false: the program must
    // end with exit code 1. A file holding a value outside its option's
    // range, or a text that is not a number for a numeric option, is refused
    // the same way, one line per such value naming the file, the set, the
    // option, and the value and the range (or the text). Without a file, a
    // forced set other than the built-in one is refused the same way, with
    // a line of its own. Warnings that change nothing of the run, each a
    // line after "warning: ": an option of the active set that neither
    // program reads (with the known name nearest to it), and, with
    // TRESKCONFIG set, a configuration file found in neither place.
    explicit BatchDriver(const std::string& configSetName, std::ostream& err = std::cerr);
    virtual ~BatchDriver();
    BatchDriver(const BatchDriver&) = delete;
    BatchDriver& operator=(const BatchDriver&) = delete;

    bool configOk() const { return configOk_; }
    // Whether the configuration lets every asked-for output (a name in
    // names) have content: with "DoQC" 0 no output has any, with "DoLevels"
    // or "DoWMO" 0 the message has none. Each output that would be empty is
    // told on the error stream, in the table's order ("-w: the message is
    // not made: DoWMO is 0 in FILE", "-c: the CLASS file is not made: ...");
    // false when there is one, and the program must then end with exit
    // code 1 before it opens anything.
    bool checkOutputsMade(const OutputNames& names);
    // Where the verbose mode's progress goes (standard output unless set;
    // not owned).
    void setProgressStream(std::ostream& out) { progress_ = &out; }
    // The configuration file used; empty when the built-in defaults are.
    const std::string& configPath() const { return configPath_; }

    // Records the output of the row id and enables it. name is used in
    // messages only ("-" for standard output). The message and a data file
    // written to a stream go to stream; a file written by name (the netCDF
    // file) to path, or name when path is empty.
    void setOutput(OutputKind::Id id, const std::string& name, std::ostream* stream,
                   const std::string& path = "");
    // Whether the data files that can carry them (the CSV file) get the
    // attribute lines. Off unless set.
    void setWithAttributes(bool withAttributes) { withAttributes_ = withAttributes; }
    // Each records its output and enables it, as setOutput does.
    void setWmoOutput(std::ostream* stream, const std::string& name = "-");
    void setClassOutput(const std::string& name, std::ostream* stream);
    void setNetcdfOutput(const std::string& name, const std::string& path = "");
    // The netCDF writer of the netCDF output module, loading the module on
    // first use; a failure that says why when it cannot be had.
    static OutcomeOf<WriteNetcdfEntry> netcdfWriteEntry();
    // Finds the netCDF output module and starts loading it in the
    // background (the run's reading and QC go on meanwhile); a failure with
    // the reason when there is no module file. A module that is there but
    // cannot be loaded is reported when the file is written.
    static Outcome prepareNetcdfModule();
    // Also sets whether the CSV file gets the attribute lines.
    void setCsvOutput(const std::string& name, std::ostream* stream, bool withAttributes);
    // The data files go to files of their own (none to standard output, a
    // device or a FIFO, none shared): a run that is not verbose then writes
    // them at the same time, each on a thread of its own. What is written
    // and what is reported, in which order, is the same as one after
    // another. Off unless set.
    void setSeparateOutputFiles(bool separate) { separateFiles_ = separate; }

    // Processes the sounding and writes the enabled outputs. Returns the
    // exit code: 0 when all went well; 1 when the sounding could not be
    // read ("cannot read sounding " + name and the reader's error text on
    // the error stream; nothing is written) or an output could not be
    // written whole ("cannot write " + name). What the QC run left out of
    // the data (ProcessingRun::qcWarnings) goes to the error stream, one
    // line each after "warning: ", and changes nothing of the outcome.
    int run(const std::string& inputName, std::istream& input, bool verbose);

    // Replaces the data table by one of the fifteen series of the run
    // (empty when the run has no QC series).
    void buildDataTable(ProcessingRun* run);
    // The saves; each does nothing when the run has no QC series and
    // returns false only when its output was not written whole. saveOutput
    // saves the data file of the row id: its progress line, then its
    // writer (OutputKind::write, or the netCDF module for the file written
    // by name); nothing without its stream, or, for a row that needs rows,
    // without rows. The other three data-file saves are saveOutput's.
    bool saveOutput(OutputKind::Id id, ConfigSet* config, ProcessingRun* run,
                    ProgressReporter* reporter);
    bool saveClass(ConfigSet* config, ProcessingRun* run, ProgressReporter* reporter);
    bool saveNetcdf(ConfigSet* config, ProcessingRun* run, ProgressReporter* reporter);
    bool saveCsv(ConfigSet* config, ProcessingRun* run, ProgressReporter* reporter);
    bool saveWmo(ConfigSet* config, ProcessingRun* run, ProgressReporter* reporter);

    int rowCount() const { return rowCount_; }
    // The table's first row holds a flagged launch or surface point (the
    // CSV file then leaves it out).
    bool firstRowFlagged() const { return firstRowFlagged_; }
    // Column c of the data table (rowCount() values, -999 missing); null
    // when there are no rows. run() releases the table once the outputs
    // that read it are written.
    const double* column(int c) const;

private:
    // Without a configuration file while TRESKCONFIG is set: a warning on
    // the error stream that says where the file was looked for and that the
    // built-in defaults are used. Unset, nothing is said.
    void warnConfigNotFound();
    // A warning on the error stream for each option of the active set that
    // neither program reads, with the known name nearest to it.
    void warnUnknownOptions();
    // Drops the data table (no rows, no columns afterwards).
    void releaseDataTable();
    void reportWriteFailure(const std::string& name, const std::string& why);
    // The data files at the same time (see setSeparateOutputFiles), each on
    // a thread of its own; alongside, when given, runs on this thread
    // meanwhile (it must not touch the table or the outputs).
    bool saveFilesTogether(ProcessingRun* run, const std::function<void()>& alongside = {});
    // The request of the data file of the row id from the table's columns.
    WriteRequest writeRequest(OutputKind::Id id, const SoundingHeader& header,
                              const WriterAttributes& attributes) const;
    // Sets r's columns from the table's columns.
    void setColumns(WriterColumns& r) const;
    // The writers themselves: the data file of the row id to its stream
    // with the row's writer, and the file written by name (the netCDF file)
    // with the module's writer write.
    Outcome writeToStream(OutputKind::Id id, const SoundingHeader& header,
                          const WriterAttributes& attributes) const;
    Outcome writeByName(WriteNetcdfEntry write, OutputKind::Id id, const SoundingHeader& header,
                        const WriterAttributes& attributes) const;
    // Whether the data file of the row can be written: it has its stream
    // (or is written by name), and the table has rows when it needs them.
    bool writable(const OutputKind& kind) const;

    // One output as the command line asked for it.
    struct Output {
        bool enabled = false;
        std::string name;                 // in messages; "-" for standard output
        std::ostream* stream = nullptr;   // not owned; none for a file written by name
        std::string path;                 // of a file written by name
    };

    StandardConfigSet* config_ = nullptr;     // owned
    Registry* registry_ = nullptr;            // owned
    Output outputs_[OutputKind::COUNT];       // by id
    bool withAttributes_ = false;
    TimeAlignedTable* table_ = nullptr;       // owned
    int rowCount_ = 0;
    const double* columns_[COLUMN_COUNT] = {};
    bool firstRowFlagged_ = false;
    std::string configSetName_;

    std::ostream& err_;
    std::ostream* progress_ = &std::cout;
    bool configOk_ = true;
    std::string configPath_;
    bool separateFiles_ = false;
};
