// Merging the per-size blocks of a graded nest read without a rule file: the
// base size's outline, grain line, internal lines and drill holes take the
// positions of the matching elements of every other size, whose copies go;
// the base notches stand in every merged size; sizes without the piece show
// the base size's elements.
#include <algorithm>
#include <cmath>

#include "exchange/aama_dxf/aama_reader.h"
#include "geometry/bounds.h"
#include "geometry/transforms.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

// One control point of an outline or internal line as the matching sees it.
struct AamaMatchPoint {
    CGDPoint* point = nullptr;
    bool flagged = false;
    bool turn = false;
};
using AamaMatchList = std::vector<AamaMatchPoint>;

AamaMatchList AamaOutlineMatchPoints(CGPCurve* curve) {
    AamaMatchList out;
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    for (CGPCtrlPoint* c : ctrl)
        out.push_back({c->m_pPoint, c->m_bGraded != 0, c->m_nKind == CPK_CORNER || c->m_nKind == CPK_SEGMENT_END});
    return out;
}

CGDCurve* AamaLineCurve(CGPAssistantLine* line) { return line ? dynamic_cast<CGDCurve*>(line->GetDesignCurve()) : nullptr; }

AamaMatchList AamaLineMatchPoints(CGDCurve* curve) {
    AamaMatchList out;
    CtrlPointList ctrl;
    curve->GetCtrlPoints(ctrl);
    for (CGDCtrlPoint* c : ctrl) out.push_back({c->designPoint, c->isGradePoint != 0, c->kind == 1});
    return out;
}

// Candidates of mode 0 (flagged points), 1 (turn points) or 2 (all points).
bool AamaIsCandidate(const AamaMatchPoint& p, int mode) { return mode == 0 ? p.flagged : mode == 1 ? p.turn : true; }

// Both lists start at their candidate nearest to the lower left of the
// candidates' bounding rectangle (positions in the base size); nothing
// changes when either list has fewer than 2 candidates.
void AamaAlignMatchLists(AamaMatchList& base, AamaMatchList& size, int mode, int baseSize) {
    auto candidates = [&](const AamaMatchList& l) {
        CPointList out;
        for (const AamaMatchPoint& p : l)
            if (AamaIsCandidate(p, mode) && p.point) out.push_back(p.point->GetPosition(baseSize));
        return out;
    };
    const CPointList cb = candidates(base), cs = candidates(size);
    if (cb.size() < 2 || cs.size() < 2) return;
    for (AamaMatchList* l : {&base, &size}) {
        const CPointList c = l == &base ? cb : cs;
        const CRect r = GetPointListRect(c);
        int dist = 0;
        const CPoint start = NearestListPoint(CPoint(r.left, r.bottom + 1), c, dist);
        const auto it = std::find_if(l->begin(), l->end(), [&](const AamaMatchPoint& p) {
            return AamaIsCandidate(p, mode) && p.point && p.point->GetPosition(baseSize) == start;
        });
        if (it != l->end()) std::rotate(l->begin(), it, l->end());
    }
}

// Walks both lists together; the k-th candidates pair up and the base point
// takes the size point's position in the size. Returns the base points that got one.
std::vector<CGDPoint*> AamaPairCandidates(const AamaMatchList& base, const AamaMatchList& size, int mode, int s) {
    std::vector<CGDPoint*> copied;
    std::size_t i = 0, j = 0;
    while (i < base.size() && j < size.size()) {
        const bool b = AamaIsCandidate(base[i], mode), z = AamaIsCandidate(size[j], mode);
        if (b && z) {
            if (base[i].point && size[j].point) {
                base[i].point->SetPosition(s, size[j].point->GetPosition(s));
                copied.push_back(base[i].point);
            }
            ++i;
            ++j;
        } else if (!b && !z) {
            ++i;
            ++j;
        } else if (z) {
            ++i;
        } else {
            ++j;
        }
    }
    return copied;
}

int AamaCount(const AamaMatchList& l, int mode) {
    return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const AamaMatchPoint& p) { return AamaIsCandidate(p, mode); }));
}

template <class T> T* AamaFirstOfType(CGPattern* piece, int size, int type) {
    for (CGPPrimitive* e : piece->GetSizeElements(size))
        if (e->GetType() == type)
            if (auto* t = dynamic_cast<T*>(e)) return t;
    return nullptr;
}

template <class T> std::vector<T*> AamaAllOfType(CGPattern* piece, int size, int type) {
    std::vector<T*> out;
    for (CGPPrimitive* e : piece->GetSizeElements(size))
        if (e->GetType() == type)
            if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
}

void AamaGrainEnds(CGPGrainLine* g, CGDPoint*& a, CGDPoint*& b) {
    CGDPPrimitive* e1 = nullptr;
    CGDPPrimitive* e2 = nullptr;
    g->GetEndElements(e1, e2);
    a = dynamic_cast<CGDPoint*>(e1);
    b = dynamic_cast<CGDPoint*>(e2);
}

}  // namespace

