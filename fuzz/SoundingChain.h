#pragma once

// The whole road of one sounding, from the bytes of a file to every output,
// as the console program takes it: load, QC, levels, message, the
// time-aligned table of fifteen series and the CLASS, CSV, IXO (into memory)
// and netCDF (into a file) writers. Shared by the fuzz target and the
// regression tests, so that a saved finding is replayed through exactly the
// path that found it. Header only: the fuzz build and the test build compile
// it each with their own flags.

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigOption.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "data/DataSeries.h"
#include "data/NameKey.h"
#include "data/TimeAlignedTable.h"
#include "input/SoundingFile.h"
#include "output/ClassWriter.h"
#include "output/CsvWriter.h"
#include "output/IxoWriter.h"
#include "output/NetcdfWriter.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOMessage.h"

class SoundingChain {
public:
    // What the run produced; every text output is kept for inspection.
    struct Outcome {
        bool loaded = false;
        std::string readerError;
        bool hasData = false;
        int qcWindPoints = 0;   // points of "QCWspd" after QC
        bool hasLevels = false;
        bool hasMessage = false;
        int rowCount = 0;
        bool classOk = true, csvOk = true, ixoOk = true, netcdfOk = true;
        std::string message, classText, csvText, ixoText;
    };

    // Numeric option values by name (an option the set does not define yet,
    // such as an operator's override, is defined with that value).
    typedef std::vector<std::pair<std::string, double>> Settings;

    // Runs the bytes through the chain on the built-in options, changed by
    // settings (before and after the load, which defines "SfcAltitude"
    // afresh); the netCDF file goes to netcdfPath (nothing is written there
    // when the path is empty). The options come from registry when one is
    // given (a configuration file), else from the built-in defaults.
    static Outcome run(const std::string& bytes, const std::string& netcdfPath,
                       const Settings& settings = Settings(), Registry* registry = nullptr)
    {
        Outcome out;
        Registry builtIn;
        StandardConfigSet config(registry ? registry : &builtIn);
        apply(config, settings);
        ProcessingRun run(&config, "Tresk robustness check", &SoundingFile::open);
        std::istringstream input(bytes, std::ios::in | std::ios::binary);
        run.load("fuzz/input", input);
        apply(config, settings);
        out.loaded = run.isLoaded();
        out.readerError = run.readerError();
        if (!out.loaded)
            return out;

        run.doQC();
        out.hasData = run.hasData();
        if (const DataSeries* wind = run.series(NameKey("QCWspd")))
            out.qcWindPoints = wind->size();
        run.doLevels();
        out.hasLevels = run.levels() != nullptr;
        run.doWMO();
        if (WMOMessage* message = run.wmoMessage()) {
            out.hasMessage = true;
            std::ostringstream text;
            message->write(text, true);
            out.message = text.str();
        }
        if (!out.hasData)
            return out;

        // The fifteen columns of the console program's data table.
        static const char* const names[15] = {
            "QCTime", "QCPres", "QCTdry", "QCRH", "QCWspd", "QCWdir", nullptr,
            "QCLat", "QCLon", "QCDz", "QCU", "QCV", "RawGpsAlt", "RawLat", "RawLon"};
        TimeAlignedTable table;
        const DataSeries none;
        for (int c = 0; c < 15; ++c) {
            const DataSeries* s = names[c] ? run.series(NameKey(names[c])) : run.altitudeSeries();
            table.addSeries(s ? *s : none);
        }
        table.build();
        const int rows = table.rowCount();
        out.rowCount = rows;
        const double* col[15];
        for (int c = 0; c < 15; ++c)
            col[c] = table.column(c);

        WriterAttributes attributes = run.descriptionList();
        const WriterAttributes options = run.optionList();
        attributes.insert(attributes.end(), options.begin(), options.end());
        const SoundingHeader header = run.launchHeader();

        std::ostringstream classOut, csvOut, ixoOut;
        {
            const ClassWriter w("fuzz.cls", classOut, rows, header, attributes, col[0], col[1],
                                col[2], col[3], col[4], col[5], col[10], col[11], col[7],
                                col[8], col[6], col[9]);
            out.classOk = w.ok();
        }
        if (!netcdfPath.empty()) {
            const NetcdfWriter w(netcdfPath, rows, header, attributes, col[0], col[1], col[2],
                                 col[3], col[4], col[5], col[10], col[11], col[7], col[8],
                                 col[6], col[12], col[9]);
            out.netcdfOk = w.ok();
        }
        if (rows >= 1) {
            const CsvWriter w("fuzz.csv", csvOut, rows, header, attributes, col[0], col[1],
                              col[2], col[3], col[4], col[5], col[10], col[11], col[7], col[8],
                              col[6], col[12], col[9], true, table.firstRowFlagged());
            out.csvOk = w.ok();
        }
        {
            const IxoWriter w("fuzz.ixo", ixoOut, rows, header, attributes, col[0], col[1],
                              col[2], col[3], col[4], col[5], col[10], col[11], col[7], col[8],
                              col[6], col[12], col[9]);
            out.ixoOk = w.ok();
        }
        out.classText = classOut.str();
        out.csvText = csvOut.str();
        out.ixoText = ixoOut.str();
        return out;
    }

    static void apply(ConfigSet& config, const Settings& settings)
    {
        for (const auto& s : settings) {
            if (ConfigOption* option = config.option(s.first)) {
                if (option->isNumeric())
                    option->setNumeric(s.second);
            } else {
                config.defineNumeric(s.first, s.second, -1e9, 1e9, false, false);
            }
        }
    }

    // The first "Data," line of the CSV output that holds a number that is
    // not finite (an infinity or NaN that got through QC); empty when none.
    static std::string nonFiniteDataLine(const std::string& csv)
    {
        std::istringstream in(csv);
        std::string line;
        while (std::getline(in, line)) {
            if (line.compare(0, 5, "Data,") != 0)
                continue;
            std::string lower = line;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z')
                    c = (char)(c - 'A' + 'a');
            if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos)
                return line;
        }
        return std::string();
    }
};
