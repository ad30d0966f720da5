#include "controls/ColorStatic.h"

#include "controls/Colorref.h"

#include <QFont>
#include <QPalette>

#include <cstdlib>

ColorStatic::ColorStatic(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    applyColours();
}

ColorStatic::~ColorStatic() = default;

ColorStatic* ColorStatic::pageTitle(QWidget* parent, const QString& text)
{
    auto* title = new ColorStatic(parent);
    title->setFont("Arial", 16);
    title->setBackground(0x00FFFF);
    if (!text.isEmpty())
        title->setText(text);
    return title;
}

void ColorStatic::setTextColor(unsigned colorref)
{
    textColor_ = colorref & 0xFFFFFF;
    applyColours();
}

void ColorStatic::setBackground(unsigned colorref)
{
    background_ = colorref & 0xFFFFFF;
    applyColours();
}

void ColorStatic::setFont(const std::string& face, int height)
{
    // A fresh bold font of the face; the height is the character height in
    // pixels (its sign is ignored, 0 keeps the face's default size).
    QFont font(QString::fromStdString(face));
    if (height != 0)
        font.setPixelSize(std::abs(height));
    font.setBold(true);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    QLabel::setFont(font);
    ownFont_ = true;
}

void ColorStatic::applyColours()
{
    QPalette pal = palette();
    const QColor text = fromColorref(textColor_);
    const QColor back = fromColorref(background_);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::Window, back);
    }
    setPalette(pal);
    update();
}
