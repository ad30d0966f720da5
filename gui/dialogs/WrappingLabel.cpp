/*
 * A plain-text, word-wrapping label that breaks its own lines with QTextLayout, so heightForWidth
 * and paintEvent break them the same way. breakInto lays out the text at a given width, one line
 * spacing per line, and returns the total height. naturalWidth measures the widest unwrapped line
 * plus margins.
 */
#include "dialogs/WrappingLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// The text for a text layout: its line ends as line separators.
QString layoutText(const QString& text)
{
    QString t = text;
    // Explicit line ends become U+2028 line separators, which end a line inside the one paragraph
    // the layout holds.
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

}  // namespace

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

WrappingLabel::~WrappingLabel() = default;

int WrappingLabel::naturalWidth() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest + 2 * margin() + contentsMargins().left() + contentsMargins().right();
}

int WrappingLabel::breakInto(QTextLayout& layout, int width) const
{
    QTextOption option(alignment());
    // A word wider than the width is broken inside the word instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(layoutText(text()));
    layout.setFont(font());
    layout.setTextOption(option);
    const QFontMetrics metrics(font());
    qreal y = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // Clamped to at least 1, so a zero or negative width (for example -5) still lays out one
        // line per step.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
    // The height is lines times line spacing; for example, three lines at a 15-pixel spacing give
    // 45.
    return static_cast<int>(std::ceil(y));
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // The margins are removed first, so lines are broken at the same width that paintEvent's area
    // gets.
    const int inner = width - 2 * margin() - m.left() - m.right();
    QTextLayout layout;
    return breakInto(layout, inner) + 2 * margin() + m.top() + m.bottom();
}

void WrappingLabel::paintEvent(QPaintEvent*)
{
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextLayout layout;
    breakInto(layout, area.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, area.topLeft());
}
