// Refinements of recognised seam widths: records that only repeat their
// neighbours go, and a symmetric piece has no seam across its fold; the
// piece as imported stays beside it as its shadow.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "exchange/aama_dxf/aama_reader.h"
#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/transforms.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/marks/assistant_line.h"
#include "model/structure/design_curve.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

struct AamaSeamRecView {
    CGPCtrlPoint* point;
    CGPSeamRec* rec;
};

std::vector<AamaSeamRecView> AamaSeamRecords(CGPCurve* outline) {
    CCtrlPointPtrs ctrl;
    outline->GetCtrlPoints(ctrl);
    std::vector<AamaSeamRecView> out;
    for (CGPCtrlPoint* c : ctrl)
        if (c->m_pSeamRec) out.push_back({c, c->m_pSeamRec.get()});
    return out;
}

// One record takes its leaving width on both sides; of two, a width more
// than factor times the one it meets falls to it. False for three or more.
bool AamaSettleFewWidths(std::vector<CAamaSeamWidths>& r, long long factor) {
    if (r.size() > 2) return false;
    if (r.size() == 1) r[0].w1 = r[0].w2;
    if (r.size() == 2) {
        if (factor * r[0].w2 < r[1].w1) r[1].w1 = r[0].w2;
        if (factor * r[1].w1 < r[0].w2) r[0].w2 = r[1].w1;
    }
    return true;
}

}  // namespace

void CAamaReader::DropEqualSeamRecs(CGPCurve* outline) {
    const int mm = m_nUnitsPerMM;
    auto near = [mm](int a, int b) { return std::abs(a - b) < mm; };
    auto even = [&](const CGPSeamRec* r) { return near(r->m_nWidthOut, r->m_nWidthIn); };
    std::vector<AamaSeamRecView> r = AamaSeamRecords(outline);
    const int n = static_cast<int>(r.size());
    if (n == 2) {
        CGPSeamRec* b = r[0].rec;
        CGPSeamRec* d = r[1].rec;
        if (b->m_nType != 1 || d->m_nType != 1) return;
        if (even(d) && (near(b->m_nWidthOut, d->m_nWidthIn) || near(b->m_nWidthIn, d->m_nWidthOut)))
            outline->DeleteSeamRec(r[1].point);
        else if (even(b) && (near(d->m_nWidthOut, b->m_nWidthIn) || near(d->m_nWidthIn, b->m_nWidthOut)))
            outline->DeleteSeamRec(r[0].point);
        return;
    }
    if (n < 3) return;
    // p repeats its neighbours s (the last one kept) and n.
    auto repeats = [&](const CGPSeamRec* s, const CGPSeamRec* p, const CGPSeamRec* next) {
        return s->m_nType == 1 && p->m_nType == 1 && next->m_nType == 1 && even(p) &&
               near(s->m_nWidthOut, p->m_nWidthIn) && near(next->m_nWidthIn, p->m_nWidthOut);
    };
    std::vector<bool> deleted(n, false);
    int s = 0;
    for (int p = 1; p < n; ++p) {
        const int next = (p + 1) % n;
        if (repeats(r[s].rec, r[p].rec, r[next].rec)) deleted[p] = true;
        else s = p;
    }
    // The first record against the last kept one and the next kept after it.
    int after = 1;
    while (after < n && deleted[after]) ++after;
    if (after < n && s != 0 && after != s && repeats(r[s].rec, r[0].rec, r[after].rec)) deleted[0] = true;
    for (int i = 0; i < n; ++i)
        if (deleted[i]) outline->DeleteSeamRec(r[i].point);
    outline->SetModified(-1);
}

