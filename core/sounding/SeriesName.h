#pragma once

// The names (map keys) of a sounding's series in the SeriesCollection, one
// constant each, so that a misspelt name fails to compile instead of
// finding no series. x is seconds since launch throughout; the units are
// those of y.
namespace SeriesName {

// Raw series, made from the file's columns.
inline constexpr char RawTime[] = "RawTime";       // s (value = time)
inline constexpr char RawPres[] = "RawPres";       // hPa
inline constexpr char RawTdry[] = "RawTdry";       // deg C
inline constexpr char RawRH[] = "RawRH";           // %
inline constexpr char RawRH1[] = "RawRH1";         // %, the RH column (system kind 0)
inline constexpr char RawRH2[] = "RawRH2";         // %, first humidity sensor (system kind 0)
inline constexpr char RawRH3[] = "RawRH3";         // %, second humidity sensor (system kind 0)
inline constexpr char RawWspd[] = "RawWspd";       // m/s
inline constexpr char RawWdir[] = "RawWdir";       // degrees
inline constexpr char RawLat[] = "RawLat";         // degrees north
inline constexpr char RawLon[] = "RawLon";         // degrees east
inline constexpr char RawAlt[] = "RawAlt";         // m
inline constexpr char RawGpsAlt[] = "RawGpsAlt";   // m
inline constexpr char RawDz[] = "RawDz";           // m/s
inline constexpr char RawSats[] = "RawSats";       // count
inline constexpr char RawStatus[] = "RawStatus";   // non-zero: a CRC error

// QC series, made by every initQC.
inline constexpr char QCTime[] = "QCTime";               // s (value = time)
inline constexpr char QCPres[] = "QCPres";               // hPa
inline constexpr char QCTdry[] = "QCTdry";               // deg C
inline constexpr char QCRH[] = "QCRH";                   // %
inline constexpr char QCWspd[] = "QCWspd";               // m/s
inline constexpr char QCWdir[] = "QCWdir";               // degrees
inline constexpr char QCU[] = "QCU";                     // m/s eastward (series named "QCu")
inline constexpr char QCV[] = "QCV";                     // m/s northward (series named "QCv")
inline constexpr char QCLat[] = "QCLat";                 // degrees north
inline constexpr char QCLon[] = "QCLon";                 // degrees east
inline constexpr char QCDz[] = "QCDz";                   // m/s
inline constexpr char QCAltUp[] = "QCAltUp";             // m, integrated up from the surface
inline constexpr char QCAltDn[] = "QCAltDn";             // m, integrated down from the launch
inline constexpr char QCAltMissing[] = "QCAltMissing";   // m

}  // namespace SeriesName
