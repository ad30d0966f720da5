/*
 * Fills the up and down height series by copying the times of "QCPres" into them and letting
 * QCOpAltitude integrate heights from a start value. run picks the start value and the direction
 * from the kind of sounding, and down anchors the downward walk. run needs "QCPres" and both
 * height series; temperature and RH may be missing and are then passed on as null.
 */
#include "qc/AltitudeIntegration.h"

#include "config/OptionName.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/GeopotentialHeight.h"
#include "qc/QCEngine.h"
#include "qc/QCOpAltitude.h"
#include "sounding/SeriesName.h"
#include "sounding/SoundingHeader.h"

void AltitudeIntegration::run()
{
    if (!collection_) return;
    DataSeries* pres = series(SeriesName::QCPres);
    const DataSeries* tdry = series(SeriesName::QCTdry);
    const DataSeries* rh = series(SeriesName::QCRH);
    DataSeries* up = series(SeriesName::QCAltUp);
    DataSeries* dn = series(SeriesName::QCAltDn);
    if (!pres || !up || !dn) return;
    const SoundingHeader hdr = owner_.launchHeader();
    double h = 0.0;
    // An explicit "SfcAltitude" option wins; otherwise the engine's surface altitude fills h.
    if (!optionValue(OptionName::SfcAltitude, h)) owner_.surfaceAltitude(h);
    double v = 0.0;
    QCOpAltitude op;

    if (ascending_) {
        // An ascent with neither a header launch altitude nor an override gets no "QCAltUp" at
        // all.
        if (!hdr.launchAltitudePresent && !optionValue(OptionName::launchAltOverride, v)) return;
        if (optionValue(OptionName::launchAltOverride, v)) h = v;
        *up = DataSeries(*pres, NameKey(SeriesName::QCAltUp));
        op.apply(up, pres, tdry, rh, h, false);
        return;
    }

    // On a drop, "QCAltUp" is made here only when the sonde reached the ground; "QCAltDn" is still
    // made below whenever the header has a launch altitude.
    if (owner_.hitSurface() && !optionIsTrue(OptionName::SfcAltUnknown)) {
        double sfc = h;
        if (optionValue(OptionName::sfcAltOverride, v)) sfc = v;
        *up = DataSeries(*pres, NameKey(SeriesName::QCAltUp));
        op.apply(up, pres, tdry, rh, sfc, true);
    }
    if (!hdr.launchAltitudePresent) return;   // launchAltOverride is applied in hdr
    down(*dn, hdr.launchAltitude);
}

bool AltitudeIntegration::down(DataSeries& dn, double launchAltitude)
{
    DataSeries* pres = series(SeriesName::QCPres);
    const DataSeries* tdry = series(SeriesName::QCTdry);
    const DataSeries* rh = series(SeriesName::QCRH);
    if (!pres) return false;
    // The aircraft's altitude is geometric (GPS); the layers add
    // geopotential thickness, so the walk starts from its geopotential
    // height.
    launchAltitude = GeopotentialHeight::fromGeometric(launchAltitude);
    QCOpAltitude op;
    // When the first point of "QCPres" carries the launch flag, it already anchors the walk and
    // "QCPres" is left unchanged.
    if (pres->size() > 0 && pres->testFlags(0, DataPoint::kLaunchFlag)) {
        dn = DataSeries(*pres, NameKey(SeriesName::QCAltDn));
        op.apply(&dn, pres, tdry, rh, launchAltitude, false);
        return true;
    }
    const DataSeries* raw = series(SeriesName::RawPres);
    if (!raw || raw->size() == 0) return false;   // nothing to anchor the launch on
    // A temporary launch anchor at -1 s holding the first raw pressure.
    const int k = pres->insertSorted(DataPoint(raw->y(0), -1.0));
    dn = DataSeries(*pres, NameKey(SeriesName::QCAltDn));
    op.apply(&dn, pres, tdry, rh, launchAltitude, false);
    pres->erase(k);
    return true;
}
