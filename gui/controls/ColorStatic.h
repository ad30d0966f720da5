#pragma once
// A label with its own text colour, background colour and optional bold
// font. Colours are COLORREF values (0x00BBGGRR, red in the low byte).

#include <QLabel>

#include <string>

class ColorStatic : public QLabel {
    Q_OBJECT
public:
    explicit ColorStatic(QWidget* parent = nullptr);
    ~ColorStatic() override;

    // The title label of a page: bold Arial of height 16 on the yellow
    // background 0x00FFFF, showing text until the page sets its title (an
    // empty text leaves the label's text untouched). A title wider than the
    // label is shown shortened in the middle with "\u2026", the whole of it
    // in the label's tip; the label never asks its page for more width.
    static ColorStatic* pageTitle(QWidget* parent, const QString& text = QStringLiteral("   "));

    // The text (text() keeps it whole); a title label also takes it as its tip.
    void setText(const QString& text);
    // The text as the label shows it at its present width: text(), or for a
    // title label that is too wide, text() shortened in the middle.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Text colour; the next repaint shows it. Black at construction.
    void setTextColor(unsigned colorref);
    // Background colour; grey 0xBEBEBE at construction.
    void setBackground(unsigned colorref);
    // Replaces the label's own font by a bold font of the face and the
    // character height in pixels. Without it the label keeps the font of
    // the dialog it sits on.
    void setFont(const std::string& face, int height);
    using QLabel::setFont;

    unsigned textColor() const { return textColor_; }
    unsigned background() const { return background_; }
    bool hasOwnFont() const { return ownFont_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColours();

    unsigned textColor_ = 0;
    unsigned background_ = 0xBEBEBE;
    bool ownFont_ = false;
    bool elideMiddle_ = false;
};
