// A style with one pattern and helpers that build piece curves through
// structure points, for the curve and seam tests.
#pragma once

#include <memory>
#include <vector>

#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/pattern.h"
#include "model/style.h"
#include "test_kinds.h"

struct CurvePoint {
    CPoint at;
    int kind = CPK_CORNER;
};

class CurveFixture {
public:
    explicit CurveFixture(int sizes = 1) : style(MakeStyle(sizes)) {
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        StyleErrorList(style.get()).clear();
    }
    ~CurveFixture() { ForgetStyleErrors(style.get()); }

    // A curve of the type through new structure points (the same in every size).
    template <class Kind = CGPOutline> Kind* AddCurve(const std::vector<CurvePoint>& points) {
        auto curve = std::make_unique<Kind>(pattern);
        for (const CurvePoint& p : points) {
            auto c = std::make_unique<CGPCtrlPoint>();
            c->m_nKind = p.kind;
            c->m_pPoint = AddPoint(pattern, p.at);
            curve->AddCtrlPointTail(std::move(c));
        }
        Kind* raw = curve.get();
        pattern->AddElement(std::move(curve));
        pattern->AddSizeElement(-1, raw);
        return raw;
    }
    CGPOutline* AddCorners(const std::vector<CPoint>& points) {
        std::vector<CurvePoint> cps;
        for (CPoint p : points) cps.push_back({p, CPK_CORNER});
        return AddCurve<CGPOutline>(cps);
    }
    // A seam record on every control point of the curve.
    static void SeamEverywhere(CGPCurve* curve, int width, int type = 1) {
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i) SetSeam(curve, i, width, width, type);
    }
    static CGPSeamRec* SetSeam(CGPCurve* curve, int index, int in, int out, int type = 1, int extend = 0,
                               int version = 100) {
        CGPCtrlPoint* p = curve->GetCtrlPointByIndex(index);
        auto rec = std::make_unique<CGPSeamRec>(p, in, out, type, extend, 0, 0, nullptr);
        rec->m_nVersion = version;
        CGPSeamRec* raw = p->SetSeamRec(std::move(rec));
        curve->SetModified(-1);
        return raw;
    }
    static CPointList Seam(CGPCurve* curve, int size = 0) {
        CPointList out;
        curve->GetSeamLinePoints(size, out);
        return out;
    }
    static CPointList Outline(CGPCurve* curve, int size = 0) {
        CPointList out;
        curve->GetPoints(size, out);
        return out;
    }

    std::unique_ptr<CGStyle> style;
    CGPattern* pattern = nullptr;
};

// The list read from its first point equal to start (empty when absent).
inline CPointList RotatedToStart(const CPointList& list, CPoint start) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == start) {
            CPointList out(list.begin() + i, list.end());
            out.insert(out.end(), list.begin(), list.begin() + i);
            return out;
        }
    return {};
}
