#include "model/piece_element.h"

#include <algorithm>
#include <cmath>

#include "model/design_element.h"
#include "model/marks/mark_settings.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/archive.h"

CGPPrimitive::CGPPrimitive(CGPattern* pattern, int type)
    : m_modified(pattern ? pattern->GetSizeCount() : 0, 1),
      m_rects(m_modified.Count()),
      m_placedModified(m_modified.Count(), 1),
      m_placedRects(m_modified.Count()),
      m_pattern(pattern),
      m_type(type) {}

CRect CGPPrimitive::CalcPlacedRect(int size, int, int, double, double, int, int) {
    if (ValidSize(size)) {
        m_placedRects[size] = CRect();
        m_placedModified[size] = 0;
    }
    return {};
}

void CGPPrimitive::InsertSize(int index) {
    // A new size's caches are stale.
    m_modified.InsertSizeValue(index, 1);
    m_rects.InsertSizeValue(index, CRect());
    m_placedModified.InsertSizeValue(index, 1);
    m_placedRects.InsertSizeValue(index, CRect());
}

void CGPPrimitive::RemoveSize(int index) {
    if (!ValidSize(index)) return;
    m_modified.RemoveSize(index);
    m_rects.RemoveSize(index);
    m_placedModified.RemoveSize(index);
    m_placedRects.RemoveSize(index);
}

void CGPPrimitive::SetModified(int size) {
    if (size == -1) {
        m_modified.Fill(1);
        m_placedModified.Fill(1);
    } else if (ValidSize(size)) {
        m_modified[size] = 1;
        m_placedModified[size] = 1;
    }
    if (m_pattern) {
        m_pattern->InvalidateSizeRect(size);
        m_pattern->InvalidateSizeViewRect(size);
    }
}

void CGPPrimitive::Recalc(int size) {
    if (!ValidSize(size)) return;
    m_rects[size] = CalcBoundRect(size);
    m_modified[size] = 0;
}

void CGPPrimitive::OnElementChanged(int, CGPPrimitive*) {}
bool CGPPrimitive::HitTest(int, CPoint, double, int&, int&, CPoint&, double&) { return false; }
bool CGPPrimitive::HitTestDistance(int, CPoint, double, void*&, double&) { return false; }
bool CGPPrimitive::HitTestPoint(int, CPoint, double, CPoint&, double&) { return false; }
bool CGPPrimitive::FindNearestPoint(int, CPoint, double, CGDPPrimitive*&, CGPPrimitive*&, double&) { return false; }
CDesignRefSlots CGPPrimitive::DesignRefSlots() const {
    CDesignRefSlots slots;
    // Listing only names the members; nothing is changed through a const element.
    const_cast<CGPPrimitive*>(this)->ListDesignRefs(slots);
    return slots;
}

void CGPPrimitive::ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) {
    if (!a) return;
    const CDesignRefSlots slots = DesignRefSlots();
    bool changed = false;
    for (int i = 0; i < slots.Count(); ++i) {
        if (slots.Get(i) != a) continue;
        slots.Set(i, b);
        changed = true;
    }
    if (changed) SetModified(-1);
}

bool CGPPrimitive::RefersToDesign(const CGDPPrimitive* element) const {
    if (!element) return false;
    const CDesignRefSlots slots = DesignRefSlots();
    for (int i = 0; i < slots.Count(); ++i)
        if (slots.Get(i) == element) return true;
    return false;
}
bool CGPPrimitive::RefersToPattern(const CGPPrimitive*) const { return false; }
void CGPPrimitive::ReplacePatternRef(CGPPrimitive*, CGPPrimitive*) {}
void CGPPrimitive::GetDesignRefs(std::vector<CGDPPrimitive*>& out) const {
    const CDesignRefSlots slots = DesignRefSlots();
    if (slots.Empty()) return;
    out.clear();
    for (int i = 0; i < slots.Count(); ++i)
        if (CGDPPrimitive* e = slots.Get(i)) out.push_back(e);
}
void CGPPrimitive::GetPatternRefs(std::vector<CGPPrimitive*>& out) const { out.clear(); }
void CGPPrimitive::Draw(CDrawContext*, const CPlacement&, int, COLORREF) {}
void CGPPrimitive::Plot(CPlotDC*, const CPlacement&, int, COLORREF) {}

void CGPPrimitive::DrawDefault(CDrawContext* dc, const CPlacement& place, int size) {
    Draw(dc, place, size, DefaultColour(size));
}

void CGPPrimitive::PlotDefault(CPlotDC* plot, const CPlacement& place, int size) {
    Plot(plot, place, size, DefaultColour(size));
}

CGPPrimitive* CGPPrimitive::Clone(const CDesignMap&) { return nullptr; }
int CGPPrimitive::Read(CArchive&) { return 1; }

int CGPPrimitive::RecordTypeCode(int type) {
    switch (type) {
    case kOutlineEx: return kOutline;
    case kInnerOutlineEx: return kInnerOutline;
    case kLinkedNotch: return kNotch;
    case kLinkedDart: return kDart;
    case kLinkedPleat: return kPleat;
    default: return type;
    }
}

