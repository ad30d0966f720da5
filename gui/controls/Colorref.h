#pragma once
// Colours as the program stores and hands them to its controls: COLORREF
// values 0x00BBGGRR (red in the low byte, blue in the third; the top byte
// is ignored), and their QColor equivalents. Inline so that every control
// library can use them without linking this one.

#include <QColor>

inline QColor fromColorref(unsigned colorref)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

inline unsigned toColorref(const QColor& colour)
{
    return unsigned(colour.red()) | (unsigned(colour.green()) << 8) |
           (unsigned(colour.blue()) << 16);
}
