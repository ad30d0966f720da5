#include "batch/BatchDriver.h"

#include "batch/BatchCommandLine.h"
#include "batch/ConsoleReporter.h"
#include "config/ConfigSet.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "data/DataSeries.h"
#include "data/EnvironmentHelpers.h"
#include "data/ProgressReporter.h"
#include "data/TimeAlignedTable.h"
#include "input/SoundingFile.h"
#include "modules/ModuleEntries.h"
#include "modules/RuntimeModule.h"
#include "output/OutputKinds.h"
#include "output/WriteRequest.h"
#include "process/TaskGroup.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOMessage.h"
#include "sounding/SeriesName.h"
#include "config/OptionName.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace {

// The start of every complaint about the configuration file, and its end.
const char* const kConfigProblem = "There is a problem with the XML configuration file ";
const char* const kConfigFixIt = "It needs to be fixed before TreskQC can proceed.\n"
                                 "Sorry, but TreskQC has to exit. :-(\n";

// Data table columns.
enum Column {
    TIME = 0, PRES, TDRY, RH, WSPD, WDIR, ALT, LAT, LON, DZ, U, V, GPSALT, RAWLAT, RAWLON
};

// The series of the table, by column; column ALT is the run's altitude
// series.
const char* const kColumnSeries[BatchDriver::COLUMN_COUNT] = {
    SeriesName::QCTime, SeriesName::QCPres, SeriesName::QCTdry, SeriesName::QCRH,
    SeriesName::QCWspd, SeriesName::QCWdir, nullptr, SeriesName::QCLat,
    SeriesName::QCLon, SeriesName::QCDz, SeriesName::QCU, SeriesName::QCV, SeriesName::RawGpsAlt,
    SeriesName::RawLat, SeriesName::RawLon,
};

// The netCDF output and the XML configuration parser are modules of their
// own, loaded only by a run that needs them (see RuntimeModule).
RuntimeModule& netcdfModule()
{
    static RuntimeModule module(kNetcdfModule);
    return module;
}

RuntimeModule& xmlConfigModule()
{
    static RuntimeModule module(kXmlConfigModule);
    return module;
}

WriterAttributes attributesOf(const ProcessingRun* run)
{
    WriterAttributes list = run->descriptionList();
    const WriterAttributes options = run->optionList();
    list.insert(list.end(), options.begin(), options.end());
    return list;
}

}  // namespace

BatchDriver::BatchDriver(const std::string& configSetName, std::ostream& err)
    : configSetName_(configSetName), err_(err)
{
    std::string path;
    // A file that is there but cannot be read is refused with the reason
    // (below), never passed over for another file or the defaults.
    if (findPresentConfigFile(path, "tresk.xml")) {
        configPath_ = path;
        const OutcomeOf<OpenXmlRegistryEntry> open =
            xmlConfigModule().entry<OpenXmlRegistryEntry>(kOpenXmlRegistryEntry);
        if (!open) {
            err_ << "cannot read the configuration file " << path << ": " << open.reason()
                 << '\n';
            err_.flush();
            registry_ = new Registry();
            configOk_ = false;
        } else {
            registry_ = open.value()(path, configSetName_);
        }
        const Outcome loaded = configOk_ ? registry_->loadOutcome() : Outcome::success();
        if (!loaded) {
            const std::string& problem = loaded.reason();
            err_ << kConfigProblem << path << (problem.empty() ? "" : ": " + problem) << '\n'
                 << kConfigFixIt
                 << "(Hint - try opening the XML file in a web browser.)\n"
                 << "(Another hint - make sure that the specified config set name really exists.)\n";
            err_.flush();
            configOk_ = false;
        }
    } else {
        registry_ = new Registry();
        warnConfigNotFound();
        // The built-in defaults form one set; any other forced name is as
        // unknown as a set missing from a file.
        if (!configSetName_.empty()) {
            bool known = false;
            for (const std::string& name : registry_->setNames())
                if (name == configSetName_) known = true;
            if (!known) {
                err_ << "cannot use configuration set " << configSetName_
                     << ": no configuration file tresk.xml was found (current directory, "
                        "then the directory named by TRESKCONFIG)\n";
                err_.flush();
                configOk_ = false;
            }
        }
    }
    // What the reading of the file passed over or settled on its own is
    // told before anything is refused for it.
    if (configOk_ && !configPath_.empty()) {
        if (const OutcomeOf<XmlRegistryNotesEntry> notes =
                xmlConfigModule().entry<XmlRegistryNotesEntry>(kXmlRegistryNotesEntry))
            for (const std::string& note : notes.value()(registry_))
                err_ << "warning: " << note << '\n';
        err_.flush();
    }
    config_ = new StandardConfigSet(registry_);
    // A value outside its option's range, or one that is not a number, is
    // never used: the run is refused.
    const std::vector<std::string> refused = configOk_ ? config_->refusalTexts()
                                                       : std::vector<std::string>();
    if (!refused.empty()) {
        for (const std::string& text : refused)
            err_ << kConfigProblem << configPath_ << ": in the set " << registry_->activeSetName()
                 << ", " << text << '\n';
        err_ << kConfigFixIt;
        err_.flush();
        configOk_ = false;
    }
    if (configOk_) warnUnknownOptions();
}

