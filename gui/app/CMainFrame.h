#pragma once
// The program's main window: fixed size, the menus without and with an
// open sounding, a toolbar, the two-part status bar (message part and
// configuration part) and the area holding the soundings' windows.

#include <QMainWindow>
#include <string>
#include <vector>

class CChildFrame;
class CLoftaEdApp;
class CLoftaEdView;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Width of the status bar's message part (pixels).
    static constexpr int kMessagePartWidth = 350;

    explicit CMainFrame(CLoftaEdApp* app);
    ~CMainFrame() override;

    // Builds toolbar, status bar and menus; false when any cannot be made.
    bool create();

    QMdiArea* mdiArea() const { return mdi_; }
    QLabel* messagePart() const { return messagePart_; }
    QLabel* configPart() const { return configPart_; }

    // The sounding windows in the order they were opened.
    std::vector<CChildFrame*> childFrames() const;
    CChildFrame* activeChild() const;
    CLoftaEdView* activeView() const;
    void addChild(CChildFrame* frame);

    // Which menu set is shown: 128 without a sounding, 129 with one.
    int currentMenuId() const { return menuId_; }
    // The action of a command id (57601 File Open ...), or none.
    QAction* action(int commandId) const;

    // Menus, the Window menu's list, and the enabling of Print, Preview,
    // Save and of the Tools commands (not while the active sounding is busy).
    void updateCommandStates();
    void updateRecentFiles(const std::vector<std::string>& paths);
    // The Window menu's list of the open soundings after its commands, as
    // "1 name", "2 name"... in the order they were opened, the active one
    // checked; choosing one activates its window.
    void updateWindowList();

protected:
    // Refused, with a message saying why, while a sounding is busy; closes
    // every sounding window first.
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* makeAction(int id, const char* text, const char* shortcut, const char* prompt);
    void buildMenus();
    void showMenus(int id);

    CLoftaEdApp* app_;
    QMdiArea* mdi_ = nullptr;
    QLabel* messagePart_ = nullptr;
    QLabel* configPart_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::vector<std::pair<int, QAction*>> actions_;
    std::vector<QMenu*> menus128_;
    std::vector<QMenu*> menus129_;
    QMenu* recent128_ = nullptr;
    QMenu* recent129_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    // The separator and the entries of the open soundings in windowMenu_.
    std::vector<QAction*> windowEntries_;
    int menuId_ = 0;
};
