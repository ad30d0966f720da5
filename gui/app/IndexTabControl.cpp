/*
 * Pages are added in order and take their captions from a "|"-separated list set beforehand, and
 * setCaptions also renames tabs that already exist. A scrollable page sits inside a frameless
 * scroll area, which page() sees through. Changes of the current tab are passed on as tabSelected,
 * and property 51 maps onto tab enabling.
 */
#include "app/IndexTabControl.h"

#include <QFont>
#include <QScrollArea>
#include <QString>
#include <QTabBar>

IndexTabControl::IndexTabControl(QWidget* parent) : QTabWidget(parent)
{
    // The tab bar gets Arial at the point size the widget already has.
    QFont f("Arial");
    f.setPointSize(font().pointSize());
    tabBar()->setFont(f);
    // currentChanged reports -1 when the last tab is removed, so only real indexes reach
    // tabSelected.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0) emit tabSelected(index);
    });
}

void IndexTabControl::setCaptions(const std::string& captions)
{
    // Splitting example: "&Main|&Raw" gives "&Main" and "&Raw". An empty text gives one empty
    // caption, and a trailing bar gives a trailing empty one.
    captions_.clear();
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type bar = captions.find('|', start);
        captions_.push_back(captions.substr(start, bar == std::string::npos ? std::string::npos
                                                                            : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // Only existing tabs are renamed; further captions wait for addPage.
    for (int i = 0; i < count() && i < static_cast<int>(captions_.size()); ++i)
        setTabText(i, QString::fromStdString(captions_[static_cast<std::size_t>(i)]));
}

void IndexTabControl::addPage(QWidget* page, bool scrollable)
{
    // The new tab's index is the present count, so the third page added takes captions_[2]; past
    // the list's end its caption is empty.
    const std::size_t index = static_cast<std::size_t>(count());
    const std::string caption = index < captions_.size() ? captions_[index] : std::string();
    if (!scrollable) {
        addTab(page, QString::fromStdString(caption));
        return;
    }
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    addTab(area, QString::fromStdString(caption));
}

QWidget* IndexTabControl::page(int index) const
{
    QWidget* w = widget(index);
    // qobject_cast gives null for a page added without a scroll area, and that page is returned as
    // it is.
    if (auto* area = qobject_cast<QScrollArea*>(w)) return area->widget();
    return w;
}

void IndexTabControl::setIndexedBool(int dispatchId, short index, bool value)
{
    if (index < 0 || index >= count()) return;
    if (dispatchId == kTabEnabledProperty) setTabEnabled(index, value);
}

bool IndexTabControl::indexedBool(int dispatchId, short index) const
{
    if (index < 0 || index >= count()) return false;
    if (dispatchId == kTabEnabledProperty) return isTabEnabled(index);
    return false;
}