void CAamaReader::ZeroFoldSeam(CGPattern* pattern, CGPCurve* outline) {
    CGDPoint* axis[2] = {nullptr, nullptr};
    pattern->GetSymmetryAxis(axis[0], axis[1]);
    if (!axis[0] || !axis[1]) return;
    CGPCtrlPoint* at[2] = {outline->FindCtrlPointByPoint(axis[0]), outline->FindCtrlPointByPoint(axis[1])};
    if (!at[0] || !at[1]) return;
    for (int e = 0; e < 2; ++e) {
        CGPCtrlPoint* c = at[e];
        if (!c->m_pSeamRec) {
            CGPCurve::SeamValues v;
            if (!outline->GetSeamAtPoint(c->m_pPoint, v)) continue;
            c->SetSeamRec(std::make_unique<CGPSeamRec>(c, v.widthIn, v.widthOut, v.type, v.extend, v.length1, v.length2,
                                                       nullptr));
        }
        // The first axis point's leaving side and the second's arriving side lie on the fold.
        if (e == 0) c->m_pSeamRec->m_nWidthOut = 0;
        else c->m_pSeamRec->m_nWidthIn = 0;
    }
    outline->SetModified(-1);
}

void CAamaReader::MakeShadowCopy(CGPattern* pattern) {
    int flag = 0;
    CGPattern* partner = nullptr;
    pattern->GetLinkedTwin(flag, partner);
    if (flag == 0 && partner) {
        pattern->SetShadow(0);
        pattern->SetLinkedTwin(0, nullptr);
        partner->SetLinkedTwin(0, nullptr);
        m_pStyle->DeletePattern(partner);
    }
    auto copy = std::make_unique<CGPattern>(m_pStyle.get());
    copy->CopyFrom(*pattern);
    CGPattern* shadow = m_pStyle->AddPattern(std::move(copy));
    shadow->SetLinkedTwin(1, pattern);
    pattern->SetLinkedTwin(0, shadow);
    pattern->SetShadow(1);
    shadow->SetPlacement(0, pattern->GetPlacementOffset(), pattern->GetRotationCentre(), pattern->GetRotationAngle());
    MarkImportedPieceStale(shadow);
}

void CAamaReader::SmoothWidthList(int mm, std::vector<CAamaSeamWidths>& r, const std::vector<int>& spanAfter,
                                  const CAamaSeamSampler& sample) {
    const int n = static_cast<int>(r.size());
    if (AamaSettleFewWidths(r, 3)) return;
    auto near = [mm](int a, int b) { return std::abs(a - b) < mm; };
    const int halfMM = mm / 2;
    int h = n - 1;
    for (int f = 0; f < n; ++f) {
        const int l = (f + 1) % n;
        const int prev = (f + n - 1) % n;
        CAamaSeamWidths& F = r[f];
        // Arriving side.
        if (std::abs(F.w1 - r[h].w2) > halfMM) {
            if (spanAfter[prev] > 10 * mm) {
                const int H = sample(f, false, 1), I = sample(f, false, 2), J = sample(f, false, 3);
                if (near(H, I) && near(H, J)) {
                    F.w1 = H;
                    h = f;
                } else if (near(H, F.w1) && near(I, F.w1)) {
                    h = f;
                } else if (near(I, r[h].w2) && near(J, r[h].w2) && near(J, r[h].w1)) {
                    F.w1 = r[h].w2;
                } else if (std::abs(F.w2 - F.w1) < 3 * mm && near(r[l].w1, F.w2)) {
                    F.w1 = F.w2;
                } else if (2LL * r[h].w2 < F.w1) {
                    F.w1 = r[h].w2;
                }
            } else {
                F.w1 = std::min(F.w1, r[h].w2);
            }
        }
        // Leaving side.
        if (std::abs(F.w2 - r[l].w1) > halfMM) {
            if (spanAfter[f] > 10 * mm) {
                const int H = sample(f, true, 1), I = sample(f, true, 2), J = sample(f, true, 3);
                if (near(H, I) && near(H, J)) {
                    F.w2 = H;
                } else if (near(H, F.w2) && near(I, F.w2)) {
                } else if (near(I, r[l].w1) && near(J, r[l].w1) && near(J, r[l].w2)) {
                    F.w2 = r[l].w1;
                } else if (std::abs(F.w2 - F.w1) < 3 * mm && near(r[h].w2, F.w1)) {
                    F.w2 = F.w1;
                } else if (2LL * r[l].w1 < F.w2) {
                    F.w2 = r[l].w1;
                }
            } else {
                F.w2 = std::min(F.w2, r[l].w1);
            }
        }
        h = f;
    }
}

