// The shown window on a 1024x768 screen stays usable: with sounding names
// of 70, 90 and 255 bytes every control of every page lies inside the
// sounding window (the title band shortens the name in the middle and
// keeps it whole in its tip), and every message box fits the screen with
// its text broken into lines and its buttons on the screen.

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <filesystem>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "controls/ColorStatic.h"
#include "graphctl/GraphProperty.h"
#include "graphctl/GraphWidget.h"
#include "dialogs/MessageDialog.h"
#include "doc/CLoftaEdDoc.h"
#include "message/TabWMOGrid.h"
#include "run/ProcessingRun.h"
#include "skewt/TabSkewT.h"
#include "xy/TabXYGraph.h"

namespace {

constexpr int kModify = 1041;
constexpr int kFileClose = 57602;

class WindowFitsTest : public ShownSounding {
protected:
    void SetUp() override
    {
        // The screen of this test program: 1024x768, when the program's
        // application is still to be made (each test runs in a program of
        // its own under ctest). The screen file is the program's own: the
        // platform reads it when the application is made and ends the
        // program on a file that another test program is still writing.
        if (!appInstance()) {
            const std::string config = sandbox.workDir() + "/screen-1024x768.json";
            writeFile(config,
                      "{ \"screens\": [ { \"name\": \"Screen1024\", \"x\": 0, \"y\": 0, "
                      "\"width\": 1024, \"height\": 768, \"logicalDpi\": 96, "
                      "\"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n");
            qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
        }
        ShownSounding::SetUp();
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        if (screen != QSize(1024, 768))
            GTEST_SKIP() << "the screen is " << screen.width() << "x" << screen.height()
                         << " (the application was made before this test)";
    }

