// What Tools > Options changes reaches the shown window as its pages say:
// the options sheet's last column names when, and a value that Recompute
// applies is applied by Tools > Recompute in the open window.

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <map>
#include <memory>

#include "OptionsSheetDriver.h"
#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "dialogs/AdvConfigPage.h"
#include "dialogs/PropertySheet.h"
#include "skewt/SkewT.h"
#include "skewt/TabSkewT.h"

namespace {

constexpr int kOptions = OptionsSheetDriver::kOptions;
constexpr int kRecompute = 32775;

using OptionsTakeEffectTest = ShownSounding;

// The skew-T's barb column follows "NumberSkewTWinds" once Tools > Recompute
// has run, as the sheet says, in the window that was open all along.
TEST_F(OptionsTakeEffectTest, RecomputeAppliesTheSkewTWindCount)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::SkewT);
    ASSERT_NE(view->skewTPage().skewT(), nullptr);
    EXPECT_EQ(view->skewTPage().skewT()->windBarbCount(), 20);

    DialogScript::disable();
    struct Seen {
        bool came = false;
        std::string shown, effect;
    };
    auto seen = std::make_shared<Seen>();
    onNextModal<PropertySheet>([seen](PropertySheet* sheet) {
        seen->came = true;
        AdvConfigPage* page = OptionsSheetDriver::pageShowing(sheet, "NumberSkewTWinds");
        if (!page) {
            sheet->reject();
            return;
        }
        OptionsSheetDriver::typeValue(page, "NumberSkewTWinds", "8");
        seen->shown = page->shownValue("NumberSkewTWinds");
        if (QTableWidgetItem* item = page->table()->item(OptionsSheetDriver::rowOf(page, "NumberSkewTWinds"), 2))
            seen->effect = item->text().toStdString();
        auto* buttons = sheet->findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
    });
    frame()->action(kOptions)->trigger();
    DialogScript::enable();
    ASSERT_TRUE(seen->came);
    EXPECT_EQ(seen->shown, "8");
    EXPECT_EQ(seen->effect, "Recompute");

    frame()->action(kRecompute)->trigger();
    QCoreApplication::processEvents();
    chooseTab(view, CLoftaEdView::Main);
    chooseTab(view, CLoftaEdView::SkewT);
    ASSERT_NE(view->skewTPage().skewT(), nullptr);
    EXPECT_EQ(view->skewTPage().skewT()->windBarbCount(), 8);
}

// Every option shown says when a change of it takes effect; those the
// window reads only when it opens, or the program only at its start, say
// so.
TEST_F(OptionsTakeEffectTest, EveryOptionSaysWhenItTakesEffect)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    DialogScript::disable();
    auto effects = std::make_shared<std::map<std::string, std::string>>();
    auto header = std::make_shared<std::string>();
    auto notesFit = std::make_shared<int>(0);
    onNextModal<PropertySheet>([effects, header, notesFit](PropertySheet* sheet) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        auto* tabs = sheet->findChild<QTabWidget*>();
        for (AdvConfigPage* page : sheet->findChildren<AdvConfigPage*>()) {
            // Each page shown with a click on its tab; the note that says
            // how to read the column is whole on it.
            if (tabs) {
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                                  bar->tabRect(tabs->indexOf(page)).center());
                QCoreApplication::processEvents();
            }
            QLabel* note = page->note();
            const QRect room = note->contentsRect();
            const QRect needed = note->fontMetrics().boundingRect(
                QRect(0, 0, room.width(), 0), Qt::TextWordWrap, note->text());
            if (note->text().contains("takes effect") && needed.height() <= room.height())
                ++*notesFit;
            QTableWidget* table = page->table();
            if (QTableWidgetItem* h = table->horizontalHeaderItem(2))
                *header = h->text().toStdString();
            const std::vector<std::string> names = page->shownOptions();
            for (int row = 0; row < int(names.size()); ++row) {
                QTableWidgetItem* item = table->item(row, 2);
                (*effects)[names[size_t(row)]] = item ? item->text().toStdString() : "";
            }
        }
        QTest::keyClick(sheet, Qt::Key_Escape);
    });
    frame()->action(kOptions)->trigger();
    DialogScript::enable();

    EXPECT_EQ(*header, "Takes effect");
    EXPECT_EQ(*notesFit, 2);
    // The 76 standard options and the sounding's own "SfcAltitude".
    EXPECT_EQ(effects->size(), 77u);
    // Every option not read at Recompute, and some that are.
    const std::map<std::string, std::string> expected = {
        {"WindSmoothWL", "Recompute"},      {"DoLevels", "Recompute"},
        {"CallSign", "Recompute"},          {"NumberSkewTWinds", "Recompute"},
        {"ReportObservedPos", "Recompute"}, {"DoQC", "Recompute"},
        {"PlotPixelsX", "next use"},        {"PlotPixelsY", "next use"},
        {"PlotFileFormat", "next use"},     {"TempAppendNNNN", "next use"},
        {"TempEmailAddress", "next use"},   {"WmoSaveDir", "next use"},
        {"QCSaveDir", "next use"},          {"RawSaveDir", "next use"},
        {"XYPlotSaveDir", "next use"},      {"SkewTPlotSaveDir", "next use"},
        {"ACtype", "new window"},           {"BaudRateIndex", "new window"},
        {"CommPortIndex", "new window"},    {"ACagency", "new window"},
        {"MissionStorm", "new window"},     {"MissionId", "new window"},
        {"IcaoIndex", "new window"},        {"AbrHdrOvr", "new window"},
        {"AtcfId", "new window"},           {"OptIcao", "new window"},
        {"DataDir", "next File Open"},      {"AutoFile", "next start"},
        {"SfcAltitude", "Recompute"}};
    const int notAtRecompute = static_cast<int>(std::count_if(
        effects->begin(), effects->end(), [](const auto& e) { return e.second != "Recompute"; }));
    EXPECT_EQ(notAtRecompute, 22);
    for (const auto& [name, when] : expected) EXPECT_EQ((*effects)[name], when) << name;
    for (const auto& [name, when] : *effects) EXPECT_FALSE(when.empty()) << name;
}

}  // namespace
