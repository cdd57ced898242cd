// Per-size geometry of darts as the kinds keep it and write it into the
// export block: the V record (V-darts of both places), the tapered record
// (tapered edge and inner tapered darts) and the fish-eye record.
#pragma once

#include "model/darts/element_refs.h"
#include "platform/types.h"

class CArchive;

// A V-shaped dart: leg ends, tip, first leg from the first leg end, second
// leg its mirror image.
struct CGPDartRecordV {
    CPoint legEnd1, legEnd2, tip;
    CPointList leg1, leg2;

    void Write(CArchive& ar, const CMirrorLine& mirror = {}) const;
    friend bool operator==(const CGPDartRecordV&, const CGPDartRecordV&) = default;
};

// A tapered dart: leg (base) ends, waist and its mirror image, tip, the two
// legs of the first half and their mirror images.
struct CGPDartRecord4 {
    CPoint legEnd1, legEnd2, waist, mirrorWaist, tip;
    CPointList leg1, leg2, mirrorLeg1, mirrorLeg2;

    void Write(CArchive& ar, const CMirrorLine& mirror = {}) const;
    friend bool operator==(const CGPDartRecord4&, const CGPDartRecord4&) = default;
};

// A fish-eye dart: both ends, waist and its mirror image, and the four legs
// from the waists.
struct CGPDartRecord16 {
    CPoint end1, end2, waist, mirrorWaist;
    CPointList leg1, leg2, mirrorLeg1, mirrorLeg2;

    void Write(CArchive& ar, const CMirrorLine& mirror = {}) const;
    friend bool operator==(const CGPDartRecord16&, const CGPDartRecord16&) = default;
};