void BatchDriver::warnConfigNotFound()
{
    // Unset, the defaults are what was asked for (an installed program's
    // own directory is set only when it holds the file).
    const char* const variable = std::getenv("TRESKCONFIG");
    if (!variable) return;
    const std::string dir = variable;
    err_ << "warning: ";
    struct stat st {};
    if (dir.empty())
        err_ << "TRESKCONFIG is empty and ./tresk.xml is not there";
    else if (::stat(dir.c_str(), &st) != 0)
        err_ << "TRESKCONFIG names " << dir
             << ", which does not exist, and ./tresk.xml is not there";
    else if (!S_ISDIR(st.st_mode))
        err_ << "TRESKCONFIG names " << dir
             << ", which is not a directory, and ./tresk.xml is not there";
    else
        err_ << "neither ./tresk.xml nor " << dir << "/tresk.xml (TRESKCONFIG) is there";
    err_ << "; the built-in defaults are used\n";
    err_.flush();
}

void BatchDriver::warnUnknownOptions()
{
    // An option of the active set that no part of either program reads is
    // most likely a misspelt one: its value would be passed over unseen.
    const std::string set = registry_->activeSetName();
    for (const std::string& name : registry_->optionNames()) {
        if (StandardConfigSet::isKnownName(name)) continue;
        const std::string nearest = StandardConfigSet::nearestKnownName(name);
        err_ << "warning: " << configPath_ << ", set " << set << ": no option " << name
             << (nearest.empty() ? "" : " (" + nearest + "?)") << "; it is ignored\n";
    }
    err_.flush();
}

bool BatchDriver::checkOutputsMade(const OutputNames& names)
{
    // The gates of the processing run: without QC there are no QC series,
    // so no data table and no levels; the message needs the levels.
    auto off = [this](const char* name) {
        double v = 1.0;
        return config_ && config_->getNumeric(name, v) && v == 0.0;
    };
    const std::string where =
        configPath_.empty() ? std::string("the built-in defaults") : configPath_;
    const char* dataGate = off(OptionName::DoQC) ? OptionName::DoQC : nullptr;
    const char* messageGate = dataGate            ? dataGate
                              : off(OptionName::DoLevels) ? OptionName::DoLevels
                              : off(OptionName::DoWMO)    ? OptionName::DoWMO
                                                : nullptr;
    bool made = true;
    for (const OutputKind& kind : OutputKinds::all()) {
        const char* gate = kind.isDataFile() ? dataGate : messageGate;
        if (kind.option == 0 || names[kind.id].empty() || !gate) continue;
        err_ << '-' << kind.option << ": the "
             << (kind.isDataFile() ? kind.name + std::string(" file") : std::string("message"))
             << " is not made: " << gate << " is 0 in " << where << '\n';
        made = false;
    }
    err_.flush();
    return made;
}

BatchDriver::~BatchDriver()
{
    delete table_;
    delete config_;
    delete registry_;
}

