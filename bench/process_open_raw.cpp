// The interactive program's work for a person who opens a sounding and
// looks at its raw data: starts the application on the offscreen platform
// (or any other QT_QPA_PLATFORM), shows the main window, opens the file,
// selects the Raw page and takes the shown window from the screen; then
// quits (exit code 1 if nothing was painted). Measured as
// a process beside TreskQC on the same file by scripts/bench.sh. The
// configuration is found as by the program (TRESKCONFIG), and the opened
// file's directory is recorded in it as the program does: give it a scratch
// copy. No dialog or box is shown.
//
//   process_open_raw FILE

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTableWidget>

#include <clocale>
#include <cstdio>

#include "app/CLoftaEdApp.h"
#include "app/CLoftaEdView.h"
#include "app/CMainFrame.h"
#include "app/IndexTabControl.h"
#include "controls/GridControl.h"
#include "dialogs/DialogScript.h"
#include "process/ProcessHeap.h"

namespace {

// Something was drawn: the image holds more than a few colours.
bool painted(const QImage& image)
{
    QList<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const QRgb c = image.pixel(x, y);
            if (!seen.contains(c)) seen.append(c);
            if (seen.size() > 8) return true;
        }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: process_open_raw FILE\n");
        return 2;
    }
    // As the program's main.
    ProcessHeap::prepare();
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    DialogScript::enable();
    CLoftaEdApp app;
    if (!app.InitInstance()) return 1;
    QCoreApplication::processEvents();
    if (!app.OpenDocumentFile(argv[1])) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    QCoreApplication::processEvents();
    CLoftaEdView* view = app.mainFrame()->activeView();
    if (!view) return 1;
    view->tabControl()->setCurrentIndex(CLoftaEdView::Raw);
    QCoreApplication::processEvents();
    // What the screen shows, taken from the window's backing store (a grab
    // of the widget would paint the whole window a second time).
    CMainFrame* frame = app.mainFrame();
    const QImage shown = frame->screen()->grabWindow(frame->winId()).toImage();
    if (shown.isNull() || !painted(shown)) {
        std::fprintf(stderr, "the window was not painted\n");
        return 1;
    }
    std::printf("%d raw rows, window %dx%d\n", view->rawPage().grid()->table()->rowCount(),
                shown.width(), shown.height());
    return 0;
}
