#include "doc/CLoftaEdDoc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sstream>

#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "data/EnvironmentHelpers.h"
#include "dialogs/AdvConfigPageOptions.h"
#include "dialogs/AdvConfigPageQC.h"
#include "dialogs/ConfigFileRegistry.h"
#include "dialogs/ConfigSave.h"
#include "dialogs/PropertySheet.h"
#include "doc/BoxPrompts.h"
#include "dialogs/SharedConfigFile.h"
#include "doc/DocChanges.h"
#include "doc/ConfigExit.h"
#include "doc/MonthNames.h"
#include "doc/ProgramVersion.h"
#include "doc/RegularFileText.h"
#include "doc/StatusBarReporter.h"
#include "doc/ViewCommands.h"
#include "export/OpenSoundingFiles.h"
#include "input/SoundingFile.h"
#include "levels/Level.h"
#include "levels/Levels.h"
#include "run/ProcessingRun.h"
#include "config/OptionName.h"

namespace {

bool haveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The wait cursor for the lifetime of the object (nothing without a GUI
// application).
class WaitCursor {
public:
    WaitCursor() : on_(haveGuiApplication())
    {
        if (on_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (on_) QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool on_;
};

// The directory part of a path: everything before the last "/" (or "\\");
// the whole path when it has neither.
std::string directoryPart(const std::string& path)
{
    const std::string::size_type cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(0, cut);
}

// The file name of a path: everything after the last "/" (or "\\").
std::string fileNamePart(const std::string& path)
{
    const std::string::size_type cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// "2 hand edits (groups deleted, inserted or modified on the WMO page)".
std::string handEditsText(int n)
{
    if (n == 1) return "1 hand edit (a group deleted, inserted or modified on the WMO page)";
    return std::to_string(n) +
           " hand edits (groups deleted, inserted or modified on the WMO page)";
}

}  // namespace

CLoftaEdDoc::CLoftaEdDoc(DocPrompts* prompts) : changes_(std::make_unique<DocChanges>())
{
    if (!prompts) ownPrompts_ = std::make_unique<BoxPrompts>();
    prompts_ = prompts ? prompts : ownPrompts_.get();
    std::string configPath;
    if (!findConfigFile(configPath, "tresk.xml")) {
        configFailure_ = unreachableConfigText(configPath);
        return;
    }
    configPath_ = configPath;
    registry_ = std::make_unique<ConfigFileRegistry>(configPath, "");
    if (const Outcome loaded = registry_->loadOutcome(); !loaded) {
        configFailure_ = badConfigText(configPath, false, loaded.reason());
        registry_.reset();
        return;
    }
    stamp_ = std::time(nullptr) + 120;
    options_ = std::make_unique<StandardConfigSet>(registry_.get());
    sharedFile_ = std::make_unique<SharedConfigFile>(*registry_, *options_);
    // Values outside their options' ranges, and texts that are not numbers,
    // are not used: the user is told which, and the options hold their
    // built-in defaults (the file keeps the values until a full save).
    const std::vector<std::string> refused = options_->refusalTexts();
    if (!refused.empty()) prompts_->tell(refusedConfigText(configPath_, refused));
}

CLoftaEdDoc::~CLoftaEdDoc()
{
    // A document whose window did not ask (none was shown) asks now.
    askToSaveOptions();
    OpenSoundingFiles::remove(path_);
    run_.reset();
    reporter_.reset();
    sharedFile_.reset();
    options_.reset();
    registry_.reset();
}

bool CLoftaEdDoc::askToSaveOptions(bool cancellable)
{
    if (optionsQuestionAsked_ || !options_) return true;
    const std::string name = options_->activeSetName();
    // Several soundings may be open: the question says which one it is about.
    const std::string sounding =
        path_.empty() ? std::string() : "\n\nSounding: " + fileNamePart(path_);
    bool saveAll = false;
    if (options_->anyChanged()) {
        const int answer = prompts_->ask(
            "QC processing options were changed. Do you want to save them as the current "
            "processing options for the '" +
                name + "' configuration set?" + sounding,
            cancellable);
        if (answer == DocPrompts::Cancel) return false;
        saveAll = answer == DocPrompts::Yes;
    }
    if (saveAll) {
        prompts_->whileShowing("The configuration '" + name + "' is being saved...",
                               [this] { sharedFile_->save(false); });
    } else if (registry_->lastSaveFailed()) {
        // Settings an earlier save could not write (the Comm page's choices,
        // the stored directories): the file is tried once more.
        sharedFile_->save(true);
    }
    ConfigSave::noteResult(*options_);
    const std::string failure = ConfigSave::failureText(*options_);
    if (!failure.empty()) {
        if (!cancellable) {
            prompts_->tell(failure);
        } else {
            // No or Cancel keeps the window, and asks again at the next close.
            if (prompts_->askNoByDefault(
                    failure + "\nDo you want to close without the settings?" + sounding, true) !=
                DocPrompts::Yes)
                return false;
        }
    }
    optionsQuestionAsked_ = true;
    return true;
}

bool CLoftaEdDoc::mayDropHandEdits(const std::string& action)
{
    const int edits = view_ ? view_->handEdits() : 0;
    if (edits <= 0) return true;
    return prompts_->askNoByDefault(action + " codes the WMO message again, and its " +
                                        handEditsText(edits) + (edits == 1 ? " is" : " are") +
                                        " lost.\nDo you want to go on?",
                                    true) == DocPrompts::Yes;
}

bool CLoftaEdDoc::mayDropHandEdits(const std::string& action, const std::string& lines, int edits)
{
    if (edits <= 0) return true;
    return prompts_->askNoByDefault(action + " writes " + lines +
                                        " of the WMO message again, and " + handEditsText(edits) +
                                        (edits == 1 ? " there is" : " there are") +
                                        " lost.\nNo keeps the message as it is."
                                        "\nDo you want to go on?",
                                    true) == DocPrompts::Yes;
}

bool CLoftaEdDoc::mayRecompute()
{
    const int edits = view_ ? view_->handEdits() : 0;
    int off = 0;
    if (const Levels* all = levels())
        for (const Level& level : all->levels())
            if (level.isFlagged()) ++off;
    if (off == 0) return mayDropHandEdits("Recomputing the sounding");
    const std::string levelsText =
        off == 1 ? "the level switched off on the Levels page is switched on again"
                 : "the " + std::to_string(off) +
                       " levels switched off on the Levels page are switched on again";
    std::string question = "Recomputing the sounding makes the levels anew: " + levelsText;
    if (edits > 0)
        question += ", and it codes the WMO message again: its " + handEditsText(edits) +
                    (edits == 1 ? " is" : " are") + " lost";
    return prompts_->askNoByDefault(question + ".\nDo you want to go on?", true) ==
           DocPrompts::Yes;
}

bool CLoftaEdDoc::askToSaveHandEdits()
{
    const int edits = view_ ? view_->unsavedHandEdits() : 0;
    if (edits <= 0) return true;
    std::string question = "The WMO message holds " + handEditsText(edits) +
                           (edits == 1 ? " that was not saved; closing the sounding drops it."
                                       : " that were not saved; closing the sounding drops them.") +
                           " Do you want to save the message?";
    if (!path_.empty()) question += "\n\nSounding: " + fileNamePart(path_);
    const int answer = prompts_->ask(question, true);
    if (answer == DocPrompts::Cancel) return false;
    if (answer != DocPrompts::Yes) return true;
    // Closed only when the message was written.
    return view_ && view_->saveMessage();
}

bool CLoftaEdDoc::OnNewDocument()
{
    return false;
}

bool CLoftaEdDoc::OnOpenDocument(const std::string& path, QStatusBar* statusBar)
{
    // Without its configuration the document opens nothing.
    if (isBusy() || !options_) return false;
    // The file must be a regular file, there and readable, before anything
    // changes; it is read whole here, without ever waiting for data.
    std::string text;
    {
        std::string why;
        if (!RegularFileText::read(path, text, why)) {
            prompts_->tell(path + "\nThe file cannot be opened: " + why + ".");
            return false;
        }
    }

    if (ConfigOption* dataDir = options_->option(OptionName::DataDir)) {
        dataDir->setString(directoryPart(path));
        ConfigSave::save(*options_, true,
                         [this](const std::string& text) { prompts_->tell(text); });
    }
    // While the window is open no save replaces the sounding's file.
    OpenSoundingFiles::remove(path_);
    path_ = path;
    OpenSoundingFiles::add(path_);

    beginBusy();
    run_ = std::make_unique<ProcessingRun>(options_.get(), ProgramVersion::text(),
                                           &SoundingFile::open);
    // A new run: every part is new to the pages.
    announced_ = RunChanges::Generations();
    reporter_ = std::make_unique<StatusBarReporter>(statusBar, this);
    run_->setReporter(reporter_.get());

    pumpMessages();
    Outcome loaded = Outcome::success();
    {
        WaitCursor wait;
        std::istringstream input(std::move(text), std::ios::in | std::ios::binary);
        loaded = run_->load(path, input);
        if (loaded) runSteps();
    }
    // A run that could not load is new to the pages too.
    if (!loaded) announceChanges();
    endBusy();
    if (!loaded)
        prompts_->tell(path + ": file is not in an acceptable format for Tresk.\n" +
                       loaded.reason());
    return loaded.ok();
}

void CLoftaEdDoc::process()
{
    // A processing step dispatches window messages; a reprocessing asked
    // for from inside it is refused.
    if (isBusy() || !run_) return;
    beginBusy();
    runSteps();
    endBusy();
}

void CLoftaEdDoc::showStatus(const std::string& text)
{
    if (reporter_) reporter_->statusOnly(text);
}

void CLoftaEdDoc::beginBusy(bool transmission)
{
    if (transmission) ++transmissions_;
    if (++busy_ == 1 && view_) view_->busyChanged();
}

void CLoftaEdDoc::endBusy(bool transmission)
{
    if (transmission && transmissions_ > 0) --transmissions_;
    if (busy_ == 0) return;
    if (--busy_ == 0 && view_) view_->busyChanged();
}

std::string CLoftaEdDoc::busyText() const
{
    if (isTransmitting()) return "A transmission of the WMO message is running.";
    if (isBusy()) return "The sounding is being processed.";
    return std::string();
}

void CLoftaEdDoc::runSteps()
{
    WaitCursor wait;
    run_->doQC();
    std::string errors;
    if (run_->qcErrors(errors)) prompts_->tell(errors);
    run_->doLevels();
    run_->doWMO();
    announceChanges();
}

void CLoftaEdDoc::recodeMessage()
{
    if (!run_) return;
    run_->doWMO();
    announceChanges();
}

void CLoftaEdDoc::announceChanges()
{
    if (!run_) return;
    const RunChanges::Generations now = RunChanges::of(*run_);
    const RunChanges changed = RunChanges::between(announced_, now);
    announced_ = now;
    if (!changed.empty()) emit changes_->runChanged(changed);
}

int CLoftaEdDoc::runOptionsSheet()
{
    // Without its configuration there is nothing to show: as Cancel.
    if (!options_) return 2;
    // The sheet shows the pages but leaves them to us: they outlive it.
    AdvConfigPageQC qc;
    AdvConfigPageOptions other;
    qc.setConfigSet(options_.get());
    other.setConfigSet(options_.get());
    PropertySheet sheet("Options", nullptr);
    sheet.addPage(&qc, "QC");
    sheet.addPage(&other, "Options");
    const int result = sheet.DoModal();
    if (result == 1) {
        qc.updateConfig();
        other.updateConfig();
    }
    return result;
}

void CLoftaEdDoc::onOptions()
{
    if (isBusy() || !options_) return;
    if (runOptionsSheet() != 1) return;
    if (options_->anyChanged()) {
        prompts_->whileShowing("Immediate values for configuration '" +
                                   options_->activeSetName() + "' are being saved...",
                               [this] { sharedFile_->save(true); });
        ConfigSave::reportFailure(*options_,
                                  [this](const std::string& text) { prompts_->tell(text); });
    }
    if (view_) view_->reloadCheckBoxes();
}

void CLoftaEdDoc::onRestoreDefaults()
{
    if (isBusy() || !options_) return;
    options_->resetAll();
    prompts_->tell(
        "\nQC Processing options have been set to default values. You can save them when you "
        "close this sounding.");
}

std::string CLoftaEdDoc::formatStamp(const std::string& version, std::time_t when)
{
    std::string text = "Tresk V" + version + ", ";
    std::tm t{};
    if (!gmtime_r(&when, &t) || t.tm_mon < 0 || t.tm_mon > 11) return text;
    // "%d %b %Y  %H:%M UTC" with the month name independent of the locale.
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, "%02d %s %d  %02d:%02d UTC", t.tm_mday,
                                monthAbbreviation(t.tm_mon), t.tm_year + 1900, t.tm_hour, t.tm_min);
    if (n > 0 && n < static_cast<int>(sizeof buf)) text += buf;
    return text;
}

std::string CLoftaEdDoc::stampText() const
{
    return formatStamp(ProgramVersion::text(), std::time(nullptr));
}

std::tm CLoftaEdDoc::headerTime() const
{
    std::tm t{};
    const std::time_t s = stamp_;
    gmtime_r(&s, &t);
    return t;
}

void CLoftaEdDoc::pumpMessages()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown()) return;
    QCoreApplication::processEvents();
}

Levels* CLoftaEdDoc::levels() const
{
    return run_ ? run_->levels() : nullptr;
}

WMOMessage* CLoftaEdDoc::wmoMessage() const
{
    return run_ ? run_->wmoMessage() : nullptr;
}

ConfigSet* CLoftaEdDoc::configSet() const
{
    return options_.get();
}