void BatchDriver::setOutput(OutputKind::Id id, const std::string& name, std::ostream* stream,
                            const std::string& path)
{
    Output& o = outputs_[id];
    o.name = name;
    o.stream = stream;
    o.path = path.empty() ? name : path;
    o.enabled = true;
}

void BatchDriver::setWmoOutput(std::ostream* stream, const std::string& name)
{
    setOutput(OutputKind::WMO, name, stream);
}

void BatchDriver::setClassOutput(const std::string& name, std::ostream* stream)
{
    setOutput(OutputKind::CLASS, name, stream);
}

void BatchDriver::setNetcdfOutput(const std::string& name, const std::string& path)
{
    setOutput(OutputKind::NETCDF, name, nullptr, path);
}

void BatchDriver::setCsvOutput(const std::string& name, std::ostream* stream, bool withAttributes)
{
    setOutput(OutputKind::CSV, name, stream);
    setWithAttributes(withAttributes);
}

const double* BatchDriver::column(int c) const
{
    return (c >= 0 && c < COLUMN_COUNT) ? columns_[c] : nullptr;
}

void BatchDriver::reportWriteFailure(const std::string& name, const std::string& why)
{
    err_ << "cannot write " << name;
    if (!why.empty()) err_ << ": " << why;
    err_ << '\n';
    err_.flush();
}

int BatchDriver::run(const std::string& inputName, std::istream& input, bool verbose)
{
    // The reporter and the run are released on every way out.
    std::unique_ptr<ProgressReporter> reporter;
    if (verbose) reporter.reset(new ConsoleReporter(*progress_));
    else reporter.reset(new ProgressReporter());

    // What the options come from, before anything else is told.
    reporter->status("Configuration: " +
                     (configPath_.empty() ? std::string("the built-in defaults") : configPath_) +
                     ", set " + registry_->activeSetName());
    if (!configSetName_.empty())
        reporter->status("Active configuration set name forced to " + configSetName_ + "\r\n");

    std::unique_ptr<ProcessingRun> run(
        new ProcessingRun(config_, treskQCProgramTitle, &SoundingFile::open));
    run->setReporter(reporter.get());

    const Outcome loaded = run->load(inputName, input);
    if (!loaded) {
        err_ << "cannot read sounding " << (inputName.empty() ? std::string("-") : inputName)
             << '\n';
        const std::string& why = loaded.reason();
        if (!why.empty()) {
            err_ << why;
            if (why.back() != '\n') err_ << '\n';
        }
        err_.flush();
        return 1;
    }

    run->doQC();
    // Data the run left out are told beside the outputs.
    for (const std::string& w : run->qcWarnings()) err_ << "warning: " << w << '\n';
    err_.flush();

    bool allWritten = true;
    bool levelsMade = false;
    bool anyDataFile = false;
    for (const OutputKind& kind : OutputKinds::all())
        if (kind.isDataFile() && outputs_[kind.id].enabled) anyDataFile = true;
    const bool wmoEnabled = outputs_[OutputKind::WMO].enabled;
    if (anyDataFile) {
        buildDataTable(run.get());
        if (separateFiles_ && !verbose) {
            // The levels and the message are made while the files are
            // written: they read the QC series, the writers only the table
            // and copies made before. Up to TaskGroup::kMostPointsTogether
            // rows: the levels' working memory then adds to the table's.
            std::function<void()> levelsAndMessage;
            if (wmoEnabled && rowCount_ <= TaskGroup::kMostPointsTogether) {
                levelsAndMessage = [&run] {
                    run->doLevels();
                    run->doWMO();
                };
                levelsMade = true;
            }
            if (!saveFilesTogether(run.get(), levelsAndMessage)) allWritten = false;
        } else {
            for (const OutputKind& kind : OutputKinds::all())
                if (kind.isDataFile() && outputs_[kind.id].enabled &&
                    !saveOutput(kind.id, config_, run.get(), reporter.get()))
                    allWritten = false;
        }
        // No later step reads the table: its rows go before the levels are made.
        releaseDataTable();
    }
    if (wmoEnabled) {
        if (!levelsMade) {
            run->doLevels();
            run->doWMO();
        }
        if (!saveWmo(config_, run.get(), reporter.get())) allWritten = false;
    }
    // The run goes before the reporter it holds.
    run.reset();
    reporter.reset();
    return allWritten ? 0 : 1;
}

