#include "model/marks/notch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry/bounds.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"

namespace {

int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The value of a size inserted at index among the old values: the middle
// of its neighbours inside, a straight continuation of the last two at
// either end, a copy while there were fewer than two.
template <class T, class Mid, class Extend>
T InsertedValue(const std::vector<T>& old, int index, Mid mid, Extend extend) {
    const int n = static_cast<int>(old.size());
    if (n == 0) return T();
    if (n < 2) return old.front();
    if (index <= 0) return extend(old[0], old[1]);
    if (index >= n) return extend(old[n - 1], old[n - 2]);
    return mid(old[index - 1], old[index]);
}

}  // namespace

CGPNotchBase::CGPNotchBase(CGPattern* pattern, int type)
    : CGPPrimitive(pattern, type),
      m_aDistance(GetSizeCount(), 0),
      m_aRatio(GetSizeCount(), 0.0),
      m_aMarks(GetSizeCount()),
      m_aCutMarks(GetSizeCount()) {}

CGPCurve* CGPNotchBase::Curve() const { return dynamic_cast<CGPCurve*>(m_pCurve); }

int CGPNotchBase::StyleVersion() const {
    const CGStyle* style = GetStyle();
    return style ? style->GetVersion() : kvt::kCurrentVersion;
}

// ---- Placement ----

void CGPNotchBase::ApplyPlacement(CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, int mode, int count,
                                  int spacing) {
    m_pCurve = curve;
    m_pPoint1 = p1;
    m_pPoint2 = p2;
    m_nPlaceMode = mode;
    m_nCount = count;
    m_nSpacing = spacing;
}

void CGPNotchBase::SetPlacement2(CGPPrimitive* curve, int reverse, CGDPoint* point) {
    ApplyPlacement(curve, point, nullptr, kNotchAtCorner, 1, 0);
    m_bReverse = reverse;
    m_dAngle = 0.0;
    std::fill(m_aDistance.begin(), m_aDistance.end(), 0);
    std::fill(m_aRatio.begin(), m_aRatio.end(), 0.0);
    SetModified(-1);
}

void CGPNotchBase::SetPlacement0(CGPPrimitive* curve, CGDPoint* point, int distance, int count, int spacing,
                                 int oneWay) {
    SetPlacement0List(curve, point, std::vector<int>(GetSizeCount(), distance), count, spacing, oneWay);
}

void CGPNotchBase::SetPlacement0List(CGPPrimitive* curve, CGDPoint* point, const std::vector<int>& distances,
                                     int count, int spacing, int oneWay) {
    ApplyPlacement(curve, point, nullptr, kNotchAtDistance, count, spacing);
    m_bOneWay = oneWay;
    // The per-size arrays keep the style's length whatever the caller passes.
    for (int s = 0; s < GetSizeCount(); ++s)
        m_aDistance[s] = s < static_cast<int>(distances.size()) ? distances[s] : (distances.empty() ? 0 : distances.back());
    SetModified(-1);
}

void CGPNotchBase::SetPlacement1Values(CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, double ratio, int count,
                                       int spacing, int oneWay) {
    SetPlacement1(curve, p1, p2, std::vector<double>(GetSizeCount(), ratio), count, spacing, oneWay);
}

void CGPNotchBase::SetPlacement1(CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, const std::vector<double>& ratios,
                                 int count, int spacing, int oneWay) {
    ApplyPlacement(curve, p1, p2, kNotchAtRatio, count, spacing);
    m_bOneWay = oneWay;
    for (int s = 0; s < GetSizeCount(); ++s)
        m_aRatio[s] = s < static_cast<int>(ratios.size()) ? ratios[s] : (ratios.empty() ? 0.0 : ratios.back());
    SetModified(-1);
}

CGPNotchBase::Placement CGPNotchBase::GetPlacement() const {
    return {m_pCurve, m_pPoint1, m_pPoint2, m_nPlaceMode, m_bReverse, m_aDistance, m_aRatio, m_nCount, m_nSpacing,
            m_bOneWay};
}

