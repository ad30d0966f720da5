// Tresk: the interactive program that shows, edits, prints, saves, mails
// and transmits processed soundings.

#include <QApplication>
#include <QTimer>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

#include "app/CLoftaEdApp.h"
#include "app/CMainFrame.h"
#include "app/ProgramSignals.h"
#include "process/ProcessHeap.h"

namespace {

// For scripted runs: TRESK_QUIT_AFTER_MS (milliseconds, > 0) closes the
// main window after that time.
int quitAfterMs()
{
    const char* v = std::getenv("TRESK_QUIT_AFTER_MS");
    if (!v || !*v) return 0;
    char* end = nullptr;
    const long ms = std::strtol(v, &end, 10);
    if (*end != '\0' || ms <= 0 || ms > INT_MAX) return 0;
    return static_cast<int>(ms);
}

}  // namespace

int main(int argc, char** argv)
{
    // A sounding window reads and processes its sounding as TreskQC does:
    // the same heap set-up (see ProcessHeap).
    ProcessHeap::prepare();
    // The signals: SIGXFSZ ignored, a save's temporary file removed by a
    // signal that ends the program (see ProgramSignals).
    ProgramSignals::install();
    QApplication application(argc, argv);
    // Qt takes the C library's locale from the environment; every number
    // the program reads or writes (files, messages, grids) uses the full
    // stop as its decimal mark.
    std::setlocale(LC_NUMERIC, "C");
    CLoftaEdApp app;
    if (!app.InitInstance()) return 1;
    if (const int ms = quitAfterMs()) {
        QTimer::singleShot(ms, app.mainFrame(), [&app] {
            app.mainFrame()->close();
            QCoreApplication::quit();
        });
    }
    const int code = app.run();
    // A command found the configuration file unusable: the program ends
    // here, leaving the open soundings' windows as they are (nothing more
    // is asked or saved).
    if (app.ending()) std::exit(code);
    return code;
}
