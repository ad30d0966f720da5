/*
 * Trims the start of a drop's temperature, RH and pressure series by the equilibration times that
 * QCOpEquilibration derives from the ambient launch conditions, and logs every input and result
 * under the step's category. The temperature time is computed first and is reused for pressure, so
 * pressure is cut at the same point as temperature.
 */
#include "qc/AmbientEquilibration.h"

#include <utility>

#include "config/OptionName.h"
#include "data/DataSeries.h"
#include "data/TextHelpers.h"
#include "qc/QCLogCategory.h"
#include "qc/QCOpEquilibration.h"
#include "sounding/SeriesName.h"
#include "sounding/SoundingHeader.h"

// The step keeps a reference to the equilibration object, which must therefore outlive it.
AmbientEquilibration::AmbientEquilibration(QCEngine& owner,
                                           const QCOpEquilibration& equilibration)
    : QCStep(owner), equilibration_(equilibration)
{
}

void AmbientEquilibration::run()
{
    const char* const category = QCLogCategory::ambientEquilibration;
    DataSeries* tdry = series(SeriesName::QCTdry);
    DataSeries* pres = series(SeriesName::QCPres);
    DataSeries* rh = series(SeriesName::QCRH);
    if (!collection_) return;
    const double area = standardOption(OptionName::ChuteArea);
    const double mass = standardOption(OptionName::DropSondeMass);
    if (!tdry || tdry->size() == 0) {
        logLine(category,
                "Warning: no ambient equilibration performed because there is no temperature data");
        return;
    }
    double v = 0.0;
    // Each ambient value takes the first source that exists: the override option, then the
    // header's launch value, then a fixed default. For example, with no override and no header
    // pressure, ambP is 200.
    const double ambP = optionValue(OptionName::launchPresOverride, v) ? v
                        : header_.launchPressurePresent ? header_.launchPressure
                                                        : 200.0;
    const double ambT = optionValue(OptionName::launchTdryOverride, v) ? v
                        : header_.launchTemperaturePresent ? header_.launchTemperature
                                                           : -80.0;
    const double ambRH = optionValue(OptionName::launchRhOverride, v) ? v
                         : header_.launchRHPresent ? header_.launchRH
                                                   : 50.0;
    // The cabin temperature and both accuracies are fixed here, not read from the configuration.
    const double cabin = 25.0, tAccuracy = 0.2, rhAccuracy = 5.0;

    logLine(category, "Cabin temperature: " + formatDouble("%.0f", cabin) + "C");
    logLine(category, "Ambient pressure: " + formatDouble("%.0f", ambP) + "mb");
    logLine(category, "Ambient temperature: " + formatDouble("%.0f", ambT) + "C");
    logLine(category, "Ambient RH: " + formatDouble("%.0f", ambRH) + "%");
    logLine(category,
            "Temperature equilibration accuracy: " + formatDouble("%.1f", tAccuracy) + "C");
    logLine(category, "RH equilibration accuracy: " + formatDouble("%.1f", rhAccuracy) + "%");

    // te.first is the time up to which temperature is removed; te.second is only logged.
    const std::pair<double, double> te =
        equilibration_.temperature(tdry, pres, ambP, ambT, cabin, tAccuracy, mass, area);
    // The lower bound just below 0 puts a point at exactly time 0 inside the removed span.
    tdry->removeBetween(-0.00001, te.first);
    logLine(category, "Temperature equilibration (RS80 T sensor time constants): " +
                          formatDouble("%.1f", te.second));

    if (!rh || rh->size() == 0) {
        logLine(category, "RH: no ambient equilibration performed because there is no RH data");
    } else {
        // Humidity gets its own time from its own inputs, so RH may be cut at a different point
        // than temperature.
        const std::pair<double, double> re =
            equilibration_.humidity(rh, pres, ambP, ambRH, ambT, cabin, rhAccuracy);
        rh->removeBetween(-0.00001, re.first);
        logLine(category, "RH equilibration (RS80 RH sensor time constants): " +
                              formatDouble("%.1f", re.second));
    }
    // Pressure is cut at the temperature's time whatever happened to RH; a missing or empty
    // pressure series is skipped with no log line.
    if (pres && pres->size() > 0) {
        pres->removeBetween(-0.00001, te.first);
        logLine(category, "Pressure: same equilibration time used as for temperature");
    }
}
