#pragma once
// The document of one opened sounding file: its processing run, its
// progress reporter and its own parsed copy of the configuration file.

#include <ctime>
#include <memory>
#include <string>

#include "doc/RunChanges.h"

class ConfigSet;
class DocChanges;
class DocPrompts;
class Levels;
class ProcessingRun;
class QStatusBar;
class StandardConfigSet;
class StatusBarReporter;
class ViewCommands;
class WMOMessage;
class ConfigFileRegistry;
class SharedConfigFile;

class CLoftaEdDoc {
public:
    // Parses tresk.xml (found with findConfigFile). A missing or unusable
    // file is told to the caller by configFailure(): the document then has
    // no options, and its caller ends the program (CLoftaEdApp). prompts say
    // and ask everything the document says and asks (not owned; it must
    // outlive the document); none: message boxes (BoxPrompts).
    explicit CLoftaEdDoc(DocPrompts* prompts = nullptr);
    virtual ~CLoftaEdDoc();
    CLoftaEdDoc(const CLoftaEdDoc&) = delete;
    CLoftaEdDoc& operator=(const CLoftaEdDoc&) = delete;

    // The message for the configuration file the document could not use
    // ("Unable to access the configuration file: ..." or the bad
    // configuration text naming the file and why); empty when it is in use.
    const std::string& configFailure() const { return configFailure_; }
    // What the document says and asks through; its pages say theirs through
    // it too.
    DocPrompts& prompts() const { return *prompts_; }

    // Always false: a document is never created empty.
    bool OnNewDocument();
    // Reads and processes the file; false (after the format message) when
    // no reader accepts it. statusBar may be none (no progress shown).
    bool OnOpenDocument(const std::string& path, QStatusBar* statusBar = nullptr);

    // When some option changed since it was loaded or last saved, asks
    // (naming the sounding's file) whether to save them all and saves on
    // yes. Asked once: the window asks while it is still shown, and the
    // destructor asks for a document that no window closed.
    // The question also offers Cancel (Esc and its close box the same):
    // false then, nothing is saved and the question is asked again next
    // time; the caller keeps the sounding open.
    // Settings an earlier save could not write are tried again here. When
    // the file still cannot be written, the reason is said and (cancellable)
    // the user is asked whether to close without the settings (No is the
    // default button): false on No or Cancel, and everything is asked again
    // at the next close.
    bool askToSaveOptions(bool cancellable = false);
    // Closing drops the hand edits of the message that were not saved:
    // asks (naming the sounding and how many edits) whether to save the
    // message first. Yes runs the WMO page's Save; No closes without it;
    // Cancel, Esc and the close box, and a Save that was not done, give
    // false: the caller keeps the sounding open. True without such edits.
    bool askToSaveHandEdits();
    // Every action that codes the message again (recompute, levels switched
    // off or on) asks here first when the message holds hand edits, naming
    // the action ("Recomputing the sounding") and how many edits are lost.
    // True without hand edits or on Yes; false on No, Cancel, Esc or the
    // close box: the caller then changes nothing. No is the default button
    // (Return keeps the edits), here and in the questions below.
    bool mayDropHandEdits(const std::string& action);
    // An action that writes some lines of the message again (the Comm
    // page's heading and remarks) asks here when that replaces groups
    // edited or inserted by hand, naming the action, the lines and how many
    // edits are lost. The same answers: true only on Yes.
    bool mayDropHandEdits(const std::string& action, const std::string& lines, int edits);
    // A recompute makes the levels anew, all switched on: asks first when
    // that loses hand edits of the message or levels switched off on the
    // Levels page, naming both. The same answers: true without such losses
    // or on Yes.
    bool mayRecompute();

    // QC, levels and message of the run, QC errors shown.
    void process();
    // The message coded again from the levels as they are (levels switched
    // off or on on the Levels page).
    void recodeMessage();
    // The signal of the parts of the run made anew, sent after each
    // processing of the sounding (opening it, process(), recodeMessage()).
    DocChanges* changes() const { return changes_.get(); }

    // Tools commands.
    int runOptionsSheet();
    void onOptions();
    void onRestoreDefaults();

    // "Tresk V<version>, 14 Dec 2026  09:05 UTC" at the current time.
    std::string stampText() const;
    // The stamp text for the given version text and time (s since 1970):
    // "Tresk V" + version + ", " + "%d %b %Y  %H:%M UTC" in UTC, with the
    // English month abbreviations whatever the process locale.
    static std::string formatStamp(const std::string& version, std::time_t when);
    // The broken-down UTC time of the stamp (creation time + 120 s).
    std::tm headerTime() const;
    std::time_t stamp() const { return stamp_; }

    // Dispatches every window message that is waiting.
    void pumpMessages();
    // Shows what the document is doing in the status bar's message part,
    // where its processing texts go (nothing before the document opened);
    // no window message is dispatched.
    void showStatus(const std::string& text);

    ProcessingRun* processingRun() const { return run_.get(); }
    Levels* levels() const;
    WMOMessage* wmoMessage() const;
    std::string path() const { return path_; }
    ConfigSet* configSet() const;
    // The configuration file this document parsed.
    std::string configPath() const { return configPath_; }
    StandardConfigSet* options() const { return options_.get(); }
    ConfigFileRegistry* registry() const { return registry_.get(); }

    // Set while a processing step of this document runs (it dispatches
    // window messages); closing, reprocessing and the option commands are
    // refused meanwhile: process(), onOptions() and onRestoreDefaults()
    // return at once, and the window of the document does not close.
    bool isBusy() const { return busy_ > 0; }
    // Other work on this document that dispatches window messages (a
    // transmission of its message) holds it busy the same way, from
    // beginBusy to the matching endBusy. The view hears of every change
    // between busy and idle (ViewCommands::busyChanged).
    void beginBusy(bool transmission = false);
    void endBusy(bool transmission = false);
    // A transmission of this document's message runs (it holds the
    // document busy): edits that change the message are refused meanwhile.
    bool isTransmitting() const { return transmissions_ > 0; }
    // Why the document is busy, as one sentence for the operator ("A
    // transmission of the WMO message is running." or "The sounding is
    // being processed."); empty when it is not busy.
    std::string busyText() const;

    // The view of this document (set by the view when it is created).
    void setView(ViewCommands* view) { view_ = view; }
    ViewCommands* view() const { return view_; }

private:
    // QC, levels and message without the busy check (the caller holds it).
    void runSteps();
    // Tells the pages which parts of the run are new since it last told
    // them (nothing when none is).
    void announceChanges();

    std::unique_ptr<DocChanges> changes_;
    // The run's generations when the pages were last told.
    RunChanges::Generations announced_;
    std::unique_ptr<DocPrompts> ownPrompts_;
    DocPrompts* prompts_ = nullptr;
    std::string configFailure_;
    std::time_t stamp_ = 0;
    std::string configPath_;
    std::string path_;
    std::unique_ptr<ProcessingRun> run_;
    std::unique_ptr<StatusBarReporter> reporter_;
    std::unique_ptr<ConfigFileRegistry> registry_;
    std::unique_ptr<StandardConfigSet> options_;
    // Every save of the options goes through here: it keeps what other
    // windows wrote to the file since this one read it.
    std::unique_ptr<SharedConfigFile> sharedFile_;
    int busy_ = 0;
    int transmissions_ = 0;
    bool optionsQuestionAsked_ = false;
    ViewCommands* view_ = nullptr;
};