void CGPNotchBase::SetShapeParams(const ShapeParams& p) {
    m_nKind = p.kind;
    m_nDepth = p.depth;
    m_nWidth = p.width;
    m_dAngle = p.angle;
    m_nCommand = p.command;
    m_nMatchNo = p.matchNo;
    m_bMatchX = p.matchX;
    m_bMatchY = p.matchY;
    if (m_nPlaceMode == kNotchAtCorner) {
        std::fill(m_aDistance.begin(), m_aDistance.end(), 0);
        std::fill(m_aRatio.begin(), m_aRatio.end(), 0.0);
        m_nCount = 1;
        m_nSpacing = 0;
        // A corner notch turns only by whole quarter turns.
        const int k = RoundToInt(m_dAngle / 90.0);
        if (k == 0 || std::fabs(m_dAngle - 90.0 * k) >= std::numeric_limits<double>::min()) m_dAngle = 0.0;
    }
    SetModified(-1);
}

CGPNotchBase::ShapeParams CGPNotchBase::GetShapeParams() const {
    return {m_nKind, m_nDepth, m_nWidth, m_dAngle, m_nCommand, m_nMatchNo, m_bMatchX, m_bMatchY};
}

void CGPNotchBase::SetOnAltLine() {
    m_bOnAltLine = 1;
    SetModified(-1);
}

bool CGPNotchBase::GetOutline2(int size, CShapePointsList& out) {
    out.clear();
    if (!ValidSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    out = m_aMarks[size];
    return true;
}

bool CGPNotchBase::GetOutline(int size, CShapePointsList& out) {
    out.clear();
    if (!ValidSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    out = m_aCutMarks[size];
    return true;
}

// ---- Slots ----

CRect CGPNotchBase::CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) {
    if (!ValidSize(size)) return {};
    if (IsModified(size)) Recalc(size);
    CRect result;
    for (const CShapePointsList* list : {&m_aMarks[size], &m_aCutMarks[size]})
        for (const CGPShapePoints& mark : *list) {
            CPointList points = mark.Points();
            RotatePointList(points, cx, cy, sinA, cosA, points);
            OffsetPointList(points, -shiftX, -shiftY, points);
            result.UnionRect(result, GetPolylineRect(points));
        }
    return result;
}

void CGPNotchBase::InsertSize(int index) {
    const int old = GetSizeCount();
    index = std::clamp(index, 0, old);
    CGPPrimitive::InsertSize(index);
    const int distance = InsertedValue<int>(
        m_aDistance, index, [](int a, int b) { return RoundToInt((double(a) + b) / 2); },
        [](int a, int b) { return ClampToInt(2LL * a - b); });
    const double ratio = std::clamp(
        InsertedValue<double>(m_aRatio, index, [](double a, double b) { return (a + b) / 2; },
                              [](double a, double b) { return 2 * a - b; }),
        -1.0, 1.0);
    m_aDistance.insert(m_aDistance.begin() + index, distance);
    m_aRatio.insert(m_aRatio.begin() + index, ratio);
    // The new size's marks start as a neighbour's; it is stale and recomputed before use.
    const int neighbour = old == 0 ? -1 : std::min(index, old - 1);
    m_aMarks.insert(m_aMarks.begin() + index, neighbour < 0 ? CShapePointsList() : m_aMarks[neighbour]);
    m_aCutMarks.insert(m_aCutMarks.begin() + index, neighbour < 0 ? CShapePointsList() : m_aCutMarks[neighbour]);
}

void CGPNotchBase::RemoveSize(int index) {
    if (!ValidSize(index)) return;
    CGPPrimitive::RemoveSize(index);
    m_aDistance.erase(m_aDistance.begin() + index);
    m_aRatio.erase(m_aRatio.begin() + index);
    m_aMarks.erase(m_aMarks.begin() + index);
    m_aCutMarks.erase(m_aCutMarks.begin() + index);
}

void CGPNotchBase::Recalc(int size) {
    if (!ValidSize(size)) return;
    ComputeMarks(size);
    CRect r;
    for (const CShapePointsList* list : {&m_aMarks[size], &m_aCutMarks[size]})
        for (const CGPShapePoints& mark : *list) r.UnionRect(r, mark.GetBoundRect());
    m_rects[size] = r;
    m_modified[size] = 0;
}

void CGPNotchBase::OnElementChanged(int size, CGPPrimitive* changed) {
    if (changed && changed == m_pCurve && GetPattern()) GetPattern()->NotifyElementChangedForSize(size, this, 0);
}

bool CGPNotchBase::RefersToDesign(const CGDPPrimitive* e) const {
    if (!e) return false;
    if (e == m_pPoint1) return true;
    return m_nPlaceMode == kNotchAtRatio && e == m_pPoint2;
}

void CGPNotchBase::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    if (!oldElement || oldElement != m_pCurve) return;
    m_pCurve = newElement;
    SetModified(-1);
}