int CAamaReader::MatchOutlineSize(CGPCurve* sizeOutline, CGPCurve* baseOutline, int size) {
    AamaMatchList b = AamaOutlineMatchPoints(baseOutline), z = AamaOutlineMatchPoints(sizeOutline);
    const int gB = AamaCount(b, 0), gS = AamaCount(z, 0);
    if (gB > 0 && gB == gS) {
        AamaAlignMatchLists(b, z, 0, m_nBaseSize);
        AamaPairCandidates(b, z, 0, size);
        return 1;
    }
    const int tB = AamaCount(b, 1), tS = AamaCount(z, 1);
    if (tB < 2 || gS > 0 || tB != tS) {
        if (b.size() != z.size()) return 0;
        AamaPairCandidates(b, z, 2, size);
        return 1;
    }
    AamaAlignMatchLists(b, z, 1, m_nBaseSize);
    const std::vector<CGDPoint*> copied = AamaPairCandidates(b, z, 1, size);
    if (gB == 0 && tB < static_cast<int>(b.size())) {
        CCtrlPointPtrs ctrl;
        baseOutline->GetCtrlPoints(ctrl);
        for (CGPCtrlPoint* c : ctrl)
            if (std::find(copied.begin(), copied.end(), c->m_pPoint) != copied.end()) c->m_bGraded = 1;
    }
    return 1;
}

int CAamaReader::MatchInternalLineSize(CGPAssistantLine* sizeLine, CGPAssistantLine* baseLine, int size) {
    CGDCurve* bc = AamaLineCurve(baseLine);
    CGDCurve* zc = AamaLineCurve(sizeLine);
    if (!bc || !zc) return 0;
    AamaMatchList b = AamaLineMatchPoints(bc), z = AamaLineMatchPoints(zc);
    if (b.size() == 2 && z.size() == 2) {
        AamaPairCandidates(b, z, 2, size);
        return 1;
    }
    auto inner = [](const AamaMatchList& l) {
        int n = 0;
        for (std::size_t k = 1; k + 1 < l.size(); ++k) n += l[k].flagged ? 1 : 0;
        return n;
    };
    const int gB = inner(b), gS = inner(z);
    if (gB != gS || gB < 2) return 0;
    AamaAlignMatchLists(b, z, 0, m_nBaseSize);
    AamaPairCandidates(b, z, 0, size);
    return 1;
}

CGPAssistantLine* CAamaReader::FindInternalLine(CGPattern* piece, int size, bool twoPoints, CGPAssistantLine* after) const {
    const std::vector<CGPPrimitive*>& list = piece->GetSizeElements(size);
    auto it = list.begin();
    if (after) {
        it = std::find(list.begin(), list.end(), after);
        if (it == list.end()) return nullptr;
        ++it;
    }
    for (; it != list.end(); ++it) {
        if ((*it)->GetType() != kAssistantLine) continue;
        auto* line = dynamic_cast<CGPAssistantLine*>(*it);
        CGDCurve* curve = AamaLineCurve(line);
        if (curve && (curve->GetCtrlPointCount() == 2) == twoPoints) return line;
    }
    return nullptr;
}

