// The Window menu of the shown main window, opened and chosen from with the
// mouse: after Cascade, Tile and Arrange Icons it lists the open soundings
// as "1 name", "2 name"... with the active one checked, and choosing one
// brings its window to the front; the list follows opening, closing and
// activation.

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>

#include "ShownSounding.h"
#include "doc/CLoftaEdDoc.h"

namespace {

constexpr int kFileClose = 57602;

class WindowMenuTest : public ShownSounding {
protected:
    QMenu* windowMenu()
    {
        for (QAction* a : frame()->menuBar()->actions())
            if (a->menu() && a->text() == "&Window") return a->menu();
        return nullptr;
    }

    // The texts of the menu's entries after its three commands, a check
    // mark shown as "*" before the checked one; "-" for a separator.
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        QMenu* menu = windowMenu();
        if (!menu) return out;
        const QList<QAction*> actions = menu->actions();
        for (int i = 3; i < actions.size(); ++i) {
            QAction* a = actions[i];
            if (a->isSeparator())
                out.push_back("-");
            else
                out.push_back((a->isChecked() ? "*" : "") + a->text().toStdString());
        }
        return out;
    }

    // The Window menu opened with a click on the menu bar and the entry of
    // that text clicked.
    bool choose(const std::string& text)
    {
        QMenuBar* bar = frame()->menuBar();
        QMenu* menu = windowMenu();
        if (!menu) return false;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          bar->actionGeometry(menu->menuAction()).center());
        QCoreApplication::processEvents();
        if (!menu->isVisible()) return false;
        for (QAction* a : menu->actions())
            if (a->text().toStdString() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(a).center());
                QCoreApplication::processEvents();
                return true;
            }
        menu->close();
        return false;
    }

    std::string sounding(const char* name)
    {
        const std::string path = sandbox.workDir() + "/" + name;
        if (!std::filesystem::exists(path)) std::filesystem::copy_file(dropPath(), path);
        return path;
    }
};

TEST_F(WindowMenuTest, ListsTheOpenSoundingsAndActivatesTheOneChosen)
{
    const std::string a = sounding("D20060501_110000.1");
    const std::string b = sounding("D20060501_120000.1");
    const std::string c = sounding("R&D_130000.1");
    ASSERT_NE(openShown(a), nullptr);
    using List = std::vector<std::string>;
    EXPECT_EQ(listed(), (List{"-", "*&1 D20060501_110000.1"}));

    ASSERT_NE(application->OpenDocumentFile(b), nullptr);
    ASSERT_NE(application->OpenDocumentFile(c), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(), (List{"-", "&1 D20060501_110000.1", "&2 D20060501_120000.1",
                              "*&3 R&&D_130000.1"}));

    // Chosen with the mouse: that sounding's window is the active one.
    ASSERT_TRUE(choose("&1 D20060501_110000.1"));
    ASSERT_NE(frame()->activeChild(), nullptr);
    EXPECT_EQ(frame()->activeChild()->document()->path(), a);
    EXPECT_EQ(listed(), (List{"-", "*&1 D20060501_110000.1", "&2 D20060501_120000.1",
                              "&3 R&&D_130000.1"}));
    // The active one chosen again stays checked.
    ASSERT_TRUE(choose("&1 D20060501_110000.1"));
    EXPECT_EQ(frame()->activeChild()->document()->path(), a);
    EXPECT_EQ(listed()[1], "*&1 D20060501_110000.1");

    // Closing renumbers the rest; the window now active is checked.
    frame()->action(kFileClose)->trigger();
    flushDeletes();
    QCoreApplication::processEvents();
    ASSERT_NE(frame()->activeChild(), nullptr);
    const bool cActive = frame()->activeChild()->document()->path() == c;
    EXPECT_EQ(listed(), (List{"-", std::string(cActive ? "" : "*") + "&1 D20060501_120000.1",
                              std::string(cActive ? "*" : "") + "&2 R&&D_130000.1"}));
    // The other one chosen.
    ASSERT_TRUE(choose(cActive ? "&1 D20060501_120000.1" : "&2 R&&D_130000.1"));
    EXPECT_EQ(frame()->activeChild()->document()->path(), cActive ? b : c);

    for (int i = 0; i < 2; ++i) {
        frame()->action(kFileClose)->trigger();
        flushDeletes();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(application->documentCount(), 0);
    EXPECT_TRUE(listed().empty());
}

}  // namespace