void CGPNotchBase::GetPatternRefs(std::vector<CGPPrimitive*>& out) const {
    out.clear();
    if (m_pCurve) out.push_back(m_pCurve);
}

bool CGPNotchBase::RefersToPattern(const CGPPrimitive* e) const { return e && e == m_pCurve; }

void CGPNotchBase::GetHostCurves(std::vector<CGPPrimitive*>& out) const {
    out.clear();
    if (m_pCurve) out.push_back(m_pCurve);
}

// ---- Copying and scaling ----

void CGPNotchBase::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPNotchBase*>(&source);
    if (!s) return;
    m_nPlaceMode = s->m_nPlaceMode;
    m_bReverse = s->m_bReverse;
    m_aDistance = s->m_aDistance;
    m_aRatio = s->m_aRatio;
    m_aDistance.resize(GetSizeCount(), m_aDistance.empty() ? 0 : m_aDistance.back());
    m_aRatio.resize(GetSizeCount(), m_aRatio.empty() ? 0.0 : m_aRatio.back());
    m_nCount = s->m_nCount;
    m_nSpacing = s->m_nSpacing;
    m_bOneWay = s->m_bOneWay;
    m_nKind = s->m_nKind;
    m_nDepth = s->m_nDepth;
    m_nWidth = s->m_nWidth;
    m_dAngle = s->m_dAngle;
    m_nCommand = s->m_nCommand;
    m_nMatchNo = s->m_nMatchNo;
    m_bMatchX = s->m_bMatchX;
    m_bMatchY = s->m_bMatchY;
    m_bOnAltLine = s->m_bOnAltLine;
    const CGPattern* from = s->GetPattern();
    m_nCurveId = from && s->m_pCurve ? from->GetElementIndex(s->m_pCurve) : -1;
    m_nPoint1Id = from && s->m_pPoint1 ? from->GetDesignElementIndex(s->m_pPoint1) : -1;
    m_nPoint2Id = from && s->m_pPoint2 ? from->GetDesignElementIndex(s->m_pPoint2) : -1;
    m_pCurve = nullptr;
    m_pPoint1 = m_pPoint2 = nullptr;
    SetModified(-1);
}

CGPPrimitive* CGPNotchBase::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    std::unique_ptr<CGPNotchBase> clone;
    if (GetType() == kNotch) clone = std::make_unique<CGPNotch>(pattern);
    else clone = std::make_unique<CGPLinkedNotch>(pattern);
    auto map = [&](CGDPoint* p) { return p && mapDesign ? dynamic_cast<CGDPoint*>(mapDesign(p)) : p; };
    CGDPoint* p1 = map(m_pPoint1);
    CGDPoint* p2 = map(m_pPoint2);
    switch (m_nPlaceMode) {
    case kNotchAtDistance: clone->SetPlacement0List(m_pCurve, p1, m_aDistance, m_nCount, m_nSpacing, m_bOneWay); break;
    case kNotchAtRatio: clone->SetPlacement1(m_pCurve, p1, p2, m_aRatio, m_nCount, m_nSpacing, m_bOneWay); break;
    default: clone->SetPlacement2(m_pCurve, m_bReverse, p1); break;
    }
    clone->SetShapeParams(GetShapeParams());
    if (m_bOnAltLine) clone->SetOnAltLine();
    CopyPartnerTo(*clone);
    return pattern->AddElement(std::move(clone));
}

