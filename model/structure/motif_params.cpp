#include "model/structure/motif_params.h"

#include "platform/archive.h"

namespace {

// From this version on the record holds the placement mode, copy count and
// scales, and keeps its integers in this order.
constexpr int kVersionMotifPlacement = 121;

using Int32 = std::int32_t;

void ReadShapes(CArchive& ar, std::vector<CPointList>& shapes) {
    // Counts are checked against the bytes left before anything is sized.
    shapes.assign(ar.ReadCount(4), {});
    for (CPointList& list : shapes) {
        list.resize(ar.ReadCount(8));
        for (CPoint& p : list) ar >> p;
    }
}

void ReadBody(CArchive& ar, int version, CGDCurveParam& r) {
    ReadShapes(ar, r.motifShapes);
    ar >> r.motifAnchor;
    Int32 a = 0, b = 0, c = 0;
    if (version >= kVersionMotifPlacement) {
        Int32 mode = 0, fit = 0, spacing = 0, count = 0;
        ar >> a >> mode >> fit >> spacing >> count;
        r.refHeight = a;
        r.placementMode = mode;
        r.fitFlag = fit;
        r.spacing = spacing;
        r.copyCount = count;
        ar >> r.startScaleX >> r.startScaleY >> r.endScaleX >> r.endScaleY;
    } else {
        ar >> a >> b >> c;
        r.refHeight = a;
        r.spacing = b;
        r.fitFlag = c;
    }
}

}  // namespace

void CGDCurveParam::Reset() {
    motifShapes.clear();
    motifAnchor = CPoint();
    refHeight = 0;
    placementMode = kMotifContinuous;
    fitFlag = 0;
    spacing = 0;
    copyCount = 2;
    startScaleX = startScaleY = endScaleX = endScaleY = 1.0;
}

int CGDCurveParam::Read(CArchive& ar, int version) {
    try {
        ReadBody(ar, version, *this);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGDCurveParam::SkipRead(CArchive& ar, int version) {
    CGDCurveParam scratch;
    return scratch.Read(ar, version);
}

int CGDCurveParam::Write(CArchive& ar) const {
    ar << static_cast<Int32>(motifShapes.size());
    for (const CPointList& list : motifShapes) {
        ar << static_cast<Int32>(list.size());
        for (const CPoint& p : list) ar << p;
    }
    ar << motifAnchor << Int32(refHeight) << Int32(placementMode) << Int32(fitFlag) << Int32(spacing) << Int32(copyCount);
    ar << startScaleX << startScaleY << endScaleX << endScaleY;
    return 1;
}
