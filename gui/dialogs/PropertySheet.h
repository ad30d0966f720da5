#pragma once
// A modal sheet of tabbed pages with OK and Cancel. The sheet does not own
// its pages: the caller keeps them (typically on its stack, beside the
// sheet, in either order); the sheet hands them back unparented when it
// is destroyed and forgets a page destroyed before it. While DialogScript is active DoModal shows nothing and
// returns the queued sheet result (none queued = 2, Cancel).

#include <QDialog>

#include <QPointer>

#include <string>
#include <vector>

class QTabWidget;

class PropertySheet : public QDialog {
    Q_OBJECT
public:
    PropertySheet(const std::string& caption, QWidget* parent = nullptr);
    ~PropertySheet() override;

    void addPage(QWidget* page, const std::string& caption);
    int pageCount() const;

    // 1 = OK, 2 = Cancel.
    int DoModal();

private:
    QTabWidget* tabs_;
    std::vector<QPointer<QWidget>> pages_;
};