void CGPNotchBase::Scale(double factor) {
    for (int& d : m_aDistance) d = RoundToInt(factor * d);
    m_nSpacing = RoundToInt(factor * m_nSpacing);
    m_nDepth = RoundToInt(factor * m_nDepth);
    m_nWidth = RoundToInt(factor * m_nWidth);
    SetModified(-1);
}

void CGPNotchBase::ResolveReferences() {
    CGPattern* pattern = GetPattern();
    if (!pattern) return;
    m_pCurve = pattern->GetElementAt(m_nCurveId);
    // Only a curve of the piece carries notches; anything else is damage.
    if (!dynamic_cast<CGPCurve*>(m_pCurve)) m_pCurve = nullptr;
    m_pPoint1 = dynamic_cast<CGDPoint*>(pattern->GetDesignElementAt(m_nPoint1Id));
    m_pPoint2 = dynamic_cast<CGDPoint*>(pattern->GetDesignElementAt(m_nPoint2Id));
    SetModified(-1);
}

// ---- The two kinds ----

CGPNotch::CGPNotch(CGPattern* pattern) : CGPNotchBase(pattern, kNotch) {}
CGPNotch::CGPNotch(CGPattern* pattern, CGPPrimitive* curve, int reverse, CGDPoint* point)
    : CGPNotchBase(pattern, kNotch) {
    SetPlacement2(curve, reverse, point);
}
CGPNotch::CGPNotch(CGPattern* pattern, CGPPrimitive* curve, CGDPoint* point, int distance, int count, int spacing)
    : CGPNotchBase(pattern, kNotch) {
    SetPlacement0(curve, point, distance, count, spacing, 0);
}
CGPNotch::CGPNotch(CGPattern* pattern, CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, double ratio, int count,
                   int spacing)
    : CGPNotchBase(pattern, kNotch) {
    SetPlacement1Values(curve, p1, p2, ratio, count, spacing, 0);
}

void CGPNotch::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    CGPNotchBase::ReplacePatternRef(oldElement, newElement);
    if (oldElement && oldElement == m_pLinked) {
        m_pLinked = newElement;
        SetModified(-1);
    }
}

void CGPNotch::CopyPartnerTo(CGPNotchBase& clone) const {
    if (auto* c = dynamic_cast<CGPNotch*>(&clone)) c->SetLinkedElement(m_pLinked);
}

CGPLinkedNotch::CGPLinkedNotch(CGPattern* pattern) : CGPNotchBase(pattern, kLinkedNotch) {}
CGPLinkedNotch::CGPLinkedNotch(CGPattern* pattern, CGPPrimitive* curve, int reverse, CGDPoint* point)
    : CGPNotchBase(pattern, kLinkedNotch) {
    SetPlacement2(curve, reverse, point);
}
CGPLinkedNotch::CGPLinkedNotch(CGPattern* pattern, CGPPrimitive* curve, CGDPoint* point, int distance, int count,
                               int spacing)
    : CGPNotchBase(pattern, kLinkedNotch) {
    SetPlacement0(curve, point, distance, count, spacing, 0);
}
CGPLinkedNotch::CGPLinkedNotch(CGPattern* pattern, CGPPrimitive* curve, CGDPoint* p1, CGDPoint* p2, double ratio,
                               int count, int spacing)
    : CGPNotchBase(pattern, kLinkedNotch) {
    SetPlacement1Values(curve, p1, p2, ratio, count, spacing, 0);
}

void CGPLinkedNotch::SetLinkedElement(CGPPrimitive* partner, int value) {
    m_pLinked = partner;
    m_nLinkValue = value;
    SetModified(-1);
}

void CGPLinkedNotch::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    CGPNotchBase::ReplacePatternRef(oldElement, newElement);
    if (oldElement && oldElement == m_pLinked) {
        m_pLinked = newElement;
        SetModified(-1);
    }
}

void CGPLinkedNotch::CopyPartnerTo(CGPNotchBase& clone) const {
    if (auto* c = dynamic_cast<CGPLinkedNotch*>(&clone)) c->SetLinkedElement(m_pLinked, m_nLinkValue);
}

void CGPNotchBase::ListDesignRefs(CDesignRefSlots& slots) {
    slots.Add(m_pPoint1, m_nPoint1Id).Add(m_pPoint2, m_nPoint2Id);
}
