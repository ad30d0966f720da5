/*
 * Lays out and paints report pages in twips, converting to device pixels on each page, and drives
 * the whole job. run builds the printer and a PrintInfo, and preparePrinting fixes the page range
 * (print dialog, scripted PDF file, or nothing for a preview). printAll then paints each chosen
 * page through printPage, and printJob routes output into a file through SaveTarget. The preview
 * dialog repaints through the same printAll on every paintRequested. The report belongs to the
 * PagePrinter and is deleted with it.
 */
#include "export/PagePrinter.h"

#include "dialogs/DialogScript.h"
#include "dialogs/MsgBox.h"
#include "export/PrintInfo.h"
#include "export/SaveTarget.h"
#include "report/PrintPageList.h"

#include <QFont>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Page geometry in twips (1440 to the inch).
constexpr int leftX = 720;
constexpr int rightX = 11160;
constexpr int titleGap = 360;
constexpr int footRuleY = -14400;
constexpr int footTextY = -14580;
constexpr int fontHeight = 200;

QFont courier(double pixelsPerTwip, QFont::Weight weight, bool italic)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // At 600 dpi this is 200 × 600 / 1440 ≈ 83 pixels; the floor of 1 keeps a tiny scale from
    // giving size zero.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontHeight * pixelsPerTwip))));
    f.setWeight(weight);
    f.setItalic(italic);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

}  // namespace

PagePrinter::Layout PagePrinter::layout(int titleHeight, int lineHeight, int averageCharWidth,
                                        int lineCount)
{
    Layout l;
    l.titleX = leftX;
    // The title cell's top is one title height plus the 360 gap below the top edge; a height of
    // 240 gives -600.
    l.titleY = -(titleHeight + titleGap);
    l.ruleLeft = leftX;
    l.ruleRight = rightX;
    // Three title heights plus the gap: a height of 240 puts the rule at -1080.
    l.ruleY = -3 * titleHeight - titleGap;
    l.lineX = leftX;
    int y = l.ruleY - lineHeight;
    for (int i = 0; i < lineCount; ++i) {
        y -= lineHeight;
        l.lineY.push_back(y);
    }
    l.footRuleY = footRuleY;
    l.footerX = leftX;
    l.footerY = footTextY;
    // Leaves the eight characters of "Page %3d" before the right edge; an average width of 120
    // gives x = 11160 - 960 = 10200.
    l.pageNumberX = rightX - 8 * averageCharWidth;
    return l;
}

std::string PagePrinter::pageNumberText(int page)
{
    char buf[32];
    // Page 7 gives "Page   7".
    std::snprintf(buf, sizeof buf, "Page %3d", page);
    return buf;
}

PagePrinter::PagePrinter(QWidget* view, PrintPageList* report) : view_(view), report_(report) {}

PagePrinter::~PagePrinter()
{
    delete report_;
}

int PagePrinter::pageCount() const
{
    // A null report counts as no pages.
    return report_ ? report_->size() : 0;
}

bool PagePrinter::preparePrinting(PrintInfo& info)
{
    const int pages = pageCount();
    info.setMinPage(1);
    info.setMaxPage(pages);
    // The whole report is chosen by default, before any dialog narrows it.
    info.setPageRange(1, pages);
    if (pages == 0 || info.printer() == nullptr) {
        return false;
    }
    QPrinter* printer = info.printer();
    if (DialogScript::active()) {
        std::string pdf;
        // A missing or empty queued file name cancels the job.
        if (!DialogScript::takePrintFile(pdf) || pdf.empty()) {
            return false;
        }
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        // Scripted PDF output uses a fixed Letter portrait page with quarter-inch margins, not the
        // printer's own layout.
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                           QMarginsF(0.25, 0.25, 0.25, 0.25),
                                           QPageLayout::Inch));
        return true;
    }
    // A preview shows no dialog and keeps the whole range.
    if (info.preview()) {
        return true;
    }
    QPrintDialog dialog(printer, view_);
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (printer->printRange() == QPrinter::PageRange) {
        const int from = std::clamp(printer->fromPage(), 1, pages);
        // A toPage of 0 means through the last page. Both ends are clamped into 1..pages, and to
        // is never below from: from 3, to 0 of 5 pages gives 3..5.
        const int to = std::clamp(printer->toPage() == 0 ? pages : printer->toPage(), from, pages);
        info.setPageRange(from, to);
    } else if (printer->printRange() == QPrinter::CurrentPage) {
        // A current-page choice prints page 1 only.
        info.setPageRange(1, 1);
    }
    return true;
}