void CAamaReader::SmoothSeamWidths(CGPCurve* outline, CGPAssistantLine* cutLine, int size) {
    if (!outline) return;
    std::vector<AamaSeamRecView> recs = AamaSeamRecords(outline);
    const int n = static_cast<int>(recs.size());
    if (n == 0) return;
    CPointList p, cut;
    outline->GetPoints(size, p);
    if (!p.empty() && p.front() != p.back()) p.push_back(p.front());
    if (cutLine)
        if (auto* design = dynamic_cast<CGDCurve*>(cutLine->GetDesignCurve())) design->CalcPoints(size, cut);
    if (!cut.empty() && cut.front() != cut.back()) cut.push_back(cut.front());
    const int mm = m_nUnitsPerMM;
    std::vector<CAamaSeamWidths> widths(n);
    std::vector<CPoint> at(n);
    std::vector<int> spanAfter(n, 0);
    for (int i = 0; i < n; ++i) {
        widths[i] = {recs[i].rec->m_nWidthIn, recs[i].rec->m_nWidthOut};
        at[i] = recs[i].point->GetPos(size);
    }
    for (int i = 0; i < n && n > 1; ++i) {
        CPointList part;
        if (GetClosedOutlinePartFwd(mm, p, at[i], at[(i + 1) % n], part)) spanAfter[i] = PolylineLength(part);
    }
    auto sample = [&](int i, bool ahead, int quarters) {
        const int span = ahead ? spanAfter[i] : spanAfter[(i + n - 1) % n];
        const double d = double(quarters * span / 4);
        CPoint q = at[i];
        if (!PointAtDistanceOnClosedPolyline(p, at[i], ahead ? d : -d, &q)) q = at[i];
        return SeamWidthAt(mm, q, p, cut, nullptr);
    };
    SmoothWidthList(mm, widths, spanAfter, sample);
    for (int i = 0; i < n; ++i) {
        recs[i].rec->m_nWidthIn = widths[i].w1;
        recs[i].rec->m_nWidthOut = widths[i].w2;
    }
    outline->SetModified(-1);
}

void CAamaReader::EvenWidthList(int mm, std::vector<CAamaSeamWidths>& r) {
    const int n = static_cast<int>(r.size());
    if (AamaSettleFewWidths(r, 2)) return;
    for (int c = 0; c < n; ++c) {
        const CAamaSeamWidths& p = r[(c + n - 1) % n];
        const CAamaSeamWidths& next = r[(c + 1) % n];
        if (std::abs(p.w2 - next.w1) < mm && p.w2 < r[c].w2) r[c].w1 = r[c].w2 = p.w2;
    }
    for (int s = 0; s < n; ++s) {
        CAamaSeamWidths& prev = r[(s + n - 1) % n];
        if (std::abs(prev.w1 - r[s].w2) >= mm) continue;
        if (10LL * prev.w1 < prev.w2) prev.w2 = 0;
        if (10LL * r[s].w2 < r[s].w1) r[s].w1 = 0;
    }
}

bool CAamaReader::SeamMatchesCutLine(CGPCurve* outline, CGPAssistantLine* cutLine, int size) {
    if (!outline || !cutLine) return true;
    auto* design = dynamic_cast<CGDCurve*>(cutLine->GetDesignCurve());
    if (!design) return true;
    outline->SetModified(size);
    CPointList seam, cut;
    outline->GetSeamLinePoints(size, seam);
    design->CalcPoints(size, cut);
    if (!seam.empty() && seam.front() != seam.back()) seam.push_back(seam.front());
    if (!cut.empty() && cut.front() != cut.back()) cut.push_back(cut.front());
    return HausdorffDistance(seam, cut) <= 2.0 * m_nUnitsPerMM;
}

