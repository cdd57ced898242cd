#include "model/document/quick_size_alignment.h"

#include <cmath>
#include <memory>

#include "geometry/point_transforms.h"
#include "geometry/segment_primitives.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace {

// A hidden point of the piece at the given per-size positions.
CGDPoint* AddAlignmentHelperPoint(CGPattern& pattern, COLORREF colour, const std::vector<CPoint>& at) {
    auto point = std::make_unique<CGDPoint>(&pattern, colour, 0);
    for (int s = 0; s < static_cast<int>(at.size()); ++s) point->SetPosition(s, at[s]);
    CGDPoint* raw = point.get();
    pattern.AddDesignElement(std::move(point));
    return raw;
}

// Alignment points that a curve or an element of the piece uses are
// replaced, so that moving them moves nothing else.
void FreeAlignmentPoints(CGPattern& pattern) {
    CGDPoint* a1 = nullptr;
    CGDPoint* a2 = nullptr;
    pattern.GetAlignmentPoints(a1, a2);
    if (!a1 || !a2 || a1 == a2) {
        pattern.EnsureAlignmentPoints();
        pattern.GetAlignmentPoints(a1, a2);
    }
    bool used1 = false, used2 = false;
    std::vector<CGDPPrimitive*> design;
    pattern.GetDesignElements(design);
    for (const CGDPPrimitive* d : design) {
        if (d->GetType() != kDesignCurve) continue;
        used1 = used1 || d->RefersTo(a1);
        used2 = used2 || d->RefersTo(a2);
    }
    for (int i = 0; i < pattern.GetElementCount(); ++i) {
        const CGPPrimitive* e = pattern.GetElementAt(i);
        if (!e) continue;
        used1 = used1 || e->RefersToDesign(a1);
        used2 = used2 || e->RefersToDesign(a2);
    }
    pattern.ResetAlignmentPoints(used1, used2);
}

std::vector<CPoint> SizePositions(const CGDPoint* p, int sizes) {
    std::vector<CPoint> out;
    for (int s = 0; s < sizes; ++s) out.push_back(p->GetPosition(s));
    return out;
}

}  // namespace

bool CQuickSizeAlignment::Press(const std::vector<CGDPoint*>& selected, COLORREF colour,
                                const std::function<void()>& saveUndo) {
    if (selected.empty()) return false;
    CGDPoint* p1 = nullptr;
    CGDPoint* p2 = nullptr;
    if (selected.size() == 1) {
        p1 = selected.front();
    } else {
        // The last point, and the earliest one of the same piece.
        p2 = selected.back();
        for (CGDPoint* p : selected) {
            if (p && p2 && p->GetOwnerPattern() == p2->GetOwnerPattern()) {
                p1 = p;
                break;
            }
        }
        if (!p1 || p1 == p2) {
            p1 = p2;
            p2 = nullptr;
        }
    }
    CGPattern* pattern = p1 ? p1->GetOwnerPattern() : nullptr;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || style->GetSizeCount() == 0) return false;
    const int sizes = style->GetSizeCount();
    const int base = style->GetBaseSize();

    FreeAlignmentPoints(*pattern);
    CGDPoint* a1 = nullptr;
    CGDPoint* a2 = nullptr;
    pattern->GetAlignmentPoints(a1, a2);
    if (!a1 || !a2) return false;

    const bool fresh = !m_last1 || p1 != m_last1 || p2 != m_last2 || static_cast<int>(m_captured1.size()) != sizes ||
                       static_cast<int>(m_captured2.size()) != sizes;
    if (fresh) {
        m_captured1 = SizePositions(a1, sizes);
        m_captured2 = SizePositions(a2, sizes);
        m_step = 0;
    }
    // The piece moved since the sequence started: the captured alignment moves along.
    const CPoint moved = a1->GetPosition(base) - m_captured1[base];
    if (moved != CPoint(0, 0)) {
        for (CPoint& p : m_captured1) p = p + moved;
        for (CPoint& p : m_captured2) p = p + moved;
    }
    if (saveUndo) saveUndo();

    std::vector<CGDPoint*> helpers;
    if (!p2) {
        if (!fresh) {
            std::vector<CPoint> at(sizes);
            for (int s = 0; s < sizes; ++s)
                at[s] = s == base ? a1->GetPosition(base) : a1->GetPosition(base) + (a1->GetPosition(s) - m_captured1[s]);
            CGDPoint* t = AddAlignmentHelperPoint(*pattern, colour, at);
            helpers.push_back(t);
            pattern->SetSizeAlignment(1, t, t);
        }
        switch (m_step) {
        case 0: pattern->SetSizeAlignment(1, p1, p1); m_step = 1; break;
        case 1: pattern->SetSizeAlignment(1, nullptr, p1); m_step = 2; break;
        case 2: pattern->SetSizeAlignment(1, p1, nullptr); m_step = 3; break;
        default: m_step = 0; break;
        }
    } else {
        if (!fresh) {
            pattern->UpdateSizeAlignment();
            std::vector<CPoint> at1(sizes), at2(sizes);
            for (int s = 0; s < sizes; ++s) {
                if (s == base) {
                    at1[s] = a1->GetPosition(base);
                    at2[s] = a2->GetPosition(base);
                    continue;
                }
                const CPoint shift = a1->GetPosition(s) - m_captured1[s];
                at1[s] = m_captured1[base] + shift;
                at2[s] = m_captured2[base] + shift;
                double cosA = 1.0, sinA = 0.0;
                if (GetRotationBetween(m_captured1[s], m_captured2[s], a1->GetPosition(s), a2->GetPosition(s), cosA, sinA))
                    RotatePoint(at2[s], at1[s].x, at1[s].y, sinA, cosA);
            }
            CGDPoint* t1 = AddAlignmentHelperPoint(*pattern, colour, at1);
            CGDPoint* t2 = AddAlignmentHelperPoint(*pattern, colour, at2);
            helpers = {t1, t2};
            pattern->SetSizeAlignment(2, t1, t2);
        }
        if (m_step <= 2) {
            pattern->SetSizeAlignment(2, p1, p2);
            m_step = 3;
        } else {
            m_step = 0;
        }
    }
    for (CGDPoint* h : helpers)
        if (pattern->FindDesignElement(h) >= 0) pattern->RemoveDesignElement(h);
    m_last1 = p1;
    m_last2 = p2;
    return true;
}
