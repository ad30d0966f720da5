#pragma once
// The index-tab control of a sounding's view: one tab per page, captions
// given as one text separated by "|", and numbered boolean tab properties.

#include <QTabWidget>
#include <string>
#include <vector>

class IndexTabControl : public QTabWidget {
    Q_OBJECT
public:
    // Property 51: a tab switched on (true) or off (false); a tab switched
    // off is shown disabled and cannot be selected.
    static constexpr int kTabEnabledProperty = 51;

    explicit IndexTabControl(QWidget* parent = nullptr);

    // The tab captions, "|" between them ("&Main|&Raw|...").
    void setCaptions(const std::string& captions);
    // Adds the page as the next tab with the caption of its index. A
    // scrollable page (a form taller or wider than the window may be) is
    // shown inside a scroll area, so it never forces the other pages and
    // the window beyond the visible area.
    void addPage(QWidget* page, bool scrollable = false);
    // The page of a tab (inside its scroll area when it has one).
    QWidget* page(int index) const;

    // Sets an indexed boolean property; unknown ids and indexes are ignored.
    void setIndexedBool(int dispatchId, short index, bool value);
    bool indexedBool(int dispatchId, short index) const;

signals:
    // A tab was selected by the user or by setCurrentIndex.
    void tabSelected(int index);

private:
    std::vector<std::string> captions_;
};
