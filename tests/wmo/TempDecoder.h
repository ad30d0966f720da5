#pragma once

#include <string>
#include <vector>

// A small reader of coded TEMP / TEMP DROP text, written independently of
// the coder, so that tests read back what a message says: its parts,
// section markers and level groups. Every group that does not fit the code
// forms where it stands is reported in errors(). Pressures in hPa,
// temperatures in deg C, wind directions in degrees, speeds in knots.
class TempDecoder {
public:
    struct Level {
        std::string number;       // nn of a significant level
        std::string pressureCode; // PP or PPP as written
        double p = -1;            // hPa; -1 when "//" / "///"
        std::string height;       // hhh as written
        bool hasT = false;
        double t = 0;             // decoded with the tenth made even / odd
        bool hasDD = false;
        double dd = 0;
        bool hasWindGroup = false; // a dddff group was present
        bool hasWind = false;      // ... and not "/////"
        bool calm = false;
        double dir = 0;
        int kt = 0;
        bool top = false;          // 66PPP maximum wind
        std::string shear;         // 4vbvbvava
    };

    struct Part {
        std::string letters;       // "XXAA", "TTBB", ...
        char part = '?';           // 'A' .. 'D'
        std::string callSign;
        int day = -1;              // YY with 50 removed
        bool knots = false;        // YY was day + 50
        int hour = -1;
        std::string indicator;     // Id, a4 or "/"
        std::string station;       // IIiii
        bool hasPosition = false;
        int latTenths = 0;         // signed, tenths of degrees
        int lonTenths = 0;
        std::string quadrant;
        std::string marsden;
        std::string elevation;
        bool hasSurface = false;
        Level surface;
        std::vector<Level> standard;
        std::vector<Level> tropopauses;
        bool noTropopause = false; // 88999
        std::vector<Level> maxWinds;
        bool noMaxWind = false;    // 77999
        std::vector<Level> sigTemp;
        bool has21212 = false;
        std::vector<Level> sigWind;
        bool has31313 = false;
        std::string sondeSystem;   // srrarasasa
        std::string launchTime;    // 8GGgg
        bool has51515 = false;
        std::vector<std::string> regional;  // the groups after 51515
        bool has61616 = false;
        std::string remarks61616;  // words after 61616
        bool has62626 = false;
        std::string remarks62626;
        bool ended = false;
        std::vector<std::string> groups;    // every group of the part
    };

    explicit TempDecoder(const std::string& text);

    const std::string& heading() const { return heading_; }
    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool endsWithNNNN() const { return nnnn_; }
    // All errors as one text (for test messages).
    std::string errorText() const;

    // The part with that letter ('A'..'D'), or null.
    const Part* part(char letter) const;

private:
    void decodePart(const std::vector<std::string>& tokens);
    void error(const Part& part, const std::string& what);

    std::string heading_;
    std::vector<Part> parts_;
    std::vector<std::string> errors_;
    bool nnnn_ = false;
};
