/*
 * Checks that the colour label and colour edit start as black text on grey in their dialog's font,
 * paint any background and text colours set on them, and let a second font of their own replace
 * the first without touching the dialog. The fixture gives a dialog a 13-pixel font and stacks one
 * of each control in a vertical layout. Each test either reads the controls' accessors or grabs a
 * control into an image and tests pixels against colours with `near` and `countNear`.
 */
#include "controls/ColorEdit.h"
#include "controls/ColorStatic.h"
#include "../support/TestApp.h"

#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Compares only red, green and blue and ignores alpha; a tolerance of 0 asks for an exact match.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Number of pixels within the tolerance of a colour.
int countNear(const QImage& image, const QColor& colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance))
                ++n;
    return n;
}

class ColorControlsTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override
    {
        app();
        // The odd pixel size of 13 lets the tests tell a font taken from the dialog from one the
        // control sets itself.
        QFont dialogFont(QStringLiteral("DejaVu Sans"));
        dialogFont.setPixelSize(13);
        dialog.setFont(dialogFont);
        auto* layout = new QVBoxLayout(&dialog);
        label = new ColorStatic(&dialog);
        edit = new ColorEdit(&dialog);
        // Wide capitals give the text enough dark pixels to survive the tolerance counts.
        label->setText(QStringLiteral("MMMMWWWW"));
        edit->setText(QStringLiteral("MMMMWWWW"));
        edit->setReadOnly(true);
        layout->addWidget(label);
        layout->addWidget(edit);
        dialog.resize(300, 120);
    }

    // `grab` paints the widget off screen, so the tests need not show the dialog first.
    QImage render(QWidget* w) { return w->grab().toImage(); }

    QWidget dialog;
    ColorStatic* label = nullptr;
    ColorEdit* edit = nullptr;
};

TEST_F(ColorControlsTest, DefaultsAreBlackOnGreyInTheDialogFont)
{
    // Colours are unsigned values with red in the low byte, so 0xBEBEBE is the grey 190, 190, 190
    // checked in the rendered image below.
    EXPECT_EQ(label->textColor(), 0u);
    EXPECT_EQ(label->background(), 0xBEBEBEu);
    EXPECT_FALSE(label->hasOwnFont());
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(edit->textColor(), 0u);
    EXPECT_EQ(edit->background(), 0xBEBEBEu);

    const QImage image = render(label);
    // Pixel (1, 1) lies in the margin, away from any glyph, so it shows the background only.
    EXPECT_TRUE(near(image.pixelColor(1, 1), QColor(190, 190, 190), 0));
    // The tolerance of 30 lets anti-aliased glyph pixels count as black.
    EXPECT_GT(countNear(image, QColor(0, 0, 0), 30), 0);
}

TEST_F(ColorControlsTest, StaticPaintsItsColours)
{
    label->setBackground(0x00FFFF);   // yellow
    label->setTextColor(0xFF0000);    // blue
    label->setFont("DejaVu Sans", 24);
    // The 24-pixel font needs the label resized to its new hint before the grab.
    label->adjustSize();
    const QImage image = render(label);
    EXPECT_TRUE(near(image.pixelColor(1, 1), QColor(255, 255, 0), 0));
    EXPECT_GT(countNear(image, QColor(0, 0, 255), 40), 10);
    // Not one pixel of the default grey may remain, so the new background covers the whole label.
    EXPECT_EQ(countNear(image, QColor(190, 190, 190), 0), 0);
}

TEST_F(ColorControlsTest, EditPaintsItsColours)
{
    edit->setBackground(0x0000FF);   // red
    edit->setTextColor(0xFF0000);    // blue
    const QImage image = render(edit);
    // A point halfway across and four pixels above the bottom edge is taken to lie in the edit's
    // background below its text.
    const QPoint inside(image.width() / 2, image.height() - 4);
    EXPECT_TRUE(near(image.pixelColor(inside), QColor(255, 0, 0), 0));
    EXPECT_GT(countNear(image, QColor(0, 0, 255), 60), 0);
    EXPECT_EQ(edit->background(), 0x0000FFu);
    EXPECT_EQ(edit->textColor(), 0xFF0000u);
}

TEST_F(ColorControlsTest, SecondFontReplacesTheFirst)
{
    label->setFont("DejaVu Sans", 16);
    label->setFont("DejaVu Serif", 22);
    EXPECT_TRUE(label->hasOwnFont());
    EXPECT_EQ(label->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(label->font().pixelSize(), 22);
    // Only a family and a size are passed, yet the font reads as bold.
    EXPECT_TRUE(label->font().bold());
    // The dialog's font is untouched.
    EXPECT_EQ(dialog.font().pixelSize(), 13);
    EXPECT_EQ(edit->font().pixelSize(), 13);
}

TEST_F(ColorControlsTest, ColoursChangeAtAnyTime)
{
    label->setBackground(0x00FF00);
    EXPECT_TRUE(near(render(label).pixelColor(1, 1), QColor(0, 255, 0), 0));
    label->setBackground(0x123456);
    // 0x123456 is read as red 0x56, green 0x34 and blue 0x12.
    EXPECT_TRUE(near(render(label).pixelColor(1, 1), QColor(0x56, 0x34, 0x12), 0));
}

} // namespace
