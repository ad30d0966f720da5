#pragma once

// Meteorological helpers over arrays of n elements, for the writers.
// Units as in MetHelpers.h and MetFormulas.h: T and Td in °C unless the
// name says K, p in hPa, RH in percent. An output element is -999 when any
// of its inputs is -999 or below. Null arrays or n <= 0 do nothing.

// dewPoint(T, RH), °C.
void dewPoints(const double* t, const double* rh, double* out, int n);
// MetFormulas::mixingRatio(T + 273.16, p), g/kg; given dew points, the
// mixing ratio.
void mixingRatios(const double* t, const double* p, double* out, int n);
// MetFormulas::potentialTemperature(T + 273.16, p), K.
void potentialTemperatures(const double* t, const double* p, double* out, int n);
// MetFormulas::potentialTemperature(T, p) with T in K; given virtual
// temperatures, the virtual potential temperature.
void potentialTemperaturesK(const double* tK, const double* p, double* out, int n);
// MetFormulas::equivalentPotentialTemperature(T + 273.16, Td + 273.16, p), K.
void equivalentPotentialTemperatures(const double* t, const double* td, const double* p,
                                     double* out, int n);
// virtualTemperature(p, T, RH), K.
void virtualTemperatures(const double* t, const double* rh, const double* p, double* out,
                         int n);

// Copies; reverse gives out[i] = in[n - 1 - i]. No missing-value rule.
void toFloatArray(const double* in, float* out, int n, bool reverse = false);
void copyDoubleArray(const double* in, double* out, int n, bool reverse = false);
