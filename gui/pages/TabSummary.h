#pragma once
// The "Summary" tab page: the processing's message log, category by
// category, each category's lines indented by a tab.

#include <QWidget>

class CLoftaEdDoc;
class ColorStatic;
class QListWidget;

class TabSummary : public QWidget {
    Q_OBJECT
public:
    TabSummary();
    ~TabSummary() override;

    void setDocument(CLoftaEdDoc* doc) { doc_ = doc; }
    CLoftaEdDoc* document() const { return doc_; }

    // Builds the list and the title label under parent. True.
    bool create(QWidget* parent);
    // Refills the list from the run's log once QC results exist.
    void refresh();

    ColorStatic* titleLabel() const { return title_; }
    QListWidget* list() const { return list_; }

private:
    CLoftaEdDoc* doc_ = nullptr;
    ColorStatic* title_ = nullptr;
    QListWidget* list_ = nullptr;
};
