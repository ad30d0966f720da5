/*
 * The main window: a window area holding one child frame per open sounding, plus the menus, a
 * toolbar and a two-part status bar. Every command is a QAction kept in actions_ under its numeric
 * id. buildMenus creates them and wires each one to the application, or to the active child
 * frame's view or document. Two menu sets exist: 128 for when no sounding view is active, 129 for
 * when one is. updateCommandStates runs on window activation, on a view's state change and when a
 * frame is destroyed; it picks the set, rebuilds the Window list and enables the commands. Closing
 * asks the application first, then closes and deletes each sounding's window.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/CChildFrame.h"
#include "app/CLoftaEdApp.h"
#include "app/CLoftaEdView.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/StatusBarReporter.h"
#include "dialogs/MsgBox.h"

namespace {

// The widest entry of the Window menu, in average characters.
constexpr int kWindowEntryChars = 64;

// Command ids.
enum Command {
    // These values are only keys into actions_, and action(id) finds a command by comparing
    // against them, so no two commands may share a value.
    IdFileNew = 57600,
    IdFileOpen = 57601,
    IdFileClose = 57602,
    IdFileSave = 57603,
    IdPrintSetup = 57606,
    IdFilePrint = 57607,
    IdPrintPreview = 57609,
    IdArrange = 57649,
    IdCascade = 57650,
    IdTile = 57651,
    IdAbout = 57664,
    IdExit = 57665,
    IdViewToolbar = 59392,
    IdViewStatusBar = 59393,
    IdOptions = 32772,
    IdRestoreDefaults = 32773,
    IdRecompute = 32775,
    IdConfiguration = 32780,
    IdManual = 32783,
    IdReadme = 32784,
};

}  // namespace

// app is not owned; each command that goes through it checks it first and does nothing when it is
// null.
CMainFrame::CMainFrame(CLoftaEdApp* app) : app_(app)
{
    // No maximize box and no sizing border: the window keeps its size.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowTitle("Tresk");
}

CMainFrame::~CMainFrame()
{
    // The soundings' windows (and so their documents) go while the frame
    // is still whole, and without telling the frame about it.
    if (!mdi_) return;
    // Disconnecting first stops the destroyed signals of the deleted frames, connected in
    // addChild, from calling updateCommandStates on a frame that is being torn down.
    disconnect(mdi_, nullptr, this, nullptr);
    // The list is copied before any delete, because each delete changes the window area's
    // children.
    const QList<CChildFrame*> children = mdi_->findChildren<CChildFrame*>();
    for (CChildFrame* child : children) {
        disconnect(child, nullptr, this, nullptr);
        if (child->view()) disconnect(child->view(), nullptr, this, nullptr);
    }
    for (CChildFrame* child : children) delete child;
}

// Creates a command parented to the frame, with an optional shortcut and status-bar prompt (null
// leaves either unset), and records it under id; it is not placed in any menu here.
QAction* CMainFrame::makeAction(int id, const char* text, const char* shortcut,
                                const char* prompt)
{
    QAction* a = new QAction(QString::fromUtf8(text), this);
    if (shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
    if (prompt) a->setStatusTip(QString::fromUtf8(prompt));
    actions_.emplace_back(id, a);
    return a;
}

// Searches the recorded commands in order of creation, so with a duplicated id the first command
// made wins. create and updateCommandStates use the result unchecked, so every id they pass must
// have been made in buildMenus.
QAction* CMainFrame::action(int commandId) const
{
    for (const auto& [id, a] : actions_)
        if (id == commandId) return a;
    return nullptr;
}

// buildMenus must run before the icon lookups below, because action() finds nothing until
// makeAction has recorded the commands. Returns false when any of the parts is missing.
bool CMainFrame::create()
{
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
    // Each change of the active sounding window picks the menu set and command states again.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { updateCommandStates(); });

    buildMenus();

    toolBar_ = new QToolBar("Standard", this);
    toolBar_->setObjectName("toolBar");
    toolBar_->setMovable(false);
    QStyle* s = style();
    action(IdFileOpen)->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    action(IdFileSave)->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    action(IdFilePrint)->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    action(IdAbout)->setIcon(s->standardIcon(QStyle::SP_MessageBoxInformation));
    for (int id : {int(IdFileOpen), int(IdFileSave), int(IdFilePrint), int(IdAbout)})
        toolBar_->addAction(action(id));
    addToolBar(Qt::TopToolBarArea, toolBar_);

    // The status bar: the message part (processing texts, command prompts,
    // "Ready" when idle) and the configuration part.
    QStatusBar* bar = statusBar();
    // The message part has a fixed width, and the configuration part is added as permanent with
    // stretch 1 so it takes the rest of the bar. The object name is the one StatusBarReporter
    // defines for the message part.
    messagePart_ = new QLabel("Ready", bar);
    messagePart_->setObjectName(StatusBarReporter::kMessagePartName);
    messagePart_->setFixedWidth(kMessagePartWidth);
    bar->addWidget(messagePart_);
    configPart_ = new QLabel(bar);
    configPart_->setObjectName("configPart");
    bar->addPermanentWidget(configPart_, 1);

    // The two View commands start checked and switch the toolbar and status bar visibility
    // directly.
    connect(action(IdViewToolbar), &QAction::toggled, toolBar_, &QWidget::setVisible);
    connect(action(IdViewStatusBar), &QAction::toggled, bar, &QWidget::setVisible);

    // Runs with no sounding open, so set 128 stays and the sounding commands start disabled.
    updateCommandStates();
    return mdi_ && toolBar_ && messagePart_ && configPart_;
}

void CMainFrame::buildMenus()
{
    CLoftaEdApp* app = app_;
    // The connection uses this frame as its context object, so no slot runs after the frame is
    // gone.
    auto on = [this](QAction* a, auto f) { connect(a, &QAction::triggered, this, f); };

    // Application commands capture app by value and check it, so they work whether or not a
    // sounding is open.
    on(makeAction(IdFileOpen, "&Open...", "Ctrl+O", "Open an existing document"),
       [app] { if (app) app->onFileOpen(); });
    on(makeAction(IdConfiguration, "&Configuration...", "Ctrl+C", "Manage Tresk Configuration Sets"),
       [app] { if (app) app->onConfiguration(); });
    on(makeAction(IdPrintSetup, "P&rint Setup...", "Ctrl+R", "Change the printer and printing options"),
       [app] { if (app) app->onFilePrintSetup(); });
    on(makeAction(IdExit, "E&xit", nullptr, "Quit the application; prompts to save documents"),
       [this] { close(); });
    QAction* toolbar = makeAction(IdViewToolbar, "&Toolbar", nullptr, "Show or hide the toolbar");
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    QAction* statusbar =
        makeAction(IdViewStatusBar, "&Status Bar", nullptr, "Show or hide the status bar");
    statusbar->setCheckable(true);
    statusbar->setChecked(true);
    on(makeAction(IdAbout, "&About Tresk...", nullptr,
                  "Display program information, version number and copyright"),
       [app] { if (app) app->onAppAbout(); });
    // With a sounding open, the manual goes through the active view, which hands its kManualName
    // to the application's viewDocFile.
    on(makeAction(IdManual, "Tresk User Manual...", nullptr, "View the Tresk User Manual"),
       [this, app] {
           if (CLoftaEdView* v = activeView()) v->onHelpManual();
           else if (app) app->onHelpManual();
       });
    on(makeAction(IdReadme, "Tresk README...", nullptr, "View the Tresk README"),
       [app] { if (app) app->onHelpReadme(); });

    // Sounding commands act on the active child frame or its view and do nothing when none is
    // active.
    on(makeAction(IdFileSave, "&Save...", "Ctrl+S", "Save the active document"), [this] {
        if (CLoftaEdView* v = activeView()) v->fileSave();
    });
    on(makeAction(IdFileClose, "&Close", nullptr, "Close the active document"), [this] {
        if (CChildFrame* c = activeChild()) c->close();
    });
    on(makeAction(IdFilePrint, "&Print...", "Ctrl+P", "Print the active document"), [this] {
        if (CLoftaEdView* v = activeView()) v->filePrint();
    });
    on(makeAction(IdPrintPreview, "Print Pre&view", nullptr, "Display full pages"), [this] {
        if (CLoftaEdView* v = activeView()) v->filePrintPreview();
    });
    on(makeAction(IdOptions, "&Options...", nullptr, "Change the QC processing options"), [this] {
        if (CChildFrame* c = activeChild()) c->document()->onOptions();
    });
    on(makeAction(IdRestoreDefaults, "&Restore Defaults", nullptr,
                  "Set the QC processing options to their default values"),
       [this] {
           if (CChildFrame* c = activeChild()) c->document()->onRestoreDefaults();
       });
    on(makeAction(IdRecompute, "Re&compute", nullptr, "Recompute the sounding"), [this] {
        if (CLoftaEdView* v = activeView()) v->recomputeAll();
    });
    on(makeAction(IdCascade, "&Cascade", nullptr, "Arrange windows so they overlap"),
       [this] { mdi_->cascadeSubWindows(); });
    on(makeAction(IdTile, "&Tile", nullptr, "Arrange windows as non-overlapping tiles"),
       [this] { mdi_->tileSubWindows(); });
    // Minimized windows are kept arranged by the window area itself.
    makeAction(IdArrange, "&Arrange Icons", nullptr, "Arrange icons at the bottom of the window");

    // New (Ctrl+N) is reachable by its key only.
    QAction* fileNew = makeAction(IdFileNew, "&New", "Ctrl+N", "Create a new document");
    // The command is also added to the frame itself, so its shortcut works even though it is in no
    // menu.
    on(fileNew, [app] { if (app) app->onFileNew(); });
    addAction(fileNew);

    // In the id list, 0 adds a separator and -1 adds the Recent Files submenu (stored through
    // recent) followed by a separator; any other id adds that command.
    auto menu = [this](const char* title, std::initializer_list<int> ids, QMenu** recent) {
        QMenu* m = new QMenu(QString::fromUtf8(title), this);
        for (int id : ids) {
            if (id == 0) m->addSeparator();
            else if (id == -1) {
                *recent = new QMenu("Recent &Files", m);
                m->addMenu(*recent);
                m->addSeparator();
            } else m->addAction(action(id));
        }
        return m;
    };
    // Passed by menus that have no recent-file submenu.
    QMenu** none = nullptr;
    // The View and Help menus are single QMenu objects shared by both sets. They stay owned by the
    // frame while showMenus clears and refills the menu bar.
    QMenu* view128 = menu("&View", {IdViewToolbar, IdViewStatusBar}, none);
    QMenu* help = menu("&Help", {IdAbout, 0, IdManual, IdReadme}, none);
    // Set 128's File menu has no Save, Close or Print, and the set has no Tools or Window menu.
    menus128_ = {menu("&File", {IdFileOpen, IdConfiguration, 0, IdPrintSetup, 0, -1, IdExit}, &recent128_),
                 view128, help};
    menus129_ = {menu("&File", {IdFileOpen, IdFileSave, IdFileClose, 0, IdFilePrint, IdPrintPreview,
                                IdPrintSetup, 0, -1, IdExit},
                      &recent129_),
                 menu("&Tools", {IdOptions, IdRestoreDefaults, 0, IdRecompute}, none),
                 view128,
                 menu("&Window", {IdCascade, IdTile, IdArrange}, none),
                 help};
    // The Window menu is the fourth menu of set 129; updateWindowList appends its window entries
    // to it.
    windowMenu_ = menus129_[3];
    showMenus(128);
    // Fills both Recent Files submenus now that both exist.
    if (app_) updateRecentFiles(app_->recentFiles());
}

// Nothing is rebuilt when the requested set is already shown, so repeated updateCommandStates
// calls leave the menu bar alone.
void CMainFrame::showMenus(int id)
{
    if (id == menuId_) return;
    menuId_ = id;
    menuBar()->clear();
    for (QMenu* m : id == 129 ? menus129_ : menus128_) menuBar()->addMenu(m);
}

// Both File menus get the same numbered list, so the first path reads "&1 path" and key 1 chooses
// it. Each entry captures its own path by value, and an empty list disables the submenu.
void CMainFrame::updateRecentFiles(const std::vector<std::string>& paths)
{
    for (QMenu* recent : {recent128_, recent129_}) {
        if (!recent) continue;
        recent->clear();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            QAction* a = recent->addAction(
                QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(paths[i])));
            a->setStatusTip("Open this document");
            const std::string path = paths[i];
            connect(a, &QAction::triggered, this, [this, path] {
                if (app_) app_->OpenDocumentFile(path);
            });
        }
        recent->setEnabled(!paths.empty());
    }
}

// Replaces the previous entries with a separator and one numbered, checkable entry per open
// sounding window, in creation order, with the active window checked.
void CMainFrame::updateWindowList()
{
    if (!windowMenu_) return;
    // The entries go later: this may run while one of them is being chosen.
    for (QAction* a : windowEntries_) {
        windowMenu_->removeAction(a);
        a->deleteLater();
    }
    windowEntries_.clear();
    const std::vector<CChildFrame*> frames = childFrames();
    // With no window open, the menu gets no separator either.
    if (frames.empty()) return;
    windowEntries_.push_back(windowMenu_->addSeparator());
    const CChildFrame* active = activeChild();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A long name is shortened in the middle, as the pages' title bands
        // are, so the menu stays narrower than the screen.
        const QFontMetrics fm = windowMenu_->fontMetrics();
        // For example, with a 7-pixel average character width, a title wider than 448 pixels loses
        // its middle to an ellipsis.
        QString title = fm.elidedText(frames[i]->windowTitle(), Qt::ElideMiddle,
                                      fm.averageCharWidth() * kWindowEntryChars);
        // Doubling the ampersand keeps a title's & from becoming a mnemonic.
        title.replace('&', "&&");
        QAction* a = windowMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(title));
        a->setCheckable(true);
        a->setChecked(frames[i] == active);
        a->setStatusTip("Activate this window");
        // The QPointer becomes null when the frame is destroyed, so a stale entry activates
        // nothing.
        const QPointer<CChildFrame> target(frames[i]);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target && !target->isClosing()) mdi_->setActiveSubWindow(target);
            // Choosing the active window again changes nothing: its check
            // mark stays.
            updateWindowList();
        });
        windowEntries_.push_back(a);
    }
}

std::vector<CChildFrame*> CMainFrame::childFrames() const
{
    std::vector<CChildFrame*> frames;
    if (!mdi_) return frames;
    // Frames that are closing are left out, so the Window menu and the close loop never handle a
    // window that is halfway through closing.
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (CChildFrame* f = qobject_cast<CChildFrame*>(w))
            if (!f->isClosing()) frames.push_back(f);
    return frames;
}

CChildFrame* CMainFrame::activeChild() const
{
    if (!mdi_) return nullptr;
    // A sub-window that is not a CChildFrame, or one that is closing, gives null.
    CChildFrame* f = qobject_cast<CChildFrame*>(mdi_->currentSubWindow());
    return f && !f->isClosing() ? f : nullptr;
}

CLoftaEdView* CMainFrame::activeView() const
{
    CChildFrame* f = activeChild();
    return f ? f->view() : nullptr;
}

void CMainFrame::addChild(CChildFrame* frame)
{
    // The new window's view state changes and its destruction both trigger the command refresh;
    // the window is then shown maximized and activated.
    mdi_->addSubWindow(frame);
    connect(frame->view(), &CLoftaEdView::commandStateChanged, this,
            [this] { updateCommandStates(); });
    connect(frame, &QObject::destroyed, this, [this] { updateCommandStates(); });
    frame->showMaximized();
    mdi_->setActiveSubWindow(frame);
    updateCommandStates();
}

void CMainFrame::updateCommandStates()
{
    CLoftaEdView* view = activeView();
    showMenus(view ? 129 : 128);
    updateWindowList();
    // Print, Preview and Save follow the flags the view sets per tab; on the XY Graph tab, for
    // example, Print and Save are on and Preview is off.
    action(IdFilePrint)->setEnabled(view && view->printEnabled());
    action(IdPrintPreview)->setEnabled(view && view->previewEnabled());
    action(IdFileSave)->setEnabled(view && view->saveEnabled());
    for (int id : {int(IdFileClose), int(IdCascade), int(IdTile), int(IdArrange)})
        action(id)->setEnabled(view != nullptr);
    // The Tools commands are refused while the sounding is busy (being
    // processed or its message transmitted): they are not offered then.
    const bool idle = view && !(view->document() && view->document()->isBusy());
    for (int id : {int(IdOptions), int(IdRestoreDefaults), int(IdRecompute)})
        action(id)->setEnabled(idle);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The application refuses while a sounding is being opened, processed or transmitted.
    if (app_ && !app_->canClose()) {
        event->ignore();
        // Refused, and said why.
        MsgBox(app_->closeRefusal(), nullptr).DoModal();
        return;
    }
    for (CChildFrame* child : childFrames()) {
        // The first child that refuses to close cancels the whole close and leaves the remaining
        // windows open.
        if (!child->close()) {
            event->ignore();
            return;
        }
        // Deleted now, so that a save question comes while the window is up.
        delete child;
    }
    // Refreshes the commands once the windows are gone, before the base class accepts the close.
    updateCommandStates();
    QMainWindow::closeEvent(event);
}
