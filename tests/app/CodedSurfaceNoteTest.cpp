// The surface pressure typed as an override on the Main page of the shown
// dropsonde, and RECOMPUTE: the message codes the surface extrapolated
// below the last frame, which gets the override; the page says which value
// is coded and why, beside the override, and says nothing when the coded
// value is the one typed or no override is given.

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <cstdio>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "pages/OverrideRows.h"
#include "pages/TabMain.h"
#include "wmo/WMOMessage.h"

namespace {

using CodedSurfaceNoteTest = ShownSounding;

TEST_F(CodedSurfaceNoteTest, ThePageSaysWhichSurfacePressureIsCodedAndWhy)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::Main);
    TabMain& main = view->mainPage();
    ASSERT_NE(main.surfaceNoteLabel(), nullptr);
    EXPECT_EQ(main.surfaceNoteLabel()->text().toStdString(), "");

    QLineEdit* edit = main.overrideEdit(OverrideRows::SurfacePressure);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    typeText(edit, "1008.0");
    clickButton(main.recomputeButton());
    QCoreApplication::processEvents();

    const std::string reported =
        main.reportedField(OverrideRows::SurfacePressure)->text().toStdString();
    ASSERT_NE(reported, "1008.0");
    const std::string note = main.surfaceNoteLabel()->text().toStdString();
    EXPECT_EQ(note.rfind("coded surface " + reported + " mb: ", 0), 0u) << note;
    EXPECT_NE(note.find(" s below the last frame"), std::string::npos) << note;
    EXPECT_TRUE(main.surfaceNoteLabel()->isVisible());
    // The message codes the value the note names.
    const double coded = std::stod(reported);
    char group[8];
    std::snprintf(group, sizeof group, "99%03d", static_cast<int>(std::lround(coded)) % 1000);
    EXPECT_EQ(surfaceGroups(*view->document()->wmoMessage(), 1), group);

    // Without the override the note goes.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    clickButton(main.recomputeButton());
    QCoreApplication::processEvents();
    EXPECT_EQ(main.surfaceNoteLabel()->text().toStdString(), "");
}

}  // namespace
