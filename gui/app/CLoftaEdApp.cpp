#include "app/CLoftaEdApp.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/CAboutDlg.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "config/StandardConfigSet.h"
#include "data/EnvironmentHelpers.h"
#include "dialogs/DialogOwner.h"
#include "dialogs/ConfigFileRegistry.h"
#include "dialogs/ConfigManage.h"
#include "dialogs/ConfigSave.h"
#include "dialogs/DialogScript.h"
#include "dialogs/MsgBox.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/ConfigDirLocator.h"
#include "doc/ConfigExit.h"
#include "doc/ProgramVersion.h"
#include "export/SaveFileDialog.h"
#include "config/OptionName.h"

namespace {

CLoftaEdApp* theApp = nullptr;

const char* const kRecentGroup = "Recent File List";

void showMessage(const std::string& text)
{
    MsgBox(text, nullptr).DoModal();
}

// The same file whatever way it is named.
bool samePath(const std::string& a, const std::string& b)
{
    const QString ca = QFileInfo(QString::fromStdString(a)).canonicalFilePath();
    const QString cb = QFileInfo(QString::fromStdString(b)).canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? a == b : ca == cb;
}

std::string absolutePath(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

}  // namespace

CLoftaEdApp::CLoftaEdApp()
{
    theApp = this;
    // The configuration file is parsed before the first window is of use;
    // the parser's module (with its many libraries) loads meanwhile. Qt's
    // image plugins, which the main window's menu bar needs for its icons,
    // are loaded first: the dynamic loader serves one library at a time, and
    // the window would otherwise wait for the whole module.
    QImageReader::supportedImageFormats();
    ConfigFileRegistry::preload();
    // A configuration file that cannot be written is said once for each
    // reason while the program runs; the status bar keeps the reason.
    ConfigSave::forgetFailures();
    ConfigSave::setStandingListener([this] { renderConfigStatus(); });
    // Qt's painting splits large fills over its global thread pool, which
    // starts a thread per core at the first paint; for this program's
    // windows two are as fast, and starting the others took more time than
    // they ever saved (measured on opening a sounding).
    if (QThreadPool* pool = QThreadPool::globalInstance())
        pool->setMaxThreadCount(std::min(pool->maxThreadCount(), 2));
}

CLoftaEdApp::~CLoftaEdApp()
{
    if (theApp == this) ConfigSave::setStandingListener(nullptr);
    delete mainFrame_;
    printer_.reset();
    mainFrame_ = nullptr;
    if (theApp == this) theApp = nullptr;
}

CLoftaEdApp* CLoftaEdApp::instance()
{
    return theApp;
}

bool CLoftaEdApp::InitInstance()
{
    // The per-user profile (recent files) lives under the company key.
    QCoreApplication::setOrganizationName("TOVR");
    QCoreApplication::setApplicationName("Tresk");

    if (!mainFrame_) {
        mainFrame_ = new CMainFrame(this);
        if (!mainFrame_->create()) {
            delete mainFrame_;
            mainFrame_ = nullptr;
            return false;
        }
    }
    // Fixed position and size: (10, 10) to (982, 739).
    mainFrame_->setGeometry(10, 10, 982 - 10, 739 - 10);
    mainFrame_->setFixedSize(982 - 10, 739 - 10);
    mainFrame_->show();

    // Every time conversion is in UTC.
    setEnvironment("TZ=GMT0");

    std::string dir;
    if (!ConfigDirLocator().locate(dir)) return false;

    const std::string path = dir.empty() ? std::string("tresk.xml") : dir + "/tresk.xml";
    ConfigFileRegistry registry(path, "");
    if (const Outcome loaded = registry.loadOutcome(); !loaded) {
        showMessage(badConfigText(path, true, loaded.reason()));
        return false;
    }
    showConfigStatus(&registry, dir);

    bool autoFile = false;
    {
        ConfigSet set(&registry);
        set.defineNumeric(OptionName::AutoFile, 1, 0, 1, true, false);
        set.getBool(OptionName::AutoFile, autoFile);
    }
    if (autoFile) onFileOpen();
    // The temporary registry and set are dropped without saving.
    return !ending_;
}

int CLoftaEdApp::run()
{
    if (ending_) return 1;
    running_ = true;
    const int code = QCoreApplication::exec();
    running_ = false;
    return ending_ ? 1 : code;
}

void CLoftaEdApp::endWith(const std::string& text)
{
    showMessage(text);
    ending_ = true;
    // The loop stops once the command has returned; before run() (a
    // command of the start-up) InitInstance() says so.
    if (running_) QCoreApplication::exit(1);
}

bool CLoftaEdApp::findConfigOrEnd(std::string& path)
{
    if (ending_) return false;
    if (findConfigFile(path, "tresk.xml")) return true;
    endWith(unreachableConfigText(path));
    return false;
}

int CLoftaEdApp::documentCount() const
{
    const int open = mainFrame_ ? static_cast<int>(mainFrame_->childFrames().size()) : 0;
    return open + opening_;
}

bool CLoftaEdApp::canClose() const
{
    if (opening_ > 0) return false;
    if (mainFrame_)
        for (CChildFrame* f : mainFrame_->childFrames())
            if (f->document() && f->document()->isBusy()) return false;
    return true;
}

std::string CLoftaEdApp::closeRefusal() const
{
    if (opening_ > 0) return "A sounding is being opened.\nTresk can be closed when it is open.";
    if (mainFrame_)
        for (CChildFrame* f : mainFrame_->childFrames())
            if (f->document() && f->document()->isBusy())
                return CChildFrame::titleFor(f->document()->path()) + ": " +
                       f->document()->busyText() + "\nTresk can be closed when it has ended.";
    return std::string();
}

CLoftaEdDoc* CLoftaEdApp::OpenDocumentFile(const std::string& path)
{
    if (ending_) return nullptr;
    if (documentCount() >= kMaxDocuments) {
        showMessage(
            "\n\nOnly 20 soundings can be open at a time. You must close one before opening "
            "another.");
        return nullptr;
    }
    if (mainFrame_)
        for (CChildFrame* f : mainFrame_->childFrames())
            if (f->document() && samePath(f->document()->path(), path)) {
                f->showMaximized();
                mainFrame_->mdiArea()->setActiveSubWindow(f);
                return f->document();
            }

    ++opening_;
    auto doc = std::make_unique<CLoftaEdDoc>();
    // A configuration file that can no longer be used ends the program.
    if (!doc->configFailure().empty()) {
        --opening_;
        endWith(doc->configFailure());
        return nullptr;
    }
    const bool opened =
        doc->OnOpenDocument(path, mainFrame_ ? mainFrame_->statusBar() : nullptr);
    --opening_;
    if (!opened) {
        // The document is discarded and no window opens; a file that
        // cannot be opened is no longer offered among the recent files,
        // whichever way it was asked for.
        removeRecentFile(path);
        return nullptr;
    }
    addRecentFile(path);
    if (!mainFrame_) return nullptr;
    CChildFrame* frame = new CChildFrame(std::move(doc));
    mainFrame_->addChild(frame);
    return frame->document();
}

void CLoftaEdApp::showConfigStatus(Registry* registry, const std::string& dir)
{
    if (!mainFrame_ || !registry) return;
    configStatus_ = "Active config:" + registry->activeSetName() + ",  config dir:" + dir;
    renderConfigStatus();
}

void CLoftaEdApp::renderConfigStatus()
{
    if (!mainFrame_ || configStatus_.empty()) return;
    const std::string failure = ConfigSave::standingFailure();
    mainFrame_->configPart()->setText(QString::fromStdString(
        failure.empty() ? configStatus_ : configStatus_ + "  (" + failure + ")"));
}

std::string CLoftaEdApp::versionText()
{
    return ProgramVersion::text();
}

void CLoftaEdApp::onAppAbout()
{
    CAboutDlg dlg(mainFrame_);
    dlg.DoModal();
}

void CLoftaEdApp::onFileOpen()
{
    std::string config;
    if (!findConfigOrEnd(config)) return;
    std::string initialDir;
    {
        ConfigFileRegistry registry(config, "");
        if (const Outcome loaded = registry.loadOutcome(); !loaded) {
            endWith(badConfigText(config, false, loaded.reason()));
            return;
        }
        StandardConfigSet set(&registry);
        if (ConfigOption* dataDir = set.option(OptionName::DataDir))
            initialDir = dataDir->stringValue();
    }

    std::string chosen;
    if (DialogScript::active()) {
        if (!DialogScript::takeFilePath(chosen) || chosen.empty()) return;
    } else {
        // A stored directory that does not exist here (the built-in "C:\\")
        // is not handed to the dialog, which would take it for a file name:
        // the dialog starts in the home directory, and the option keeps its
        // value until a sounding is opened.
        QFileDialog dialog(nullptr, QString(),
                           QString::fromStdString(SaveFileDialog::startDirectory(initialDir)));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(QStringList{"LOFTA D files (D*.?)", "Other D files (D*.*)",
                                          "X files (x*.*)", "All Files (*)"});
        DialogOwner::keepAbove(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        chosen = dialog.selectedFiles().front().toStdString();
    }
    OpenDocumentFile(chosen);
}

void CLoftaEdApp::onFileNew()
{
    // A document is never created empty: nothing results.
    if (ending_) return;
    CLoftaEdDoc doc;
    if (!doc.configFailure().empty()) {
        endWith(doc.configFailure());
        return;
    }
    doc.OnNewDocument();
}

void CLoftaEdApp::onConfiguration()
{
    std::string config;
    if (!findConfigOrEnd(config)) return;
    ConfigFileRegistry registry(config, "");
    if (const Outcome loaded = registry.loadOutcome(); !loaded) {
        endWith(badConfigText(config, false, loaded.reason()));
        return;
    }
    ConfigManage dlg(&registry, nullptr);
    dlg.DoModal();
    const char* dir = std::getenv("TRESKCONFIG");
    showConfigStatus(&registry, dir ? dir : "");
    // Whatever the dialog changed it has saved itself.
}

void CLoftaEdApp::onFilePrintSetup()
{
    if (DialogScript::active()) return;
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(printer_.get(), mainFrame_);
    dialog.exec();
}

void CLoftaEdApp::onHelpManual()
{
    viewDocFile("Docs/Tresk Manual.pdf");
}

void CLoftaEdApp::onHelpReadme()
{
    viewDocFile("Docs/ReadMe.pdf");
}

void CLoftaEdApp::viewDocFile(const std::string& name)
{
    std::string path;
    bool found = findConfigFile(path, name, "TRESKPROG");
    if (!found) {
        // Then where the installation keeps the documents relative to the
        // program: <prefix>/share/tresk beside <prefix>/bin, which is also
        // where a build tree writes them beside its gui directory.
        const QFileInfo beside(QCoreApplication::applicationDirPath() + "/../share/tresk/" +
                               QString::fromStdString(name));
        found = beside.isFile() && beside.isReadable();
        if (found) path = beside.canonicalFilePath().toStdString();
    }
    if (!found) {
        showMessage("Unable to open the Tresk User Manual file: " + name +
                    "\nIt should be located in the $TRESKPROG/Docs or \".\" directories.");
        return;
    }
    // The desktop's viewer for the file type: its opener xdg-open when it is
    // on the PATH (whatever the Qt platform), else Qt's desktop services; no
    // shell is involved. While a dialog script runs nothing is launched.
    lastViewedFile_ = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    const QString file = QString::fromStdString(lastViewedFile_);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const bool shown = DialogScript::active() ||
                       (!opener.isEmpty() ? QProcess::startDetached(opener, {file})
                                          : QDesktopServices::openUrl(QUrl::fromLocalFile(file)));
    if (!shown)
        showMessage("Unable to view the Tresk User Manual file: " + name +
                    "\nPerhaps the file type is not registered with an application?");
}

std::vector<std::string> CLoftaEdApp::recentFiles() const
{
    QSettings settings;
    settings.beginGroup(kRecentGroup);
    std::vector<std::string> files;
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString v = settings.value(QString("File%1").arg(i)).toString();
        if (!v.isEmpty()) files.push_back(v.toStdString());
    }
    return files;
}

void CLoftaEdApp::addRecentFile(const std::string& path)
{
    const std::string full = absolutePath(path);
    std::vector<std::string> files = recentFiles();
    std::vector<std::string> updated{full};
    for (const std::string& f : files)
        if (!samePath(f, full) && static_cast<int>(updated.size()) < kRecentFiles)
            updated.push_back(f);
    storeRecentFiles(files, updated);
}

void CLoftaEdApp::removeRecentFile(const std::string& path)
{
    // A file that has gone has no canonical name: the entries are compared
    // by their absolute names as well.
    const std::string full = absolutePath(path);
    const std::vector<std::string> files = recentFiles();
    std::vector<std::string> updated;
    for (const std::string& f : files)
        if (f != full && absolutePath(f) != full && !samePath(f, full)) updated.push_back(f);
    storeRecentFiles(files, updated);
}

void CLoftaEdApp::storeRecentFiles(const std::vector<std::string>& files,
                                   const std::vector<std::string>& updated)
{
    // A list that stays as it is (the newest file opened again) is not
    // written again: writing the profile waits for the disk.
    if (updated != files) {
        QSettings settings;
        settings.beginGroup(kRecentGroup);
        for (int i = 1; i <= kRecentFiles; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            if (k < updated.size())
                settings.setValue(QString("File%1").arg(i), QString::fromStdString(updated[k]));
            else
                settings.remove(QString("File%1").arg(i));
        }
    }
    if (mainFrame_) mainFrame_->updateRecentFiles(updated);
}
