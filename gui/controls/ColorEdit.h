#pragma once
// A one-line edit field (the pages use it read-only) with its own text and
// background colours. Colours are COLORREF values (0x00BBGGRR).

#include <QLineEdit>

class ColorEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ColorEdit(QWidget* parent = nullptr);
    ~ColorEdit() override;

    // Text colour; black at construction.
    void setTextColor(unsigned colorref);
    // Background colour; grey 0xBEBEBE at construction.
    void setBackground(unsigned colorref);

    unsigned textColor() const { return textColor_; }
    unsigned background() const { return background_; }

private:
    void applyColours();

    unsigned textColor_ = 0;
    unsigned background_ = 0xBEBEBE;
};
