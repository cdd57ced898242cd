// Notches through a seam and edge swap. Before the old outline loses its
// seam, each notch on it records where it meets the cutting line in every
// size; the new outline (which runs along that cutting line) then gets an
// ordinary notch there, measured from the new outline's control points, and
// the follower (the old outline) a linked notch with the old placement. On a
// swap back the pairs are rebuilt the other way round.
#pragma once

#include <optional>
#include <vector>

#include "model/marks/notch.h"

class CGPattern;
class CGPCurve;

// A notch of the old outline and its reference position on the cutting line
// per size (empty where the notch has no mark there).
struct CSwapNotch {
    CGPNotchBase* notch = nullptr;
    CGPNotchBase::Placement placement;
    CGPNotchBase::ShapeParams shape;
    std::vector<std::optional<CPoint>> onCutLine;
    // The direction of the reference mark in the base size (from the line
    // to its tip): the new notch keeps it, its angle measured anew against
    // the new outline.
    std::optional<std::pair<CPoint, CPoint>> baseDirection;
};

// The notches (code 32) lying on the curve, with their cutting-line positions.
std::vector<CSwapNotch> CaptureSwapNotches(CGPattern* pattern, CGPCurve* curve);
// The ordinary notch on the new outline at the captured positions, added to
// the piece in every size; null when its position is not found on the new
// outline in the base size (no control point to measure from), so that the
// caller leaves no notch half made.
CGPNotch* PlaceNotchOnNewOutline(CGPattern* pattern, const CSwapNotch& captured, CGPCurve* outline);
// A copy of the notch's placement and shape on another curve, as an
// ordinary (code 32) or linked (0x8000) notch added to every size.
CGPNotchBase* CopyNotchOnto(CGPattern* pattern, const CGPNotchBase& source, CGPCurve* curve, bool linked);
// Pairs a notch with its linked partner both ways.
void PairNotches(CGPNotchBase* plain, CGPNotchBase* linked, int value);
