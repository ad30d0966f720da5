#pragma once
// The text label of a message box: plain text broken into lines at blanks
// to fit a width, and a word longer than the width (a long path, say)
// broken where it must, so that no text is ever cut off. text() keeps the
// text exactly as given; only the drawing breaks it.

#include <QLabel>

class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    WrappingLabel(const QString& text, QWidget* parent);
    ~WrappingLabel() override;

    // The width (px) of the text's longest line, unbroken.
    int naturalWidth() const;
    // The height (px) of the text broken to the width (px).
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text broken to the width into layout; returns its height (px).
    int breakInto(class QTextLayout& layout, int width) const;
};
