#pragma once
// One wind of the barb column.

class WindSample {
public:
    WindSample(double pressure, double speed, double direction)
        : pressure(pressure), speed(speed), direction(direction) {}

    // A sample with a higher pressure sorts first.
    bool operator<(const WindSample& other) const { return pressure > other.pressure; }

    double pressure;   // mb
    double speed;      // m/s
    double direction;  // degrees, the direction the wind blows from
};
