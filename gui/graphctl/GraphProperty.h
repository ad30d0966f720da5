#pragma once
// The numbers of the graph control's properties, actions, annotation kinds
// and hot-spot types (GraphControl.h lists what each property holds), by
// name for the control and its callers. The numbers are the control's and
// fixed by the callers' designs; only the names are this program's.
// Appearance settings that only the control interprets keep their numbers
// at the call (see GraphControl.h).

namespace GraphProperty {

// Scalar and indexed properties.
constexpr int kHandle = 1;             // read only
constexpr int kShowAnnotations = 3;
constexpr int kDeskColour = 4;
constexpr int kGraphBack = 5;
constexpr int kGraphFore = 8;
constexpr int kTitle = 9;
constexpr int kSubtitle = 10;
constexpr int kSubsets = 11;
constexpr int kPoints = 12;            // points per subset
constexpr int kPopupMenu = 14;
constexpr int kFontSize = 19;
constexpr int kFontFace = 20;
constexpr int kSecondFontFace = 24;
constexpr int kPrimaryLabel = 32;
constexpr int kVerticalLabel = 33;
constexpr int kGrid = 43;
constexpr int kVerticalMode = 55;
constexpr int kVerticalMin = 56;
constexpr int kVerticalMax = 57;
constexpr int kPrimaryMode = 58;
constexpr int kPrimaryMin = 59;
constexpr int kPrimaryMax = 60;
constexpr int kMarkPoints = 66;
constexpr int kNullData = 93;
constexpr int kVisibleXMin = 100;      // read only, 100..103
constexpr int kVisibleXMax = 101;
constexpr int kVisibleYMin = 102;
constexpr int kVisibleYMax = 103;
constexpr int kAction = 108;
constexpr int kSubsetLabel = 131;      // [subset]
constexpr int kSubsetColour = 132;     // [subset]
constexpr int kSubsetLine = 133;       // [subset]
constexpr int kSubsetPoint = 134;      // [subset]
constexpr int kAnnX = 146;             // [annotation]; index -1 clears all
constexpr int kAnnY = 147;             // [annotation]
constexpr int kAnnText = 148;          // [annotation]
constexpr int kAnnColour = 174;        // [annotation]
constexpr int kAnnSymbol = 179;        // [annotation]
constexpr int kSubsetReserved = 180;   // [subset]
constexpr int kInvert = 211;
constexpr int kNullDataAlt = 226;
constexpr int kSecondSubsets = 232;
constexpr int kSecondLabel = 233;
constexpr int kSecondMode = 236;
constexpr int kSecondMin = 237;
constexpr int kSecondMax = 238;

// Arrays handed over whole.
constexpr int kDataX = 2135;
constexpr int kDataY = 2140;
constexpr int kArrColour = 3236;
constexpr int kArrType = 3246;
constexpr int kArrX = 3291;
constexpr int kArrY = 3292;
constexpr int kArrText = 3293;

// Read-back pairs.
constexpr int kHotSpot = 2610;         // (type, index) after a hit test
constexpr int kCursorPoint = 2637;     // control pixels

// Values of kAction.
constexpr int kActionRedraw = 0;
constexpr int kActionBeginAnnotations = 1;
constexpr int kActionEndAnnotations = 2;
constexpr int kActionMaximize = 4;
constexpr int kActionPrint = 8;
constexpr int kActionUnzoom = 19;

// Range modes (kPrimaryMode, kSecondMode, kVerticalMode).
constexpr int kRangeAuto = 0;
constexpr int kRangeFixedMin = 1;
constexpr int kRangeFixedMax = 2;
constexpr int kRangeFixed = 3;

// Grid lines (kGrid).
constexpr int kGridBoth = 0;
constexpr int kGridHorizontal = 1;     // at the vertical-axis ticks ("Y")
constexpr int kGridVertical = 2;       // at the value-axis ticks ("X")
constexpr int kGridNone = 3;

// Annotation symbols (kAnnSymbol) and annotation types (kArrType).
constexpr int kSymbolDot = 15;
constexpr int kSymbolMarker = 16;      // also a type of the arrays
constexpr int kSymbolUpTriangle = 22;
constexpr int kSymbolDownTriangle = 24;
constexpr int kTypeText = 0;
constexpr int kTypeSolidStart = 38;
constexpr int kTypeDashedStart = 40;
constexpr int kTypeContinuation = 45;

// Hot-spot type of an annotation symbol or marker.
constexpr int kHotSpotAnnotation = 6;

}  // namespace GraphProperty
