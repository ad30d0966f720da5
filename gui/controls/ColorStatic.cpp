#include "controls/ColorStatic.h"

#include "controls/Colorref.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include <algorithm>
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
    title->elideMiddle_ = true;
    if (!text.isEmpty())
        title->setText(text);
    return title;
}

void ColorStatic::setText(const QString& text)
{
    QLabel::setText(text);
    if (elideMiddle_) setToolTip(text.trimmed().isEmpty() ? QString() : text);
}

QString ColorStatic::shownText() const
{
    if (!elideMiddle_) return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width() - 2 * margin());
}

QSize ColorStatic::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    // A long title asks for no more than a short one: the page keeps the
    // width of its window.
    if (elideMiddle_) size.setWidth(std::min(size.width(), minimumSizeHint().width() * 4));
    return size;
}

QSize ColorStatic::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    if (elideMiddle_) {
        const QMargins m = contentsMargins();
        size.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("W\u2026W")) + m.left() +
                      m.right() + 2 * margin());
    }
    return size;
}

void ColorStatic::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    if (!elideMiddle_ || shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    // The background is the label's own (auto-filled); only the text is
    // drawn here, shortened, with the label's alignment.
    QPainter painter(this);
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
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