void CAamaReader::MergeSizeBlocks() {
    const int sizes = m_pStyle->GetSizeCount();
    const int base = m_nBaseSize;
    if (sizes < 2 || base < 0 || base >= sizes) return;
    for (int n = 0; n < m_pStyle->GetPatternCount(); ++n) {
        CGPattern* piece = m_pStyle->GetPatternAt(n);
        for (int i = 0; i < sizes; ++i) {
            if (i == base || piece->GetSizeElementCount(i) == 0) continue;
            // Outline: only a size whose outline pairs with the base outline merges.
            auto* o = AamaFirstOfType<CGPCurve>(piece, base, kOutline);
            auto* s = AamaFirstOfType<CGPCurve>(piece, i, kOutline);
            if (!o || !s || o == s || !MatchOutlineSize(s, o, i)) continue;
            o->SetModified(i);
            piece->DeleteElement(i, s);
            piece->AddSizeElementFirst(i, o);
            // Grain line.
            auto* g = AamaFirstOfType<CGPGrainLine>(piece, base, kGrainLine);
            auto* h = AamaFirstOfType<CGPGrainLine>(piece, i, kGrainLine);
            if (g && h && g != h) {
                CGDPoint *ga = nullptr, *gb = nullptr, *ha = nullptr, *hb = nullptr;
                AamaGrainEnds(g, ga, gb);
                AamaGrainEnds(h, ha, hb);
                if (ga && ha) ga->SetPosition(i, ha->GetPosition(i));
                if (gb && hb) gb->SetPosition(i, hb->GetPosition(i));
                piece->DeleteElement(i, h);
                piece->AddSizeElementFirst(i, g);
                g->SetModified(i);
            } else if (g && !h) {
                CGDPoint *ga = nullptr, *gb = nullptr;
                AamaGrainEnds(g, ga, gb);
                if (ga) ga->SetPosition(i, ga->GetPosition(base));
                if (gb) gb->SetPosition(i, gb->GetPosition(base));
            } else if (h && !g) {
                CGDPoint *ha = nullptr, *hb = nullptr;
                AamaGrainEnds(h, ha, hb);
                if (ha) ha->SetPosition(base, ha->GetPosition(i));
                if (hb) hb->SetPosition(base, hb->GetPosition(i));
                // The size's grain line becomes the base one and stays in the
                // size as well, so that no size loses its grain line.
                piece->AddSizeElementFirst(base, h);
                h->SetModified(i);
            }
            // Internal lines, those of two points first, pair in their order.
            for (bool two : {true, false}) {
                CGPAssistantLine* lb = FindInternalLine(piece, base, two, nullptr);
                CGPAssistantLine* ls = FindInternalLine(piece, i, two, nullptr);
                while (lb && ls && lb != ls) {
                    CGPAssistantLine* nextB = FindInternalLine(piece, base, two, lb);
                    CGPAssistantLine* nextS = FindInternalLine(piece, i, two, ls);
                    if (MatchInternalLineSize(ls, lb, i)) {
                        piece->DeleteElement(i, ls);
                        piece->AddSizeElementFirst(i, lb);
                        lb->SetModified(i);
                    }
                    lb = nextB;
                    ls = nextS;
                }
            }
            // Drill holes in their order.
            const std::vector<CGPDrill*> hb = AamaAllOfType<CGPDrill>(piece, base, kDrill);
            const std::vector<CGPDrill*> hs = AamaAllOfType<CGPDrill>(piece, i, kDrill);
            for (std::size_t k = 0; k < hb.size() && k < hs.size() && hb[k] != hs[k]; ++k) {
                auto* ab = dynamic_cast<CGDPoint*>(hb[k]->GetAnchor());
                auto* as = dynamic_cast<CGDPoint*>(hs[k]->GetAnchor());
                if (ab && as) ab->SetPosition(i, as->GetPosition(i));
                piece->DeleteElement(i, hs[k]);
                piece->AddSizeElementFirst(i, hb[k]);
                hb[k]->SetModified(i);
            }
            // Notches: the base notches stand in the size.
            for (CGPPrimitive* e : AamaAllOfType<CGPPrimitive>(piece, i, kNotch))
                if (!piece->IsSizeElement(base, e)) piece->DeleteElement(i, e);
            for (CGPPrimitive* e : AamaAllOfType<CGPPrimitive>(piece, base, kNotch))
                if (!piece->IsSizeElement(i, e)) piece->AddSizeElement(i, e);
        }
        FillMissingSizes(base, piece);
    }
}

void CAamaReader::FillMissingSizes(int base, CGPattern* piece) {
    const int sizes = m_pStyle->GetSizeCount();
    if (base < 0 || base >= sizes || sizes < 2) return;
    auto sizeName = [&](int k) {
        const CGSizeItem* item = m_pStyle->GetSize(k);
        return item ? item->GetName() : std::string();
    };
    auto hasOutline = [&](int k) { return AamaFirstOfType<CGPPrimitive>(piece, k, kOutline) != nullptr; };
    int k = base == 0 ? 1 : base == sizes - 1 ? base - 1 : base + 1;
    auto baseMessage = [&](int from) {
        m_strWarnings += "纸样:" + piece->GetName() + "基码不存在，" + "号型" + sizeName(from) + "作为基码纸样信息！\n";
    };
    if (piece->GetSizeElementCount(base) > 0 && !hasOutline(base)) {
        if (CGPPrimitive* outline = AamaFirstOfType<CGPPrimitive>(piece, k, kOutline)) {
            piece->AddSizeElement(base, outline);
            baseMessage(k);
        }
    } else if (piece->GetSizeElementCount(base) == 0) {
        if (piece->GetSizeElementCount(k) == 0)
            for (int j = 0; j < sizes; ++j)
                if (j != k && j != base && piece->GetSizeElementCount(j) > 0) {
                    k = j;
                    break;
                }
        if (piece->GetSizeElementCount(k) > 0) {
            for (CGPPrimitive* e : std::vector<CGPPrimitive*>(piece->GetSizeElements(k)))
                if (!piece->IsSizeElement(base, e)) piece->AddSizeElement(base, e);
            baseMessage(k);
        }
    }
    CGPPrimitive* baseOutline = AamaFirstOfType<CGPPrimitive>(piece, base, kOutline);
    for (int j = 0; j < sizes; ++j) {
        if (j == base) continue;
        if (piece->GetSizeElementCount(j) > 0) {
            if (hasOutline(j) || !baseOutline) continue;
            piece->AddSizeElement(j, baseOutline);
        } else {
            if (piece->GetSizeElementCount(base) == 0) continue;
            for (CGPPrimitive* e : std::vector<CGPPrimitive*>(piece->GetSizeElements(base))) piece->AddSizeElement(j, e);
        }
        m_strWarnings += "纸样:" + piece->GetName() + "号型" + sizeName(j) + "不存在，" + "基码作为纸样信息！\n";
    }
}
