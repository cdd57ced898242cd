#include "model/length_record.h"

#include <algorithm>

#include "geometry/units.h"
#include "model/design_element.h"

void CGLengthRecord::Invalidate() {
    for (Item& item : m_items) item.stale = true;
}

void CGLengthRecord::InvalidateElement(const CGPPrimitive* element) {
    for (Item& item : m_items)
        if (item.element == element) item.stale = true;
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
            if (d == a) d = b;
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
        for (CPoint& p : item.points) p = CPoint(RoundToInt(p.x * factor), RoundToInt(p.y * factor));
        item.stale = true;
    }
}
