#pragma once

#include <string>

#include "config/ConfigSet.h"

// The ConfigSet of every processing run: defines the 76 standard options,
// each persistent, in a fixed order, with their built-in defaults.
//
// The unit and meaning of each option are kept in one table,
// docs/option-notes.tsv (the manual's option table). The rows of the table
// in StandardConfigSet.cpp name their unit in a comment as the notes have
// it, and a test holds the two together. In short: window lengths (*WL,
// PosInterpSpan, TropSmoothWL) in seconds; *QCDev the largest absolute
// deviation of a point from the filter check's smoothing spline, in the
// unit of its quantity; *Outlier a factor of the residual standard
// deviation of the outlier check's straight-line fit; flags 0/1.
class StandardConfigSet : public ConfigSet {
public:
    // One row of the built-in option table.
    struct Definition {
        const char* name;
        bool numeric;
        double defaultValue;     // numeric options
        const char* defaultText; // text options
        double min;
        double max;
        bool flag;
    };

    explicit StandardConfigSet(Registry* registry);
    ~StandardConfigSet() override;

    // The 76 definitions in their fixed order.
    static const Definition* definitions();
    static int definitionCount();
    // The built-in default of the numeric option of that name. A name that
    // is not a numeric standard option (a misspelt name in the code) throws
    // std::invalid_argument naming it.
    static double numericDefault(const std::string& name);

    // Whether a configuration file's option of that name is read by either
    // program: the standard options, which include every setting the
    // interactive program keeps in the file (its directories, transmission
    // and message choices, "AutoFile"). The per-sounding overrides and
    // "SfcAltitude" are never kept in the file.
    static bool isKnownName(const std::string& name);
    // The known name nearest to one that is not known: the fewest single
    // letters added, removed or replaced, case ignored ("TempMsgTyp" gives
    // "TempMsgType"), when they are few for the name's length (one for up
    // to 7 letters, two beyond); empty when none is that near. The first in
    // the table's order of those equally near.
    static std::string nearestKnownName(const std::string& name);
};
