// Stand-ins for element kinds that the model's tests need: a structure curve
// through structure points, and a piece element whose geometry and links a
// test sets directly.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/bounds.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

// A structure curve: a polyline through its points.
class TestCurve : public CGDPPrimitive {
public:
    template <class Owner>
    TestCurve(Owner* owner, std::vector<CGDPoint*> points, int shown = 1)
        : CGDPPrimitive(owner, kDesignCurve, 0, shown), points(std::move(points)) {}

    int RefersTo(const CGDPPrimitive* e) const override {
        return std::find(points.begin(), points.end(), e) != points.end();
    }
    void GetRefs(std::vector<CGDPPrimitive*>& out) const override { out.insert(out.end(), points.begin(), points.end()); }
    void ReplaceRef(CGDPPrimitive* a, CGDPPrimitive* b) override {
        for (CGDPoint*& p : points)
            if (p == a) p = static_cast<CGDPoint*>(b);
    }
    void MarkRefsUsed() override {
        for (CGDPoint* p : points) p->SetUsed(1);
    }
    void LinkUsers() override {
        for (CGDPoint* p : points) p->AddUser(this);
    }
    bool CalcPoints(int size, CPointList& out) override {
        out.clear();
        for (CGDPoint* p : points) out.push_back(p->GetPosition(size));
        return true;
    }

    bool GetMTMCtrlPoints(std::vector<CMTMCtrlPoint>& out, bool& isClosed) const override {
        out.clear();
        for (size_t i = 0; i < points.size(); ++i)
            out.push_back({points[i], i < graded.size() ? graded[i] : 0, 0});
        isClosed = closed;
        return !out.empty();
    }

    void DrawAt(int size, CDrawContext*, double, CPoint) override { drawnSizes.push_back(size); }
    CRect GetBoundRect(int size) override {
        CPointList list;
        CalcPoints(size, list);
        return GetPolylineRect(list);
    }

    std::vector<CGDPoint*> points;
    std::vector<int> graded;   // grade flags of the control points
    std::vector<int> drawnSizes;
    bool closed = false;
};

// A piece element with settable geometry and links.
class TestElement : public CGPPrimitive {
public:
    TestElement(CGPattern* pattern, int type) : CGPPrimitive(pattern, type) {}

    // Outline geometry for every size (or per size when perSize is filled).
    CPointList outline;
    std::vector<CPointList> perSize;
    CPointList cut;   // cut line; the net line when empty
    std::vector<CGPPrimitive*> hosts;
    CGPPrimitive* source = nullptr;
    CGPPrimitive* partner = nullptr;
    std::vector<CGDPPrimitive*> refs;
    std::vector<CGPPrimitive*> pieceRefs;
    CGDPPrimitive* end1 = nullptr;
    CGDPPrimitive* end2 = nullptr;
    int linkIndex = -1;
    CLineEnd lineStart, lineEnd;
    bool temporary = false;
    // Elements whose change this one follows (it passes the change on).
    std::vector<CGPPrimitive*> follows;
    int changeCount = 0;
    // Control points for made-to-measure placement.
    std::vector<CMTMCtrlPoint> ctrl;
    CGDPPrimitive* designElement = nullptr;   // an assistant line's structure curve

