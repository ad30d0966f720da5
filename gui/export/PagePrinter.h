#pragma once
// Prints a text report page by page on a printer or a preview. The page
// is laid out in twips (1440 to the inch) from the top left corner of the
// printable area, y growing upward, so the page body has negative y:
// the title in bold, a rule under it, the lines in the normal font, and at
// the foot a rule, the footer and "Page %3d" in light italic, all in
// "Courier New" 200 twips high.

#include <functional>
#include <string>
#include <vector>

class PrintInfo;
class PrintPageList;
class QPainter;
class QPrinter;
class QWidget;

class PagePrinter {
public:
    // Where the parts of a page go, in twips (y negative below the top).
    struct Layout {
        int titleX = 0;
        int titleY = 0;
        int ruleY = 0;             // the rule under the title, from x 720 to 11160
        int ruleLeft = 0;
        int ruleRight = 0;
        std::vector<int> lineY;    // top of each text line; all at x = lineX
        int lineX = 0;
        int footRuleY = 0;         // the rule above the footer
        int footerX = 0;
        int footerY = 0;
        int pageNumberX = 0;       // "Page %3d", at footerY
    };

    // Positions of a page's parts from the title font's line height, the
    // normal font's line height and average character width (all twips).
    static Layout layout(int titleHeight, int lineHeight, int averageCharWidth,
                         int lineCount);
    // "Page %3d" of the 1-based page number.
    static std::string pageNumberText(int page);
    // What the operator is told when the printer would not start the job:
    // the file printed into, or the printer's name.
    static std::string failureText(const QPrinter& printer);
    // Runs print, which paints the whole job on printer (true when it did),
    // and gives what the operator is told when that failed; empty when the
    // job was printed. A printer that prints into a file (a PDF file chosen
    // in the print dialog, or queued) writes it whole or not at all, as
    // every save (SaveTarget): the old file stays as it was on any failure,
    // an open sounding's file is refused, and the text ends with the
    // system's reason.
    static std::string printJob(QPrinter& printer, const std::function<bool()>& print);

    // view: not owned, may be null; report: owned (deleted with the printer),
    // may be null (no pages).
    PagePrinter(QWidget* view, PrintPageList* report);
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;
    virtual ~PagePrinter();

    // Sets the page range to the report's pages, then asks for the printer
    // (the print dialog; under DialogScript the queued PDF file; nothing for
    // a preview). false when the user cancelled or there is nothing to print.
    bool preparePrinting(PrintInfo& info);
    // Prints the page numbered info.currentPage() (1-based) with the
    // painter, which is active on info.printer(). Nothing for a page number
    // out of range.
    void printPage(QPainter& painter, PrintInfo& info);
    // Nothing to release: the report goes with the printer.
    void endPrinting(QPainter& painter, PrintInfo& info);

    int pageCount() const;
    PrintPageList* report() const { return report_; }

    // The whole job: print (print dialog, then every chosen page, a new
    // page between) or preview (the preview window). Under DialogScript
    // both print into the queued PDF file and show nothing; no queued file
    // cancels. Takes ownership of the report (deleted before returning).
    // true when pages were printed.
    static bool run(QWidget* view, PrintPageList* report, bool preview);

private:
    // Prints the chosen pages of info onto info.printer().
    bool printAll(PrintInfo& info);

    QWidget* view_;
    PrintPageList* report_;
};
