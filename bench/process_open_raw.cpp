// The interactive program's work for a person who opens a sounding and
// looks at its raw data: starts the application on the offscreen platform
// (or any other QT_QPA_PLATFORM), shows the main window, opens the file,
// selects the Raw page and renders the window once; then quits. Measured as
// a process beside TreskQC on the same file by scripts/bench.sh. The
// configuration is found as by the program (TRESKCONFIG), and the opened
// file's directory is recorded in it as the program does: give it a scratch
// copy. No dialog or box is shown.
//
//   process_open_raw FILE

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTableWidget>

#include <clocale>
#include <cstdio>

#include "app/CLoftaEdApp.h"
#include "app/CLoftaEdView.h"
#include "app/CMainFrame.h"
#include "app/IndexTabControl.h"
#include "controls/GridControl.h"
#include "data/EnvironmentHelpers.h"
#include "dialogs/ConfigFileRegistry.h"
#include "dialogs/DialogScript.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: process_open_raw FILE\n");
        return 2;
    }
    // As the program's main: the heap set up, the XML parser's module
    // loading meanwhile.
    prepareProcessHeap();
    ConfigFileRegistry::preload();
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
    const QImage shown = app.mainFrame()->grab().toImage();
    std::printf("%d raw rows, window %dx%d\n", view->rawPage().grid()->table()->rowCount(),
                shown.width(), shown.height());
    return 0;
}
