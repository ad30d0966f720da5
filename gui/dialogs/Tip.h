#pragma once
// A small frameless tip window with one text, kept above the other
// windows; used by the graphs to show the value under the mouse.
// Destroyed by delete (it is not a child of the parent widget's layout).
// It never outstays what it points at: when its parent is hidden (another
// tab chosen), its parent's window loses the focus or the program is no
// longer the active one, the tip hides and deletes itself later; so it
// does when the mouse leaves the area given to hideOnLeave. It never takes
// the mouse itself, so it cannot draw the pointer off that area.

#include <QPointer>
#include <QWidget>

#include <string>

class QLabel;

class Tip : public QWidget {
    Q_OBJECT
public:
    Tip(const std::string& text, QWidget* parent = nullptr);
    ~Tip() override;

    // Shows the tip near the mouse; true when shown.
    bool Create();
    // Moves the tip's top-left corner to a global screen position (pixels) and
    // raises it; its size is kept.
    void moveTo(int globalX, int globalY);
    // The tip points at something inside area (not owned): when the mouse
    // leaves area or area is hidden, the tip goes as above.
    void hideOnLeave(QWidget* area);

    std::string text() const;
    void setText(const std::string& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dismiss();

    QLabel* label_;
    QPointer<QWidget> area_;
};