    bool GetPoints(int size, CPointList& out) override {
        out = size >= 0 && size < static_cast<int>(perSize.size()) ? perSize[size] : outline;
        if (end1 && end2) {
            out = {static_cast<CGDPoint*>(end1)->GetPosition(size), static_cast<CGDPoint*>(end2)->GetPosition(size)};
        }
        return !out.empty();
    }
    bool GetBoundaryLines(int size, CPointList& net, CPointList& cutLine) override {
        GetPoints(size, net);
        cutLine = cut.empty() ? net : cut;
        return true;
    }
    void GetHostCurves(std::vector<CGPPrimitive*>& out) const override { out = hosts; }
    CGPPrimitive* GetSource() const override { return source; }
    CGPPrimitive* GetPartner() const override { return partner; }
    void SetPartner(CGPPrimitive* p) override { partner = p; }
    bool RefersToDesign(const CGDPPrimitive* e) const override {
        return std::find(refs.begin(), refs.end(), e) != refs.end() || (e && (e == end1 || e == end2));
    }
    void MarkRefsUsed() override {
        for (CGDPPrimitive* r : refs) r->SetUsed(1);
        if (end1) end1->SetUsed(1);
        if (end2) end2->SetUsed(1);
    }
    void RegisterWithRefs() override {
        for (CGDPPrimitive* r : refs) r->AddPatternDependant(this);
    }
    bool RefersToPattern(const CGPPrimitive* e) const override {
        return std::find(pieceRefs.begin(), pieceRefs.end(), e) != pieceRefs.end();
    }
    void ReplacePatternRef(CGPPrimitive* a, CGPPrimitive* b) override {
        for (CGPPrimitive*& r : pieceRefs)
            if (r == a) r = b;
        std::erase(pieceRefs, nullptr);
    }
    bool GetEndElements(CGDPPrimitive*& e1, CGDPPrimitive*& e2) const override {
        e1 = end1;
        e2 = end2;
        return true;
    }
    int GetLinkIndex() const override { return linkIndex; }
    void SetLinkIndex(int i) override { linkIndex = i; }
    bool IsTemporary() const override { return temporary; }
    bool GetLineParams(CLineEnd& s, CLineEnd& e) const override {
        s = lineStart;
        e = lineEnd;
        return true;
    }
    void SetLineParams(const CLineEnd& s, const CLineEnd& e) override {
        lineStart = s;
        lineEnd = e;
    }
    void OnElementChanged(int size, CGPPrimitive* changed) override {
        if (std::find(follows.begin(), follows.end(), changed) != follows.end())
            GetPattern()->NotifyElementChangedForSize(size, this, 0);
    }
    void SetModified(int size) override {
        ++changeCount;
        CGPPrimitive::SetModified(size);
    }
    bool FindNearestCtrlPoint(int size, CPoint p, double tol, CGDPPrimitive*& point, double& distance) override;
    // Nearest outline vertex; no control point object is reported.
    bool FindNearestCtrlPointEx(int size, CPoint p, double tol, CGPCtrlPoint*& pieceCtrl, CGDCtrlPoint*& designCtrl,
                                double& distance, int, int) override {
        CPointList points;
        GetPoints(size, points);
        double best = 1e300;
        for (CPoint q : points) best = std::min(best, std::hypot(double(p.x - q.x), double(p.y - q.y)));
        if (best > tol) return false;
        pieceCtrl = nullptr;
        designCtrl = nullptr;
        distance = best;
        return true;
    }
    bool GetMTMCtrlPoints(std::vector<CMTMCtrlPoint>& out) const override {
        out = ctrl;
        return !ctrl.empty();
    }
    CGDPPrimitive* GetDesignElement() const override { return designElement; }
    // An assistant line's points are its outline.
    bool GetDesignPoints(int size, CPointList& out) override { return GetPoints(size, out); }
    void DrawDefault(CDrawContext*, const CPlacement&, int size) override { drawnSizes.push_back(size); }
    std::vector<int> drawnSizes;

protected:
    CRect CalcBoundRect(int size) override {
        CPointList points;
        GetPoints(size, points);
        return GetPolylineRect(points);
    }
};

// A style with the given size names, all in one group, base size 0.
inline std::unique_ptr<CGStyle> MakeStyle(int sizes) {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    for (int i = 0; i < sizes; ++i) style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", i == 0);
    style->SetBaseSize(0);
    return style;
}

// A structure point of the owner at p in every size.
template <class Owner>
CGDPoint* AddPoint(Owner* owner, CPoint p, int shown = 1) {
    auto point = std::make_unique<CGDPoint>(owner, 0, shown);
    point->SetPosition(-1, p);
    CGDPoint* raw = point.get();
    owner->AddDesignElement(std::move(point));
    return raw;
}

template <class Owner>
TestCurve* AddCurve(Owner* owner, std::vector<CGDPoint*> points, int shown = 1) {
    auto curve = std::make_unique<TestCurve>(owner, std::move(points), shown);
    TestCurve* raw = curve.get();
    owner->AddDesignElement(std::move(curve));
    return raw;
}

// A piece element of the type added to the pattern and to every size.
inline TestElement* AddElement(CGPattern* pattern, int type, int size = -1) {
    auto* e = static_cast<TestElement*>(pattern->AddElement(std::make_unique<TestElement>(pattern, type)));
    pattern->AddSizeElement(size, e);
    return e;
}
