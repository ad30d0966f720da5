#pragma once

#include <vector>

#include "levels/Level.h"

// The surface as one level in parts A and B. Part A's surface groups
// (99PoPoPo) code the extrapolated surface pressure level when there is
// one, else the surface thermodynamic level, and the surface winds level's
// wind; part B's significant levels are numbered from 00, normally the
// surface. A lowermost level (the first record after the launch
// observation of an ascent, the QC's value where the surface has no RH)
// at the surface's coded pressure, or at a higher one, would take the
// place of 00 with values of its own: one surface, two temperatures.
//
// Rule: where the levels of a significant section of part B hold their
// surface (kind 19, else kind 1 in the temperature section; kind 19, else
// kind 2 in the wind section) with a pressure, every other level whose
// coded pressure is the surface's or higher (below the ground) is left
// out, so the surface is level 00 and parts A and B code it alike.
//
// Source: the WMO Manual on Codes, FM 35 / FM 37 part B: the surface is
// the first significant level, numbered 00.
class WMOSurfaceLevel {
public:
    // levels: the section's selection (any order); surfaceKind: the kind of
    // the section's surface level (LevelKind::SurfaceThermodynamic or
    // LevelKind::SurfaceWinds); part: 1 for part B (other parts keep their
    // levels as they are).
    static std::vector<Level> keepSurfaceFirst(const std::vector<Level>& levels,
                                               int surfaceKind, int part);
};