void PagePrinter::printPage(QPainter& painter, PrintInfo& info)
{
    const int number = info.currentPage();
    // An out-of-range number, a missing report or a painter without a device paints nothing.
    if (report_ == nullptr || number < 1 || number > report_->size() ||
        painter.device() == nullptr) {
        return;
    }
    const PrintPage* page = report_->pages[static_cast<size_t>(number - 1)];
    if (page == nullptr) {
        return;
    }

    // Twips to device pixels: y grows upward in twips, downward on the device.
    QPaintDevice* device = painter.device();
    // Logical dpi / 1440 is pixels per twip: about 0.83 at 1200 dpi.
    const double sx = device->logicalDpiX() / 1440.0;
    const double sy = device->logicalDpiY() / 1440.0;
    auto dx = [sx](int x) { return x * sx; };
    // y is negated because twip y grows upward and device y downward: y -1440 lands one inch down.
    auto dy = [sy](int y) { return -y * sy; };
    // Converts pixel heights back to twips with the vertical scale.
    auto twips = [sy](int pixels) { return static_cast<int>(std::lround(pixels / sy)); };

    const QFont previous = painter.font();
    QFont normal = courier(sy, QFont::Normal, false);
    const QFont bold = courier(sy, QFont::Bold, false);
    const QFont light = courier(sy, QFont::Light, true);
    const QFontMetrics boldMetrics(bold, device);
    QFontMetrics normalMetrics(normal, device);
    const QFontMetrics lightMetrics(light, device);

    // Line heights are those of the fonts the printer really uses.
    const int h1 = twips(boldMetrics.height() + boldMetrics.leading());
    // h2 and the normal font stay mutable because the loop below may shrink them.
    int h2 = twips(normalMetrics.height() + normalMetrics.leading());
    // The width uses the horizontal scale, unlike the heights.
    const int average = static_cast<int>(std::lround(normalMetrics.averageCharWidth() / sx));
    const int lineCount = static_cast<int>(page->lines.size());
    // The lines fill the page from two line heights below the title rule;
    // the last one must end above the foot rule. A font whose lines are
    // too tall for that (the cell of a 200-twip face is taller than 200
    // twips) is made smaller until they fit.
    const int room = layout(h1, h2, average, 0).ruleY - footRuleY;
    // Shrinks one pixel at a time and stops at 1 pixel even if the lines still do not fit. A page
    // without lines skips the loop.
    while (lineCount > 0 && (lineCount + 2) * h2 > room && normal.pixelSize() > 1) {
        normal.setPixelSize(normal.pixelSize() - 1);
        normalMetrics = QFontMetrics(normal, device);
        h2 = twips(normalMetrics.height() + normalMetrics.leading());
    }
    // The layout is rebuilt with the final line height and the real line count.
    const Layout l = layout(h1, h2, average, lineCount);

    // Text is placed by the top of its cell.
    auto text = [&](int x, int y, const QFontMetrics& m, const std::string& s) {
        // drawText places text by its baseline, so the ascent moves it down from the cell top.
        painter.drawText(QPointF(dx(x), dy(y) + m.ascent()), QString::fromStdString(s));
    };
    auto rule = [&](int y) {
        painter.drawLine(QPointF(dx(l.ruleLeft), dy(y)), QPointF(dx(l.ruleRight), dy(y)));
    };

    painter.setFont(bold);
    text(l.titleX, l.titleY, boldMetrics, page->title());
    rule(l.ruleY);

    painter.setFont(normal);
    for (size_t i = 0; i < page->lines.size(); ++i) {
        text(l.lineX, l.lineY[i], normalMetrics, page->lines[i]);
    }

    painter.setFont(light);
    rule(l.footRuleY);
    text(l.footerX, l.footerY, lightMetrics, page->footer());
    text(l.pageNumberX, l.footerY, lightMetrics, pageNumberText(number));

    // Restores the caller's font.
    painter.setFont(previous);
}