void BatchDriver::buildDataTable(ProcessingRun* run)
{
    releaseDataTable();
    table_ = new TimeAlignedTable();
    if (!run || !run->hasData()) return;

    const DataSeries none;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const DataSeries* s = (c == ALT) ? run->altitudeSeries() : run->series(kColumnSeries[c]);
        table_->addSeries(s ? *s : none);
    }
    table_->build();
    rowCount_ = table_->rowCount();
    for (int c = 0; c < COLUMN_COUNT; ++c) columns_[c] = table_->column(c);
    firstRowFlagged_ = table_->firstRowFlagged();
}

void BatchDriver::releaseDataTable()
{
    delete table_;
    table_ = nullptr;
    rowCount_ = 0;
    firstRowFlagged_ = false;
    for (const double*& c : columns_) c = nullptr;
}

bool BatchDriver::writable(const OutputKind& kind) const
{
    const Output& o = outputs_[kind.id];
    return (kind.byName || o.stream) && (!kind.needsRows || rowCount_ >= 1);
}

bool BatchDriver::saveOutput(OutputKind::Id id, ConfigSet* /*config*/, ProcessingRun* run,
                             ProgressReporter* reporter)
{
    const OutputKind& kind = OutputKinds::of(id);
    if (!run || !run->hasData() || !kind.isDataFile() || !writable(kind)) return true;
    if (reporter) reporter->status(kind.savingStatus);
    Outcome written = Outcome::success();
    if (kind.byName) {
        const OutcomeOf<WriteNetcdfEntry> write = netcdfWriteEntry();
        written = write ? writeByName(write.value(), id, run->launchHeader(), attributesOf(run))
                        : write.outcome();
    } else {
        written = writeToStream(id, run->launchHeader(), attributesOf(run));
    }
    if (!written) {
        reportWriteFailure(outputs_[id].name, written.reason());
        return false;
    }
    return true;
}

bool BatchDriver::saveClass(ConfigSet* config, ProcessingRun* run, ProgressReporter* reporter)
{
    return saveOutput(OutputKind::CLASS, config, run, reporter);
}

bool BatchDriver::saveNetcdf(ConfigSet* config, ProcessingRun* run, ProgressReporter* reporter)
{
    return saveOutput(OutputKind::NETCDF, config, run, reporter);
}

bool BatchDriver::saveCsv(ConfigSet* config, ProcessingRun* run, ProgressReporter* reporter)
{
    return saveOutput(OutputKind::CSV, config, run, reporter);
}

WriteRequest BatchDriver::writeRequest(OutputKind::Id id, const SoundingHeader& header,
                                       const WriterAttributes& attributes) const
{
    WriteRequest r;
    r.fileName = outputs_[id].name;
    r.rowCount = rowCount_;
    r.header = &header;
    r.attributes = &attributes;
    r.withAttributes = withAttributes_;
    r.skipFirstRow = firstRowFlagged_;
    setColumns(r);
    return r;
}

void BatchDriver::setColumns(WriterColumns& r) const
{
    r.setColumns(columns_[TIME], columns_[PRES], columns_[TDRY], columns_[RH], columns_[WSPD],
                 columns_[WDIR], columns_[U], columns_[V], columns_[LAT], columns_[LON],
                 columns_[ALT], columns_[GPSALT], columns_[DZ]);
}

Outcome BatchDriver::writeToStream(OutputKind::Id id, const SoundingHeader& header,
                                   const WriterAttributes& attributes) const
{
    return OutputKinds::of(id).write(writeRequest(id, header, attributes), *outputs_[id].stream);
}

