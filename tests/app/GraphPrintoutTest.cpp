// The XY graph printed with its page's Print button into a PDF, read with
// an outside renderer (pdftoppm): the page is white around the graph, as
// paper is, and carries the graph with its dark texts, not a white plot on
// a black page.

#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>

#include "ShownSounding.h"
#include "xy/TabXYGraph.h"

namespace {

using GraphPrintoutTest = ShownSounding;

// The first page of the PDF as an image at a low resolution (null when the
// renderer is not there or fails).
QImage firstPage(const std::string& pdf, const std::string& stem)
{
    QProcess renderer;
    renderer.start("pdftoppm", {"-r", "30", "-f", "1", "-l", "1", "-singlefile", "-png",
                                QString::fromStdString(pdf), QString::fromStdString(stem)});
    if (!renderer.waitForFinished(60000) || renderer.exitCode() != 0) return QImage();
    return QImage(QString::fromStdString(stem + ".png"));
}

TEST_F(GraphPrintoutTest, XYGraphPrintsOnWhitePaper)
{
    QTemporaryDir dir(QDir::tempPath() + "/tresk-print-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::XYGraph);
    QPushButton* print = nullptr;
    for (QPushButton* b : view->xyPage().findChildren<QPushButton*>())
        if (b->text() == "Print") print = b;
    ASSERT_NE(print, nullptr);
    const std::string pdf = dir.path().toStdString() + "/xy.pdf";
    DialogScript::queuePrintFile(pdf);
    clickButton(print);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const QImage page = firstPage(pdf, dir.path().toStdString() + "/xy");
    ASSERT_FALSE(page.isNull()) << "pdftoppm did not render " << pdf;
    // The margin and the desk around the plot: white.
    int white = 0, dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.lightness() > 245) ++white;
            if (c.lightness() < 60) ++dark;
        }
    for (const QPoint corner : {QPoint(2, 2), QPoint(page.width() - 3, page.height() - 3)})
        EXPECT_GT(page.pixelColor(corner).lightness(), 245) << corner.x() << "," << corner.y();
    EXPECT_GT(white, page.width() * page.height() * 3 / 4);
    // The graph is there: its frame, ticks and texts in dark colours.
    EXPECT_GT(dark, 50);
}

}  // namespace
