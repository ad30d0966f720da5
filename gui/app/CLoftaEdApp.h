#pragma once
// The application of the interactive program: start-up (configuration
// directory, UTC, main window, automatic File Open) and the commands that
// work without an open sounding (File Open with its limit, Configuration,
// documentation, About, recent files).

#include <memory>
#include <string>
#include <vector>

class CChildFrame;
class CLoftaEdDoc;
class CMainFrame;
class QPrinter;
class Registry;

class CLoftaEdApp {
public:
    // Most soundings open at one time.
    static constexpr int kMaxDocuments = 20;
    // Entries of the recent-file list.
    static constexpr int kRecentFiles = 16;

    CLoftaEdApp();
    virtual ~CLoftaEdApp();
    CLoftaEdApp(const CLoftaEdApp&) = delete;
    CLoftaEdApp& operator=(const CLoftaEdApp&) = delete;

    // The one application object (none before construction).
    static CLoftaEdApp* instance();

    // Start-up: main window shown, process in UTC, configuration directory
    // located, configuration checked, its status shown, File Open run when
    // "AutoFile" is set. False, for the program to end with exit code 1,
    // when the main window cannot be created, the directory cannot be
    // located, or the configuration cannot be used (after its message).
    bool InitInstance();
    // The program's event loop (QApplication::exec); its exit code: 1 when
    // a command ended the program (ending()), else the loop's.
    int run();
    // A command found the configuration file unusable and told so: the
    // program ends with exit code 1 (the event loop stops, and run() or
    // InitInstance() returns), and the commands do nothing any more.
    bool ending() const { return ending_; }

    // Opens a sounding (File Open, recent files): refused with a message
    // when 20 are open; the window of a file already open comes to the
    // front. The new or existing document, or none. A file whose document
    // cannot open it leaves the recent-file list.
    CLoftaEdDoc* OpenDocumentFile(const std::string& path);
    int documentCount() const;
    // Refused (false) while a sounding is being opened or processed or its
    // message transmitted.
    bool canClose() const;
    // Why the program cannot close now (naming the sounding); empty when
    // it can.
    std::string closeRefusal() const;

    // The configuration part of the status bar: the active set and the
    // directory, followed by the reason a configuration file could not be
    // saved while that failure stands.
    void showConfigStatus(Registry* registry, const std::string& dir);
    static std::string versionText();

    // Commands.
    void onAppAbout();
    void onFileOpen();
    void onFileNew();
    void onConfiguration();
    void onFilePrintSetup();
    void onHelpManual();
    void onHelpReadme();
    // Opens a documentation file found in ".", $TRESKPROG or beside the
    // program (../share/tresk, installed or in a build tree) with the
    // desktop's viewer (no shell); a message when missing or not viewable.
    void viewDocFile(const std::string& name);

    // The recent-file list, newest first.
    std::vector<std::string> recentFiles() const;
    void addRecentFile(const std::string& path);
    // Takes a file off the recent-file list (nothing when it is not on it).
    void removeRecentFile(const std::string& path);

    CMainFrame* mainFrame() const { return mainFrame_; }
    // The documentation file last handed to the viewer (absolute path).
    const std::string& lastViewedFile() const { return lastViewedFile_; }

private:
    // Writes the recent-file list (when it differs from files, the list as
    // read) and shows it in the File menus.
    void storeRecentFiles(const std::vector<std::string>& files,
                          const std::vector<std::string>& updated);

    void renderConfigStatus();
    // Shows text in a modal message box and ends the program (ending()).
    void endWith(const std::string& text);
    // The configuration file as every command finds it, in path; false
    // after endWith when it cannot be found.
    bool findConfigOrEnd(std::string& path);

    CMainFrame* mainFrame_ = nullptr;   // owned
    std::string configStatus_;          // the status bar's configuration text
    int opening_ = 0;
    bool running_ = false;   // in run()
    bool ending_ = false;
    std::string lastViewedFile_;
    std::unique_ptr<QPrinter> printer_;   // the page setup of Print Setup
};