void CAamaReader::EvenSeamWidths(CGPCurve* outline, CGPAssistantLine* cutLine, int size) {
    if (SeamMatchesCutLine(outline, cutLine, size)) return;
    std::vector<AamaSeamRecView> recs = AamaSeamRecords(outline);
    std::vector<CAamaSeamWidths> widths;
    for (const AamaSeamRecView& v : recs) widths.push_back({v.rec->m_nWidthIn, v.rec->m_nWidthOut});
    EvenWidthList(m_nUnitsPerMM, widths);
    for (std::size_t i = 0; i < recs.size(); ++i) {
        recs[i].rec->m_nWidthIn = widths[i].w1;
        recs[i].rec->m_nWidthOut = widths[i].w2;
    }
    outline->SetModified(-1);
}

CPoint CAamaReader::BisectorPoint(int unitsPerMM, CPoint x, const CPointList& polyline) {
    CPoint ahead = x, behind = x;
    const double step = unitsPerMM;
    if (!PointAtDistanceOnClosedPolyline(polyline, x, step, &ahead) ||
        !PointAtDistanceOnClosedPolyline(polyline, x, -step, &behind) || ahead == x || behind == x)
        return x;
    const double half = AngleBetweenLines(x, ahead, x, behind) / 2.0;
    RotatePoint(ahead, x.x, x.y, std::sin(half), std::cos(half));
    return ahead;
}

CPoint CAamaReader::NearestCrossing(CPoint a, CPoint b, const CPointList& polyline) {
    if (polyline.size() < 2 || a == b) return b;
    CPointList hits;
    IntersectRayPolyline(a, b, polyline, hits);
    if (hits.empty()) return b;
    int dist = 0;
    return NearestListPoint(b, hits, dist);
}

void CAamaReader::CheckWidthSteps(CGPCurve* outline, CGPAssistantLine* cutLine, int size) {
    if (SeamMatchesCutLine(outline, cutLine, size)) return;
    outline->SetModified(size);
    std::vector<AamaSeamRecView> recs = AamaSeamRecords(outline);
    const int n = static_cast<int>(recs.size());
    if (n == 1) recs[0].rec->m_nWidthIn = recs[0].rec->m_nWidthOut;
    if (n < 3) return;
    const int mm = m_nUnitsPerMM;
    CPointList p, cut;
    outline->GetPoints(size, p);
    if (auto* design = dynamic_cast<CGDCurve*>(cutLine->GetDesignCurve())) design->CalcPoints(size, cut);
    for (CPointList* l : {&p, &cut})
        if (!l->empty() && l->front() != l->back()) l->push_back(l->front());
    if (p.size() < 2 || cut.size() < 2) return;
    CGPSeamRec* m = recs[n - 1].rec;
    CPoint mAt = recs[n - 1].point->GetPos(size);
    for (const AamaSeamRecView& v : recs) {
        CGPSeamRec* t = v.rec;
        if (2LL * t->m_nWidthOut >= t->m_nWidthIn) continue;
        const CPoint tAt = v.point->GetPos(size);
        CPoint a = mAt, b = tAt;
        PointAtDistanceOnClosedPolyline(p, mAt, -mm, &a);
        PointAtDistanceOnClosedPolyline(p, tAt, mm, &b);
        const CPoint qa = NearestCrossing(BisectorPoint(mm, a, p), a, cut);
        const CPoint qb = NearestCrossing(BisectorPoint(mm, b, p), b, cut);
        CPointList onOutline, onCut;
        GetClosedOutlinePartFwd(mm, p, a, b, onOutline);
        GetClosedOutlinePart(mm, cut, qa, qb, onCut);
        if (PolylineLength(onCut) < PolylineLength(onOutline)) {
            m->m_nWidthOut = m->m_nWidthIn;
            t->m_nWidthIn = t->m_nWidthOut;
        } else if (std::hypot(double(qa.x) - qb.x, double(qa.y) - qb.y) < 2.0 * mm) {
            m->m_nWidthOut = 0;
            t->m_nWidthIn = 0;
        }
        m = t;
        mAt = tAt;
    }
    outline->SetModified(-1);
}
