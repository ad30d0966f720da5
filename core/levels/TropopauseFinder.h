#pragma once

#include <vector>

class DataSeries;

// Finds up to three tropopauses of a sounding by the WMO lapse-rate
// criterion (WMO 1957: the lowest level at which the lapse rate decreases
// to 2 K/km or less, provided the average lapse rate between it and every
// higher level within 2 km does not exceed 2 K/km) on lapse-rate profiles
// of a smoothed temperature profile. The constructor runs the whole search.
//
// The criterion is judged on the profile, not on the samples: the fine
// profile is the 100 m smoothing spline of temperature against altitude,
// and every layer test below (the 2 km and 1 km mean lapse rates, the
// layer above 3 K/km) takes its temperatures, base and top, from that
// spline at the sample altitudes. Between samples a few metres apart a
// mean lapse rate of the samples' own temperatures is their noise (0.2 deg C
// over 10 m is 20 K/km), so a sensor's noise of a few tenths of a degree, or
// a pressure at 0.1 or 1 hPa, would fail a tropopause or pass another; the
// spline's layer lapse rates stay within about 0.1 K/km of the noise-free
// sounding's. Only a marginal candidate, one whose layer lapse rate lies
// within about 0.1 K/km of the limit, can still come and go with the noise.
//
// - First tropopause: from the first sample above 500 hPa upwards, the
//   first sample where the fine lapse rate falls below 2 K/km after having
//   been 2 K/km or more, provided the mean lapse rate of the profile from it
//   to every sample within the next 2 km does not exceed 2 K/km (and the
//   data reach 2 km above it); a candidate that fails starts the next try.
//   When no tropopause is found above 500 hPa, a low one is looked for
//   below it (1 km lapse test, no coarse lapse rate above 3 K/km higher up).
// - Second and third tropopause: only when, above the previous tropopause,
//   a layer at least 1 km deep has a mean lapse rate above 3 K/km (from a
//   sample to the first sample 1 km or more above it). Above that layer
//   the first-tropopause test runs again: the first sample from the top of
//   the layer whose fine lapse rate is below 2 K/km is the candidate, and
//   failed candidates start the next try as above. Without such a layer
//   the search ends: a weakly stable stretch between two candidates never
//   makes a further tropopause.
//
// Samples are ordered from the bottom of the sounding upwards: altitude m,
// temperature deg C, pressure hPa, time s. Lapse rates are in deg C per km,
// positive when the temperature falls with height.
class TropopauseFinder {
public:
    // smoothWL: wavelength (s) of the smoothing of the temperature series.
    // Null series find nothing.
    TropopauseFinder(const DataSeries* temperature, const DataSeries* altitude,
                     const DataSeries* pressure, double smoothWL, bool ascending);
    virtual ~TropopauseFinder() = default;

    // The times (s) of the tropopauses found, in the order found.
    std::vector<double> tropopauses() const { return result_; }

    // The samples and profiles, for inspection.
    int sampleCount() const { return n_; }
    const std::vector<double>& altitudes() const { return alt_; }
    const std::vector<double>& temperatures() const { return temp_; }
    // The fine profile at the sample altitudes (deg C): what the layer
    // tests judge.
    const std::vector<double>& profile() const { return profile_; }

    // 2 when the samples run out before base altitude + depth, 3 when a
    // sample reaches it with no mean lapse rate from the base above limit
    // (deg C per km) on the way, 4 otherwise. The visit starts at s + 1;
    // the samples' temperatures are those of the fine profile.
    int layerLapseTest(int s, double depth, double limit, double baseAltitude,
                       double baseTemperature) const;
    // 3 when s is past the last sample; 2 when sample s's altitude plus
    // depth lies above the last sample's; 4 when any coarse lapse rate from
    // s to the top exceeds limit; else 3.
    int layerExceedTest(int s, double depth, double limit) const;

private:
    void collectSamples(const DataSeries& temperature, const DataSeries& altitude,
                        const DataSeries& pressure, bool ascending);
    void lapseRates();
    // The coarse lapse rates' largest value from each sample to the top
    // (coarseSuffixMax_), made on first use.
    void coarseLapseRates() const;
    int firstIndexBelow500() const;
    // Upward form: candidate out (-1 when the samples ran out).
    // fromUnstable: the samples from a on are taken as lying in a layer of
    // 2 K/km or more (the first skip of samples below 2 K/km is left out).
    bool searchUp(int a, int& candidate, bool fromUnstable = false) const;
    // Above sample c: the base k of the first layer at least 1 km deep
    // whose mean lapse rate exceeds 3 K/km, and top, the first sample 1 km
    // or more above k. false when there is none.
    bool unstableLayerAbove(int c, int& top) const;
    // The first index after `from` whose altitude is at least z; n_ when
    // none. O(log n) on a max tree over the altitudes, built on first use.
    int firstReaching(int from, double z) const;
    // The same index, given that no sample after `from` and before start
    // reaches z: a few samples from start are looked at, then the tree.
    int walkReaching(int from, int start, double z) const;
    bool searchDown(int a, int& found) const;
    void prepareLapseTest(double limit) const;
    int scanLapseTest(int s, double depth, double limit, double baseAltitude,
                      double baseTemperature) const;

    std::vector<double> alt_;
    std::vector<double> temp_;
    std::vector<double> pres_;
    std::vector<double> time_;
    int n_ = 0;
    std::vector<double> fine_;
    std::vector<double> profile_;     // deg C, the fine spline at each sample
    // Largest coarse (1000 m spline) lapse rate from each sample to the
    // top, deg C per km; made by the first layerExceedTest that needs it.
    mutable bool coarseReady_ = false;
    mutable std::vector<double> coarseSuffixMax_;
    std::vector<double> result_;

    // Acceleration of the layer lapse test (built on first use): the start
    // of the next non-increasing altitude step at or after each index, and
    // a min segment tree over g = T + limit * z / 1000.
    mutable double preparedLimit_ = 0.0;
    mutable bool prepared_ = false;
    mutable std::vector<int> runEnd_;
    mutable std::vector<double> gTree_;
    // Max tree over the altitudes (firstReaching): leaves at size_ + i.
    mutable std::vector<double> altTree_;
    mutable int altTreeSize_ = 0;
};
