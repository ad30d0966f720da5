#pragma once
// The Tab order of a page or dialog in its reading order: the controls
// that take the focus by Tab, in the order the window's layouts place them
// (a grid layout row by row and, within a row, column by column; a form
// layout row by row, label before field; a box layout in its order; the
// controls inside a group box, frame, plain container, a scroll area's
// widget or the pages of a tab or stack where that container stands).
// Controls that no layout places keep their place in the chain. Apply it
// once the window's layouts and pages are set up (again after a page is
// added).

class QWidget;

#include <vector>

class ReadingTabOrder {
public:
    // Chains the focusable controls of window in reading order.
    static void apply(QWidget* window);
    // The focusable controls of window in reading order (the chain apply
    // sets up).
    static std::vector<QWidget*> controls(QWidget* window);
};
