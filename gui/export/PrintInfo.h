#pragma once
// What one print or preview job knows while it runs: the device printed
// on, the page range offered and chosen, and the page being printed.

class QPrinter;

class PrintInfo {
public:
    explicit PrintInfo(QPrinter* printer = nullptr, bool preview = false);
    virtual ~PrintInfo();

    // The device of the job (not owned).
    QPrinter* printer() const { return printer_; }
    void setPrinter(QPrinter* printer) { printer_ = printer; }
    bool preview() const { return preview_; }
    void setPreview(bool preview) { preview_ = preview; }

    // The pages the print dialog offers, 1-based.
    int minPage() const { return minPage_; }
    void setMinPage(int page) { minPage_ = page; }
    int maxPage() const { return maxPage_; }
    void setMaxPage(int page) { maxPage_ = page; }
    // The pages chosen to print, 1-based, inclusive (the whole range unless
    // the user chose fewer).
    int fromPage() const { return fromPage_; }
    int toPage() const { return toPage_; }
    void setPageRange(int from, int to) { fromPage_ = from; toPage_ = to; }

    // The page being printed, 1-based.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page) { currentPage_ = page; }

private:
    QPrinter* printer_;
    bool preview_;
    int minPage_ = 1;
    int maxPage_ = 0;
    int fromPage_ = 1;
    int toPage_ = 0;
    int currentPage_ = 1;
};