int CGPPrimitive::WriteRecord(int, CArchive&, int) { return 1; }

void CGPPrimitive::WriteRecordTypeCode(CArchive& ar) const { ar << kvt::Int(RecordTypeCode(m_type)); }

int CGPPrimitive::Write(CArchive& ar) {
    ar << kvt::Int(m_type);
    return 1;
}

int CGPPrimitive::SkipRead(CArchive&) { return 1; }

CGStyle* CGPPrimitive::GetStyle() const { return m_pattern ? m_pattern->GetStyle() : nullptr; }

CRect CGPPrimitive::GetPlacedRect(int size) {
    if (!ValidSize(size)) return {};
    if (m_placedModified[size] && m_pattern) {
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0;
        m_pattern->GetPlacement(inWorkArea, offset, centre, angle);
        const CGStyle* style = GetStyle();
        const CPoint shift = offset - (style ? style->GetViewOrigin() : CPoint());
        CalcPlacedRect(size, centre.x, centre.y, std::sin(angle), std::cos(angle), shift.x, shift.y);
    }
    return m_placedRects[size];
}

COLORREF CGPPrimitive::DefaultColour(int size) const {
    if (m_pattern && m_pattern->IsLinkedTwin()) return MarkSettings().shadowColour;
    const CGStyle* style = GetStyle();
    const CGSizeItem* item = style ? style->GetSize(size) : nullptr;
    return item ? item->GetColor() : RGB(0, 0, 0);
}
void CGPPrimitive::CopyFrom(const CGPPrimitive&) {}
void CGPPrimitive::Scale(double) {}
void CGPPrimitive::ResolveReferences() {
    const CDesignRefSlots slots = DesignRefSlots();
    if (slots.Empty()) return;
    for (int i = 0; i < slots.Count(); ++i) {
        if (slots.HasStoredId(i)) slots.Set(i, m_pattern ? m_pattern->GetDesignElementAt(slots.StoredId(i)) : nullptr);
    }
    SetModified(-1);
}

void CGPPrimitive::MarkRefsUsed() {
    const CDesignRefSlots slots = DesignRefSlots();
    for (int i = 0; i < slots.Count(); ++i)
        if (CGDPPrimitive* e = slots.Get(i)) e->SetUsed(1);
}

void CGPPrimitive::RegisterWithRefs() {
    const CDesignRefSlots slots = DesignRefSlots();
    for (int i = 0; i < slots.Count(); ++i)
        if (CGDPPrimitive* e = slots.Get(i)) e->AddPatternDependant(this);
}

void CGPPrimitive::SetPlacedModified(int size) {
    if (size == -1) m_placedModified.Fill(1);
    else if (ValidSize(size)) m_placedModified[size] = 1;
}

void CGPPrimitive::CompleteAfterRead() {}

CRect CGPPrimitive::GetBoundRect(int size) {
    if (!ValidSize(size)) return {};
    if (m_modified[size]) Recalc(size);
    return m_rects[size];
}

CRect CGPPrimitive::CalcBoundRect(int) { return {}; }

void CGPPrimitive::GetHostCurves(std::vector<CGPPrimitive*>&) const {}
bool CGPPrimitive::GetPoints(int, CPointList& out) { out.clear(); return false; }
bool CGPPrimitive::GetSeamLinePoints(int, CPointList& out) { out.clear(); return false; }

bool CGPPrimitive::GetBoundaryLines(int size, CPointList& net, CPointList& cut) {
    const bool ok = GetPoints(size, net);
    cut = net;
    return ok;
}

bool CGPPrimitive::FindNearestCtrlPoint(int, CPoint, double, CGDPPrimitive*&, double&) { return false; }
bool CGPPrimitive::FindNearestCtrlPointEx(int, CPoint, double, CGPCtrlPoint*&, CGDCtrlPoint*&, double&, int, int) {
    return false;
}
bool CGPPrimitive::FindNearestGradeLabel(CPoint, double, CGradeLabel*&, double&) { return false; }
bool CGPPrimitive::GetEndElements(CGDPPrimitive*&, CGDPPrimitive*&) const { return false; }
bool CGPPrimitive::GetLineParams(CLineEnd&, CLineEnd&) const { return false; }
void CGPPrimitive::SetLineParams(const CLineEnd&, const CLineEnd&) {}
bool CGPPrimitive::GetDesignPoints(int, CPointList& out) { out.clear(); return false; }
bool CGPPrimitive::GetSizeFirstPath(int, CPointList& out) { out.clear(); return false; }
bool CGPPrimitive::GetSizeSecondPath(int, CPointList& out) { out.clear(); return false; }

bool CGPPrimitive::IsModified(int size) const { return ValidSize(size) && m_modified[size] != 0; }
bool CGPPrimitive::IsPlacedModified(int size) const { return ValidSize(size) && m_placedModified[size] != 0; }
