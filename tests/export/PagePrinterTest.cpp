// Page layout and the print job of the text reports.

#include "report/DataTablePages.h"
#include "ExportTestSupport.h"
#include "export/PagePrinter.h"
#include "export/PrintInfo.h"
#include "report/PrintColumn.h"
#include "report/PrintPageList.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

PrintPageList* reportOf(int pages, int linesPerPage)
{
    PrintPageList* list = new PrintPageList;
    for (int p = 0; p < pages; ++p) {
        PrintPage* page = list->append(new PrintPage);
        page->setTitle("Report title");
        page->setFooter("footer text");
        for (int i = 0; i < linesPerPage; ++i) {
            page->lines.push_back("line " + std::to_string(i) + " of page " + std::to_string(p));
        }
    }
    return list;
}

// Page objects of a PDF (not the page tree's "/Pages").
int pdfPageCount(const std::string& pdf)
{
    const std::regex page("/Type\\s*/Page(?![s])");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                                          std::sregex_iterator()));
}

// True when some pixel in the rectangle is dark.
bool inkIn(const QImage& image, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST(PagePrinterLayout, PositionsInTwips)
{
    const PagePrinter::Layout l = PagePrinter::layout(240, 226, 120, 3);
    EXPECT_EQ(l.titleX, 720);
    EXPECT_EQ(l.titleY, -(240 + 360));
    EXPECT_EQ(l.ruleY, -3 * 240 - 360);
    EXPECT_EQ(l.ruleLeft, 720);
    EXPECT_EQ(l.ruleRight, 11160);
    EXPECT_EQ(l.lineX, 720);
    // The first line two line heights below the rule, then one apart.
    ASSERT_EQ(l.lineY.size(), 3u);
    EXPECT_EQ(l.lineY[0], -3 * 240 - 360 - 2 * 226);
    EXPECT_EQ(l.lineY[1], l.lineY[0] - 226);
    EXPECT_EQ(l.lineY[2], l.lineY[1] - 226);
    EXPECT_EQ(l.footRuleY, -14400);
    EXPECT_EQ(l.footerX, 720);
    EXPECT_EQ(l.footerY, -14580);
    EXPECT_EQ(l.pageNumberX, 11160 - 8 * 120);
    EXPECT_TRUE(PagePrinter::layout(240, 226, 120, 0).lineY.empty());
}

TEST(PagePrinterLayout, PageNumberRightAlignedInThreeCharacters)
{
    EXPECT_EQ(PagePrinter::pageNumberText(1), "Page   1");
    EXPECT_EQ(PagePrinter::pageNumberText(42), "Page  42");
    EXPECT_EQ(PagePrinter::pageNumberText(123), "Page 123");
}

class PagePrinterTest : public ScriptedTest {};

TEST_F(PagePrinterTest, PrintPageDrawsTitleRulesLinesAndFooter)
{
    // 144 dpi: one pixel is 10 twips.
    QImage image(1200, 1600, QImage::Format_RGB32);
    image.setDotsPerMeterX(5669);
    image.setDotsPerMeterY(5669);
    image.fill(Qt::white);
    PagePrinter printer(nullptr, reportOf(2, 3));
    PrintInfo info;
    info.setCurrentPage(2);
    {
        QPainter painter(&image);
        printer.printPage(painter, info);
    }
    // The foot rule at 14400 twips from x 720 to 11160.
    EXPECT_TRUE(inkIn(image, 72, 1439, 80, 1442));
    EXPECT_TRUE(inkIn(image, 1100, 1439, 1116, 1442));
    EXPECT_FALSE(inkIn(image, 1120, 0, 1200, 1600));
    EXPECT_FALSE(inkIn(image, 0, 0, 70, 1600));
    // Footer text and page number on the line 14580 twips down.
    EXPECT_TRUE(inkIn(image, 72, 1458, 300, 1490));
    EXPECT_TRUE(inkIn(image, 1116 - 8 * 13, 1458, 1116, 1490));
    // The title below the 360-twip top margin, nothing above it.
    EXPECT_FALSE(inkIn(image, 0, 0, 1200, 36));
    EXPECT_TRUE(inkIn(image, 72, 36, 400, 80));
    // Three lines in the body, nothing further down to the foot rule.
    EXPECT_TRUE(inkIn(image, 72, 100, 600, 180));
    EXPECT_FALSE(inkIn(image, 0, 400, 1200, 1430));
}

// A full table page (56 rows under the header and the blank line) ends
// above the foot rule, on a screen-like and on a printer-like resolution:
// nothing but the rule lies between the rule and the footer line, and the
// last rows are printed just above the rule.
TEST_F(PagePrinterTest, FullTablePageEndsAboveTheFootRule)
{
    std::vector<double> values(DataTablePages::rowsPerPage);
    for (size_t i = 0; i < values.size(); ++i) values[i] = 1000.5 - 3.0 * i;
    const std::vector<PrintColumn> columns = {
        PrintColumn(values.data(), "%6.1f", 6, "Time"),
        PrintColumn(values.data(), "%6.1f", 6, "Pres"),
        PrintColumn(values.data(), "%11.1f", 11, "Lat")};
    for (int dpi : {144, 300}) {
        SCOPED_TRACE(dpi);
        PagePrinter printer(nullptr, new DataTablePages(columns, DataTablePages::rowsPerPage,
                                                        "Raw Data title", "footer text"));
        ASSERT_EQ(printer.pageCount(), 1);
        ASSERT_EQ(printer.report()->pages[0]->lines.size(), 58u);
        QImage image(dpi * 17 / 2, dpi * 11, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        PrintInfo info;
        info.setCurrentPage(1);
        {
            QPainter painter(&image);
            printer.printPage(painter, info);
        }
        const int rule = 10 * dpi;              // 14400 twips
        const int footer = 10 * dpi + dpi / 8;  // 14580 twips
        const int pen = dpi / 72 + 2;
        EXPECT_TRUE(inkIn(image, dpi / 2 + 2, rule - 1, dpi / 2 + 10, rule + 2));
        EXPECT_FALSE(inkIn(image, 0, rule + pen, image.width(), footer - 1));
        EXPECT_TRUE(inkIn(image, dpi / 2, rule - dpi / 5, dpi * 3, rule - pen));
    }
}

TEST_F(PagePrinterTest, PageOutOfRangePrintsNothing)
{
    QImage image(1200, 1600, QImage::Format_RGB32);
    image.fill(Qt::white);
    PagePrinter printer(nullptr, reportOf(1, 3));
    for (int page : {0, 2, -1}) {
        PrintInfo info;
        info.setCurrentPage(page);
        QPainter painter(&image);
        printer.printPage(painter, info);
    }
    EXPECT_FALSE(inkIn(image, 0, 0, 1200, 1600));
}

TEST_F(PagePrinterTest, PreparePrintingSetsTheMaximumPage)
{
    ScratchDir dir;
    DialogScript::queuePrintFile(dir.file("a.pdf"));
    PagePrinter printer(nullptr, reportOf(3, 1));
    QPrinter device;
    PrintInfo info(&device);
    EXPECT_TRUE(printer.preparePrinting(info));
    EXPECT_EQ(info.maxPage(), 3);
    EXPECT_EQ(info.fromPage(), 1);
    EXPECT_EQ(info.toPage(), 3);
    EXPECT_EQ(device.outputFileName().toStdString(), dir.file("a.pdf"));
}

TEST_F(PagePrinterTest, ScriptedPrintWritesEveryPageIntoThePdf)
{
    ScratchDir dir;
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "print");
        const std::string pdf = dir.file(preview ? "preview.pdf" : "print.pdf");
        DialogScript::queuePrintFile(pdf);
        EXPECT_TRUE(PagePrinter::run(nullptr, reportOf(2, 58), preview));
        ASSERT_TRUE(fileExists(pdf));
        const std::string text = readFile(pdf);
        EXPECT_EQ(text.compare(0, 5, "%PDF-"), 0);
        EXPECT_EQ(pdfPageCount(text), 2);
    }
}

TEST_F(PagePrinterTest, CancelOrNothingToPrintWritesNothing)
{
    ScratchDir dir;
    // No queued file: the print dialog was cancelled.
    EXPECT_FALSE(PagePrinter::run(nullptr, reportOf(2, 1), false));
    EXPECT_FALSE(PagePrinter::run(nullptr, reportOf(2, 1), true));
    // An empty queued path cancels too.
    DialogScript::queuePrintFile("");
    EXPECT_FALSE(PagePrinter::run(nullptr, reportOf(1, 1), false));
    // No report, or a report without pages.
    DialogScript::queuePrintFile(dir.file("none.pdf"));
    EXPECT_FALSE(PagePrinter::run(nullptr, nullptr, false));
    DialogScript::queuePrintFile(dir.file("empty.pdf"));
    EXPECT_FALSE(PagePrinter::run(nullptr, new PrintPageList, false));
    EXPECT_FALSE(fileExists(dir.file("none.pdf")));
    EXPECT_FALSE(fileExists(dir.file("empty.pdf")));
}
