/*
 * Keeps the text and background colours as 24-bit COLORREF values and rewrites the palette after
 * each change.
 */
#include "controls/ColorEdit.h"

#include "controls/Colorref.h"

#include <QPalette>

ColorEdit::ColorEdit(QWidget* parent) : QLineEdit(parent)
{
    setAutoFillBackground(true);
    applyColours();
}

ColorEdit::~ColorEdit() = default;

void ColorEdit::setTextColor(unsigned colorref)
{
    // The mask drops the top byte, so 0xFF0000FF is stored as 0x0000FF (red).
    textColor_ = colorref & 0xFFFFFF;
    applyColours();
}

void ColorEdit::setBackground(unsigned colorref)
{
    background_ = colorref & 0xFFFFFF;
    applyColours();
}

void ColorEdit::applyColours()
{
    QPalette pal = palette();
    const QColor text = fromColorref(textColor_);
    const QColor back = fromColorref(background_);
    // All three colour groups get the same colours, so the field looks the same whether focused,
    // unfocused or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::Window, back);
    }
    setPalette(pal);
    update();
}
