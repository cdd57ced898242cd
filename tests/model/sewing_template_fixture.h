// A style with one pattern (100 units per mm) and helpers that build sewing
// templates along straight records between new structure points or along
// the parts of a piece outline.
#pragma once

#include <memory>
#include <vector>

#include "curve_fixture.h"
#include "model/sewing_template/sewing_template.h"

constexpr int kMM = 100;   // units per millimetre of the fixture's style

class TemplateFixture : public CurveFixture {
public:
    explicit TemplateFixture(int sizes = 1) : CurveFixture(sizes) {}

    // A template of straight records through the points (a record per
    // consecutive pair), added to the pattern and to every size.
    CGPLaserTemplate* AddStraight(const std::vector<CPoint>& points, CTemplateParams params = {}) {
        std::vector<CGDPoint*> design;
        for (CPoint p : points) design.push_back(AddPoint(pattern, p));
        CGPLaserTemplate::SegmentList records;
        for (size_t i = 0; i + 1 < design.size(); ++i) records.push_back(Record(nullptr, design[i], design[i + 1]));
        if (design.size() == 1) records.push_back(Record(nullptr, design[0], design[0]));
        return Add(params, std::move(records));
    }

    // A template along the outline from one of its control points to another.
    CGPLaserTemplate* AddAlong(CGPCurve* curve, int from, int to, CTemplateParams params = {}) {
        CGPLaserTemplate::SegmentList records;
        records.push_back(Record(curve, curve->GetCtrlPointByIndex(from)->m_pPoint,
                                 curve->GetCtrlPointByIndex(to)->m_pPoint));
        return Add(params, std::move(records));
    }

    CGPLaserTemplate* Add(const CTemplateParams& params, CGPLaserTemplate::SegmentList records) {
        auto t = std::make_unique<CGPLaserTemplate>(pattern);
        t->SetParameters(params, std::move(records));
        auto* raw = static_cast<CGPLaserTemplate*>(pattern->AddElement(std::move(t)));
        pattern->AddSizeElement(-1, raw);
        return raw;
    }

    static std::unique_ptr<CGQuiltSegment> Record(CGPPrimitive* curve, CGDPPrimitive* start, CGDPPrimitive* end) {
        auto r = std::make_unique<CGQuiltSegment>();
        r->m_pCurve = curve;
        r->m_pStart = start;
        r->m_pEnd = end;
        return r;
    }

    static CTemplateParams Sewing(int slotWidth, int slotOffset = 0) {
        CTemplateParams p;
        p.slotWidth = slotWidth;
        p.slotOffset = slotOffset;
        return p;
    }
};

inline CPointList Slot(CGPLaserTemplate* t, int size = 0) {
    CPointList out;
    t->GetSizeFirstPath(size, out);
    return out;
}

inline CPointList Stitches(CGPLaserTemplate* t, int size = 0) {
    CPointList out;
    t->GetStitchPath(size, out);
    return out;
}

inline CPointList Centre(CGPLaserTemplate* t, int size = 0) {
    CPointList out;
    t->GetCentrePath(size, out);
    return out;
}

inline CPointList Guide(CGPLaserTemplate* t, int size = 0) {
    CPointList out;
    t->GetGuidePath(size, out);
    return out;
}
