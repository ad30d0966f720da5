/*
 * Shows the run's processing log as a flat list. create builds a title label above the list, and
 * refresh, once a document is set, rebuilds both from the run: each category's line is followed by
 * its own lines, each prefixed with a tab.
 */
#include "pages/TabSummary.h"

#include "controls/ColorStatic.h"
#include "doc/CLoftaEdDoc.h"
#include "run/ProcessingRun.h"

#include <QListWidget>
#include <QVBoxLayout>

TabSummary::TabSummary() = default;

TabSummary::~TabSummary() = default;

bool TabSummary::create(QWidget* parent)
{
    setParent(parent);
    auto* layout = new QVBoxLayout(this);
    title_ = ColorStatic::pageTitle(this);
    layout->addWidget(title_);
    list_ = new QListWidget(this);
    // Sorting stays off so that each tab-indented line stays under its category.
    list_->setSortingEnabled(false);
    layout->addWidget(list_, 1);
    return true;
}

void TabSummary::refresh()
{
    // While nothing can be shown yet, the list keeps whatever it showed before.
    if (!doc_ || !doc_->processingRun() || !list_) return;
    const ProcessingRun* run = doc_->processingRun();
    if (!run->hasData()) return;
    QStringList lines;
    for (const std::string& category : run->logCategories()) {
        lines.append(QString::fromStdString(category));
        for (const std::string& line : run->logLines(category)) {
            lines.append(QString::fromStdString("\t" + line));
        }
    }
    list_->clear();
    list_->addItems(lines);
    if (title_) title_->setText(QString::fromStdString(run->title()));
}
