/*
 * Draws the manual's two figures from one sounding file. write loads it through a ProcessingRun
 * built on a fresh Registry and StandardConfigSet, runs QC and then levels, and builds two graphs
 * from that run. The XY graph loads the whole run. The skew-T is drawn from the QC series gathered
 * into a TimeAlignedTable. Each graph gets its own GraphWidget and is exported as a PNG. The file
 * is then read back, because the export call's result is not used.
 */
#include "DocFigures.h"

#include <QFile>
#include <QImage>

#include <fstream>

#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "data/DataSeries.h"
#include "data/TimeAlignedTable.h"
#include "export/ImageKind.h"
#include "graphctl/GraphWidget.h"
#include "input/SoundingFile.h"
#include "run/ProcessingRun.h"
#include "skewt/PesgoPlotter.h"
#include "skewt/SkewT.h"
#include "xy/XYGraph.h"
#include "xy/XYPlot.h"

namespace {

bool checkImage(const std::string& path, std::string& error)
{
    // Reading the file back is the only test of an export: a missing or unreadable file gives a
    // null image.
    const QImage image(QString::fromStdString(path));
    if (image.isNull()) {
        error = "cannot write the image " + path;
        return false;
    }
    return true;
}

}  // namespace

DocFigures::DocFigures(const std::string& soundingPath, const std::string& stamp)
    : soundingPath_(soundingPath), stamp_(stamp)
{
}

bool DocFigures::write(const std::string& xyPng, const std::string& skewTPng,
                       std::string& error) const
{
    // A sounding path that cannot be opened fails here, before any processing object is built;
    // run.load takes both the path and this stream.
    std::ifstream in(soundingPath_, std::ios::binary);
    if (!in) {
        error = "cannot open the sounding " + soundingPath_;
        return false;
    }
    // registry and config are declared before run and passed by address, so both stay alive for as
    // long as run does within write.
    Registry registry;
    StandardConfigSet config(&registry);
    ProcessingRun run(&config, "Tresk", &SoundingFile::open);
    run.load(soundingPath_, in);
    if (!run.isLoaded()) {
        error = "cannot read the sounding " + soundingPath_;
        return false;
    }
    // QC runs before levels, and both run before the graphs, which read the run's QC series and
    // levels.
    run.doQC();
    run.doLevels();
    if (!run.hasData() || !run.levels()) {
        error = "the sounding " + soundingPath_ + " gave no QC data or levels";
        return false;
    }

    // Old images are removed first so that checkImage cannot pass on a figure left over from an
    // earlier build.
    QFile::remove(QString::fromStdString(xyPng));
    QFile::remove(QString::fromStdString(skewTPng));
    {
        // As the XY Graph page shows it: T-RH against pressure, the QC
        // data and the levels.
        GraphWidget control;
        control.resize(kWidth, kHeight);
        XYGraph graph(control, nullptr);
        XYPlot plot(graph);
        plot.setAscending(run.launchHeader().ascending);
        plot.setPlotKind(XYPlot::TemperatureRH);
        plot.setXAxis(XYPlot::PressureAxis);
        plot.setShow(false, true, true);
        plot.setTitle(stamp_);
        plot.load(&run);
        // The block ends right after the export, so the graph, plot and widget are destroyed
        // before the file is checked.
        graph.exportImage(xyPng, kWidth, kHeight, ImageKind::Png);
    }
    if (!checkImage(xyPng, error))
        return false;
    {
        // As the Skew-T page builds it from the QC series.
        GraphWidget control;
        control.resize(kWidth, kHeight);
        PesgoPlotter plotter(control);
        // Series that the run does not have are skipped instead of failing, so the table holds
        // only the names found.
        static const char* const kNames[] = {"QCPres", "QCTdry", "QCRH", "QCWspd", "QCWdir"};
        TimeAlignedTable table;
        for (const char* name : kNames) {
            if (DataSeries* s = run.series(name))
                table.addSeries(*s);
        }
        // build comes after every series has been added and before rowCount and columnByName are
        // read for the SkewT.
        table.build();
        SkewT skewT(&plotter, table.rowCount(), table.columnByName("QCTdry"),
                    table.columnByName("QCRH"), table.columnByName("QCWspd"),
                    table.columnByName("QCWdir"), table.columnByName("QCPres"), 20, run.title(),
                    "", stamp_);
        plotter.exportImage(skewTPng, kWidth, kHeight, ImageKind::Png);
    }
    // The result of the second image check is the result of write.
    return checkImage(skewTPng, error);
}
