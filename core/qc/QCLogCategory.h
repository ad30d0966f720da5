#pragma once

// The categories of the message log (MessageLog) under which the QC engine
// and its steps write their lines.
struct QCLogCategory {
    // The ambient equilibration's report (AmbientEquilibration).
    static constexpr const char* ambientEquilibration = "Ambient Equilibration";
    // The surface: the extrapolated observation and why a drop has none.
    static constexpr const char* surfaceObservation = "Surface Observation";
    // Records whose time cannot be placed (RecordTimeRule).
    static constexpr const char* recordTimes = "Record Times";
    // Records off the flight (StationaryPressureRule).
    static constexpr const char* stationarySonde = "Stationary Sonde";
    // The header values the reader could not read as numbers
    // (RawSounding::readerNotes).
    static constexpr const char* fileHeader = "File Header";
    // RH readings the limit checks removed (SaturatedHumidity).
    static constexpr const char* limitChecks = "Limit Checks";
    // Pressures set aside by the monotonic check.
    static constexpr const char* pressureChecks = "Pressure Checks";
};