    // A copy of the bundled dropsonde whose file name is bytes long.
    std::string copyNamed(std::size_t bytes)
    {
        std::string name = "D20060501_120000";
        while (name.size() + 2 < bytes) name += static_cast<char>('a' + name.size() % 26);
        name += ".1";
        const std::string path = sandbox.workDir() + "/" + name;
        std::filesystem::copy_file(dropPath(), path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // The rectangle of w in the main window's coordinates.
    QRect inFrame(const QWidget* w) const
    {
        return QRect(w->mapTo(frame(), QPoint(0, 0)), w->size());
    }

    // Every visible control of the view that lies outside the area the
    // sounding window shows: a control in a scrolling area counts by that
    // area, a part of a table by the table.
    std::vector<std::string> outside(CLoftaEdView* view) const
    {
        const QWidget* viewport = frame()->mdiArea()->viewport();
        const QRect shown = inFrame(viewport);
        std::vector<std::string> found;
        for (QWidget* w : view->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            bool counted = true;
            for (QWidget* up = w->parentWidget(); up && up != view; up = up->parentWidget())
                if (qobject_cast<QAbstractItemView*>(up) || qobject_cast<QScrollArea*>(up))
                    counted = false;
            if (!counted) continue;
            if (!shown.contains(inFrame(w))) {
                const QRect r = inFrame(w);
                QString what = w->metaObject()->className();
                if (auto* b = qobject_cast<QAbstractButton*>(w)) what += " " + b->text();
                found.push_back(what.toStdString() + " at x " + std::to_string(r.x()) + ".." +
                                std::to_string(r.right()) + ", y " + std::to_string(r.y()) +
                                ".." + std::to_string(r.bottom()));
            }
        }
        return found;
    }

    // The box's text and whether it and its buttons lie on the screen.
    struct BoxSeen {
        bool came = false;
        std::string text;
        bool onScreen = false;
        int buttons = 0;
        int buttonsOnScreen = 0;
        int textLines = 0;
    };
    static void look(MessageDialog* box, BoxSeen& seen)
    {
        seen.came = true;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        auto* label = box->findChild<QLabel*>("message");
        seen.text = label->text().toStdString();
        seen.textLines = label->height() / std::max(1, label->fontMetrics().lineSpacing());
        seen.onScreen = screen.contains(box->frameGeometry());
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            ++seen.buttons;
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            // On the screen and inside the box.
            if (screen.contains(r) && box->geometry().contains(r)) ++seen.buttonsOnScreen;
        }
    }
};

TEST_F(WindowFitsTest, LongNamesKeepEveryControlInTheWindow)
{
    for (std::size_t bytes : {70u, 90u, 255u}) {
        SCOPED_TRACE(std::to_string(bytes) + " bytes");
        const std::string path = copyNamed(bytes);
        CLoftaEdView* view = openShown(path);
        ASSERT_NE(view, nullptr);
        for (int tab = 0; tab < view->tabControl()->count(); ++tab) {
            SCOPED_TRACE(view->tabControl()->tabText(tab).toStdString());
            chooseTab(view, tab);
            for (const std::string& w : outside(view)) ADD_FAILURE() << w << " is outside";
        }
        // The title band: the whole title in its tip, shortened in the
        // middle where it is too long, its beginning and end kept.
        chooseTab(view, CLoftaEdView::WMO);
        ColorStatic* band = view->wmoPage().titleLabel();
        const QString title = QString::fromStdString(view->document()->processingRun()->title());
        ASSERT_NE(title.indexOf(QString::fromStdString(std::filesystem::path(path).filename())), -1);
        EXPECT_EQ(band->toolTip(), title);
        const QString shown = band->shownText();
        EXPECT_LE(band->fontMetrics().horizontalAdvance(shown), band->contentsRect().width());
        if (bytes == 255u) {
            EXPECT_NE(shown.indexOf(QChar(0x2026)), -1) << shown.toStdString();
            EXPECT_TRUE(shown.startsWith(title.left(5))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(title.right(3))) << shown.toStdString();
        }
        application.reset();
        flushDeletes();
    }
}

TEST_F(WindowFitsTest, EveryBoxFitsTheScreenWithItsTextWhole)
{
    const std::string path = copyNamed(255);
    CLoftaEdView* view = openShown(path);
    ASSERT_NE(view, nullptr);
    const std::string name = std::filesystem::path(path).filename();

    // The question at close about hand edits that were not saved.
    chooseTab(view, CLoftaEdView::WMO);
    TabWMOGrid& page = view->wmoPage();
    clickCell(page.grid(), 1, 1);
    DialogScript::queueEditText("EDIT1");
    clickButton(page.button(kModify));
    ASSERT_EQ(page.modifiedLabel()->text().toStdString(), "modified groups:1");
    DialogScript::disable();
    BoxSeen question;
    onNextModal<MessageDialog>([&question](MessageDialog* box) {
        look(box, question);
        auto* buttons = box->findChild<QDialogButtonBox*>();
        QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
        QTest::mouseClick(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
    });
    frame()->action(kFileClose)->trigger();
    ASSERT_TRUE(question.came);
    EXPECT_NE(question.text.find("Sounding: " + name), std::string::npos) << question.text;
    EXPECT_TRUE(question.onScreen);
    EXPECT_EQ(question.buttons, 3);
    EXPECT_EQ(question.buttonsOnScreen, question.buttons);
    EXPECT_GE(question.textLines, 3);
    // Cancel kept the sounding open.
    EXPECT_EQ(application->documentCount(), 1);

    // Refusals naming a long path: one of a name's length, and one of
    // fifteen such directories (some 3000 bytes, broken into many lines).
    std::string deep = sandbox.workDir();
    for (int i = 0; i < 15; ++i) deep += "/" + name.substr(0, 200);
    for (const std::string& gone :
         {sandbox.workDir() + "/" + name.substr(0, 200) + "-gone.1", deep + "/gone.1"}) {
        SCOPED_TRACE(std::to_string(gone.size()) + " bytes");
        BoxSeen refusal;
        onNextModal<MessageDialog>([&refusal](MessageDialog* box) {
            look(box, refusal);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(application->OpenDocumentFile(gone), nullptr);
        ASSERT_TRUE(refusal.came);
        EXPECT_EQ(refusal.text, gone + "\nThe file cannot be opened: No such file or directory.");
        EXPECT_TRUE(refusal.onScreen);
        EXPECT_EQ(refusal.buttonsOnScreen, 1);
        EXPECT_GE(refusal.textLines, gone.size() > 2000 ? 10 : 2);
    }
    DialogScript::enable();
}

// A 255-byte name in the places that show it in one line: the graphs'
// titles, shortened in the middle inside the graph (their beginning and
// their end, the time stamp, in sight); the Window menu's entry, narrower
// than half the screen; and the name the QC page's Save proposes, which
// the dialog takes (a file name holds 255 bytes at most).
TEST_F(WindowFitsTest, LongNamesFitTheGraphTitlesTheMenuAndTheSaveName)
{
    constexpr int kFileSave = 57603;
    CLoftaEdView* view = openShown(copyNamed(255));
    ASSERT_NE(view, nullptr);

    const struct {
        const char* name;
        int tab;
        GraphWidget* graph;
        int text;   // the property of the text with the name
    } graphs[] = {
        {"XY Graph subtitle", CLoftaEdView::XYGraph,
         dynamic_cast<GraphWidget*>(view->xyPage().graphControl()), GraphProperty::kSubtitle},
        {"Skew-T title", CLoftaEdView::SkewT, view->skewTPage().graph(), GraphProperty::kTitle},
    };
    for (const auto& g : graphs) {
        SCOPED_TRACE(g.name);
        chooseTab(view, g.tab);
        ASSERT_NE(g.graph, nullptr);
        const QString full = QString::fromStdString(g.graph->textValue(g.text));
        ASSERT_GT(full.size(), 255);
        const QRectF area(g.graph->rect());
        bool found = false;
        for (const GraphWidget::TitleLine& line : g.graph->titleLines(area)) {
            EXPECT_GE(line.rect.left(), area.left()) << line.text.toStdString();
            EXPECT_LE(line.rect.right(), area.right()) << line.text.toStdString();
            if (!line.text.startsWith(full.left(12))) continue;
            found = true;
            EXPECT_TRUE(line.text.endsWith(full.right(12))) << line.text.toStdString();
        }
        EXPECT_TRUE(found) << "the text is not drawn";
    }

    QMenu* windowMenu = nullptr;
    for (QAction* a : frame()->menuBar()->actions())
        if (a->menu() && a->text() == "&Window") windowMenu = a->menu();
    ASSERT_NE(windowMenu, nullptr);
    const QString entry = windowMenu->actions().last()->text();
    ASSERT_TRUE(entry.startsWith("&1 D20060501")) << entry.toStdString();
    EXPECT_LT(windowMenu->fontMetrics().horizontalAdvance(entry),
              QGuiApplication::primaryScreen()->availableGeometry().width() / 2);

    chooseTab(view, CLoftaEdView::QC);
    DialogScript::disable();
    std::string proposed;
    bool asked = false, saveEnabled = false;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        asked = true;
        QCoreApplication::processEvents();
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            proposed = name->text().toStdString();
        if (auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox"))
            saveEnabled = box->button(QDialogButtonBox::Save) &&
                          box->button(QDialogButtonBox::Save)->isEnabled();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    frame()->action(kFileSave)->trigger();
    DialogScript::enable();
    ASSERT_TRUE(asked);
    EXPECT_EQ(proposed.rfind("D20060501", 0), 0u) << proposed;
    EXPECT_LE(proposed.size(), 255u) << proposed;
    EXPECT_TRUE(saveEnabled) << proposed.size() << " bytes: " << proposed;
}

}  // namespace