Outcome BatchDriver::writeByName(WriteNetcdfEntry write, OutputKind::Id id,
                                 const SoundingHeader& header,
                                 const WriterAttributes& attributes) const
{
    NetcdfRequest request;
    request.fileName = outputs_[id].path;
    request.shownName = outputs_[id].name;
    request.rowCount = rowCount_;
    request.header = header;
    request.attributes = attributes;
    setColumns(request);
    return write(request);
}

Outcome BatchDriver::prepareNetcdfModule()
{
    if (Outcome found = netcdfModule().locate(); !found) return found;
    netcdfModule().loadInBackground();
    return Outcome::success();
}

OutcomeOf<WriteNetcdfEntry> BatchDriver::netcdfWriteEntry()
{
    return netcdfModule().entry<WriteNetcdfEntry>(kWriteNetcdfEntry);
}

bool BatchDriver::saveFilesTogether(ProcessingRun* run, const std::function<void()>& alongside)
{
    if (!run || !run->hasData()) {
        if (alongside) alongside();
        return true;
    }
    // Everything the writers read is made here and stays unchanged while
    // they run: the table's columns, the header, the attributes. Each
    // writer has its own file; nothing else is shared.
    const SoundingHeader header = run->launchHeader();
    const WriterAttributes attributes = attributesOf(run);

    struct Job {
        const OutputKind* kind;
        Outcome done = Outcome::success();
        std::exception_ptr error;
    };
    // The data files to write, in the table's order.
    std::vector<Job> jobs;
    WriteNetcdfEntry write = nullptr;
    for (const OutputKind& kind : OutputKinds::all()) {
        if (!kind.isDataFile() || !outputs_[kind.id].enabled || !writable(kind)) continue;
        Job job{&kind, Outcome::success(), nullptr};
        if (kind.byName) {
            // The netCDF library starts here, with nothing else running: it
            // cannot survive a failed allocation while it starts, and beside
            // the other writers one may fail. Without the memory it needs,
            // the run ends as out of memory (std::bad_alloc) before any
            // writer.
            const OutcomeOf<WriteNetcdfEntry> entry = netcdfWriteEntry();
            write = entry.value();
            job.done = entry.outcome();
            if (entry) {
                const OutcomeOf<StartNetcdfLibraryEntry> start =
                    netcdfModule().entry<StartNetcdfLibraryEntry>(kStartNetcdfLibraryEntry);
                job.done = start ? start.value()() : start.outcome();
            }
        }
        jobs.push_back(std::move(job));
    }

    auto work = [&](Job& job) {
        try {
            job.done = job.kind->byName ? writeByName(write, job.kind->id, header, attributes)
                                        : writeToStream(job.kind->id, header, attributes);
        } catch (...) {
            job.error = std::current_exception();
        }
    };
    // Each writer on a thread of its own, the work alongside (or else the
    // first writer) on this one; a writer's failure is kept in its job.
    TaskGroup group;
    if (alongside) group.add(alongside);
    for (Job& job : jobs)
        if (job.done) group.add([&work, &job] { work(job); });
    group.run();

    // Reported in the order of the outputs, as one after another would.
    bool all = true;
    for (const Job& job : jobs) {
        if (job.error) std::rethrow_exception(job.error);
        if (!job.done) {
            reportWriteFailure(outputs_[job.kind->id].name, job.done.reason());
            all = false;
        }
    }
    return all;
}

bool BatchDriver::saveWmo(ConfigSet* config, ProcessingRun* run, ProgressReporter* reporter)
{
    if (!run || !run->hasData()) return true;
    if (reporter) reporter->status(OutputKinds::of(OutputKind::WMO).savingStatus);
    const Output& o = outputs_[OutputKind::WMO];
    if (!o.stream || o.stream->fail()) return true;
    const WMOMessage* message = run->wmoMessage();
    if (!message) return true;
    bool appendNNNN = false;
    if (config) config->getBool(OptionName::TempAppendNNNN, appendNNNN);
    errno = 0;
    message->write(*o.stream, appendNNNN);
    o.stream->flush();
    if (o.stream->fail()) {
        // The system's reason of the write that failed, such as "File too
        // large" beyond the file size limit.
        reportWriteFailure(o.name, errno != 0 ? std::strerror(errno) : "");
        return false;
    }
    return true;
}