void PagePrinter::endPrinting(QPainter&, PrintInfo&) {}

bool PagePrinter::printAll(PrintInfo& info)
{
    QPrinter* printer = info.printer();
    // An empty range (from past to) fails before the painter is begun.
    if (printer == nullptr || info.fromPage() > info.toPage()) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(printer)) {
        return false;
    }
    bool ok = true;
    for (int page = info.fromPage(); page <= info.toPage(); ++page) {
        // Each page but the first is preceded by newPage. A failed page break stops the loop, but
        // the painter is still ended below.
        if (page != info.fromPage() && !printer->newPage()) {
            ok = false;
            break;
        }
        info.setCurrentPage(page);
        printPage(painter, info);
    }
    endPrinting(painter, info);
    if (!painter.end()) {
        ok = false;
    }
    return ok;
}

std::string PagePrinter::failureText(const QPrinter& printer)
{
    const std::string file = printer.outputFileName().toStdString();
    if (!file.empty()) {
        // A file name takes precedence over the printer's name.
        return "Could not print into the file " + file;
    }
    const std::string name = printer.printerName().toStdString();
    if (name.empty()) {
        return "Could not print: no printer is set up.";
    }
    return "Could not print on the printer " + name + ": it did not take the job.";
}

std::string PagePrinter::printJob(QPrinter& printer, const std::function<bool()>& print)
{
    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        // Without a file, the job is printed directly.
        return print() ? std::string() : failureText(printer);
    }
    // Into a file: written whole or not at all, as every save is. The
    // printer writes into a pipe that is copied into the temporary file, so
    // a write that fails is known, with its reason.
    std::string reason;
    const bool printed = SaveTarget::saveByName(
        file.toStdString(),
        [&](const std::string& path) {
            // The printer gets SaveTarget's path only while printing. Restoring the chosen name
            // keeps failureText naming the user's file.
            printer.setOutputFileName(QString::fromStdString(path));
            const bool ok = print();
            printer.setOutputFileName(file);
            return ok;
        },
        reason);
    if (printed) {
        return std::string();
    }
    // The system's reason, when there is one, goes on a second line.
    return failureText(printer) + (reason.empty() ? std::string() : "\n" + reason);
}

bool PagePrinter::run(QWidget* view, PrintPageList* report, bool preview)
{
    // job owns report, so it is deleted on every return path of run.
    PagePrinter job(view, report);
    QPrinter printer(QPrinter::HighResolution);
    PrintInfo info(&printer, preview);
    if (!job.preparePrinting(info)) {
        return false;
    }
    // A scripted job or a plain print skips the preview dialog.
    if (DialogScript::active() || !preview) {
        const std::string failure = printJob(printer, [&job, &info] { return job.printAll(info); });
        if (failure.empty()) {
            return true;
        }
        // A job the printer would not take is said, not dropped.
        MsgBox(failure, nullptr).DoModal();
        return false;
    }
    QPrintPreviewDialog dialog(&printer, view);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job, &info](QPrinter* device) {
                         // A fresh PrintInfo for the device the preview hands over, covering every
                         // page of the report.
                         PrintInfo pageInfo(device, true);
                         pageInfo.setMinPage(1);
                         pageInfo.setMaxPage(info.maxPage());
                         pageInfo.setPageRange(1, info.maxPage());
                         // The pages shown are painted for the preview; printed
                         // from it into a file, they are saved as every print
                         // into a file is (the preview's own painting goes to a
                         // picture engine, even with a file name set).
                         if (device->outputFileName().isEmpty() ||
                             device->paintEngine()->type() != QPaintEngine::Pdf) {
                             job.printAll(pageInfo);
                             return;
                         }
                         const std::string failure =
                             printJob(*device, [&job, &pageInfo] { return job.printAll(pageInfo); });
                         if (!failure.empty()) {
                             MsgBox(failure, nullptr).DoModal();
                         }
                     });
    // Blocks until the preview closes; true whether or not anything was printed from it.
    dialog.exec();
    return true;
}
