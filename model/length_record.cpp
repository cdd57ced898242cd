#include "model/length_record.h"

#include <algorithm>
#include <cmath>

#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

const CGDPoint* PointOf(const CGDPPrimitive* e) { return dynamic_cast<const CGDPoint*>(e); }

// Whether an item has every reference its kind measures with.
bool IsComplete(const CGLengthRecord::Item& item) {
    if (!PointOf(item.design[0]) || !PointOf(item.design[1])) return false;
    if (item.kind == CGLengthRecord::kAlongDesignCurve) return item.design[2] != nullptr;
    if (item.kind == CGLengthRecord::kAlongPieceCurve) return item.element != nullptr;
    return true;
}

// The part of a structure curve between two of its points, forwards on a
// closed curve; the straight segment when they are not on it.
int DesignCurvePartLength(int upm, CGDPPrimitive* curve, int size, CPoint a, CPoint b) {
    CPointList points, part;
    curve->CalcPoints(size, points);
    const bool closed = points.size() > 2 && points.front() == points.back();
    if (closed) GetClosedOutlinePartFwd(upm, points, a, b, part);
    else GetPolylinePart(upm, points, a, b, part);
    if (part.empty()) part = {a, b};
    return PolylineLength(part);
}

int PieceCurvePartLength(int upm, CGPPrimitive* curve, int size, CPoint a, CPoint b) {
    CPointList points, part;
    curve->GetPoints(size, points);
    if (!GetClosedOutlinePart(upm, points, a, b, part)) return 0;
    return PolylineLength(part);
}

}  // namespace

int CGLengthRecord::UnitsPerMM() const { return m_style ? m_style->GetUnitsPerMM() : kDefaultUnitsPerMM; }

void CGLengthRecord::AddStraight(int sign, CGDPPrimitive* a, CGDPPrimitive* b) {
    Item item;
    item.sign = sign;
    item.design[0] = a;
    item.design[1] = b;
    item.pattern = a ? a->GetOwnerPattern() : nullptr;
    item.offset = 10 * UnitsPerMM();
    m_items.push_back(item);
}

void CGLengthRecord::AddAlongDesignCurve(int sign, CGDPPrimitive* a, CGDPPrimitive* b, CGDPPrimitive* curve) {
    AddStraight(sign, a, b);
    m_items.back().kind = kAlongDesignCurve;
    m_items.back().design[2] = curve;
}

void CGLengthRecord::AddAlongPieceCurve(int sign, CGDPPrimitive* a, CGDPPrimitive* b, CGPPrimitive* curve) {
    AddStraight(sign, a, b);
    m_items.back().kind = kAlongPieceCurve;
    m_items.back().element = curve;
    if (!m_items.back().pattern && curve) m_items.back().pattern = curve->GetPattern();
}

int CGLengthRecord::GetItemIndex(const Item* item) const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (&m_items[i] == item) return i;
    return -1;
}

void CGLengthRecord::GetLabelParams(int i, double& angle, int& offset, CPoint& labelOffset) const {
    if (i < 0 || i >= GetItemCount()) return;
    angle = m_items[i].labelAngle;
    offset = m_items[i].offset;
    labelOffset = m_items[i].labelOffset;
}

void CGLengthRecord::SetLabelParams(int i, double angle, int offset, CPoint labelOffset) {
    if (i < 0 || i >= GetItemCount()) return;
    m_items[i].labelAngle = angle;
    m_items[i].offset = offset;
    m_items[i].labelOffset = labelOffset;
    m_items[i].stale = true;
}

int CGLengthRecord::GetItemLength(int i, int size) const {
    if (i < 0 || i >= GetItemCount()) return 0;
    const Item& item = m_items[i];
    if (!IsComplete(item)) return 0;
    const CPoint a = PointOf(item.design[0])->GetPosition(size), b = PointOf(item.design[1])->GetPosition(size);
    int length = 0;
    switch (item.kind) {
    case kStraight: length = RoundToInt(std::hypot(double(a.x - b.x), double(a.y - b.y))); break;
    case kAlongDesignCurve: length = DesignCurvePartLength(UnitsPerMM(), item.design[2], size, a, b); break;
    case kAlongPieceCurve: length = PieceCurvePartLength(UnitsPerMM(), item.element, size, a, b); break;
    default: break;
    }
    return item.sign == 0 ? -length : length;
}

int CGLengthRecord::GetLength(int size) const {
    int total = 0;
    for (int i = 0; i < GetItemCount(); ++i) total += GetItemLength(i, size);
    return total;
}

std::string CGLengthRecord::GetLabel(int i) const {
    if (GetItemCount() <= 1) return m_name;
    return m_name + ";" + std::to_string(i + 1) + "=";
}

void CGLengthRecord::Invalidate() {
    for (Item& item : m_items) item.stale = true;
}

bool CGLengthRecord::RedirectPieceCurve(const CGPPrimitive* curve, CGDPPrimitive* designCurve) {
    if (!curve) return false;
    bool changed = false;
    for (Item& item : m_items)
        if (item.element == curve) {
            item.element = nullptr;
            item.design[2] = designCurve;
            item.kind = kAlongDesignCurve;
            changed = true;
        }
    if (changed) Invalidate();
    return changed;
}

void CGLengthRecord::InvalidateElement(const CGPPrimitive* element) {
    for (Item& item : m_items)
        if (item.element == element) item.stale = true;
}

void CGLengthRecord::InvalidateForDesignElement(const CGDPPrimitive* element) {
    for (Item& item : m_items)
        if (std::find(std::begin(item.design), std::end(item.design), element) != std::end(item.design))
            item.stale = true;
}

bool CGLengthRecord::IsStale() const {
    return std::any_of(m_items.begin(), m_items.end(), [](const Item& i) { return i.stale; });
}

bool CGLengthRecord::RefersToDesignElement(const CGDPPrimitive* element) const {
    if (!element) return false;
    for (const Item& item : m_items)
        for (const CGDPPrimitive* d : item.design)
            if (d == element) return true;
    return false;
}

bool CGLengthRecord::RefersToElement(const CGPPrimitive* element) const {
    if (!element) return false;
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& i) { return i.element == element; });
}

bool CGLengthRecord::RefersToPattern(const CGPattern* pattern) const {
    if (!pattern) return false;
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& i) { return i.pattern == pattern; });
}

void CGLengthRecord::ReplaceElement(CGDPPrimitive* a, CGDPPrimitive* b) {
    for (Item& item : m_items)
        for (CGDPPrimitive*& d : item.design)
            if (d == a) {
                d = b;
                item.stale = true;
            }
}

void CGLengthRecord::ReplacePatternElement(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    for (Item& item : m_items)
        if (item.element == oldElement) {
            item.element = newElement;
            item.stale = true;
        }
}

void CGLengthRecord::RegisterWithRefs() {
    for (Item& item : m_items)
        for (CGDPPrimitive* d : item.design)
            if (d) d->AddMeasuringRecord(this);
}

void CGLengthRecord::MarkRefsUsed() {
    for (Item& item : m_items)
        for (CGDPPrimitive* d : item.design)
            if (d) d->SetUsed(1);
}

void CGLengthRecord::Scale(double factor) {
    for (Item& item : m_items) {
        item.offset = RoundToInt(item.offset * factor);
        item.labelOffset = CPoint(RoundToInt(item.labelOffset.x * factor), RoundToInt(item.labelOffset.y * factor));
    }
}
