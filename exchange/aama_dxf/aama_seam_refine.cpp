// Refinements of recognised seam widths: records that only repeat their
// neighbours go, and a symmetric piece has no seam across its fold; the
// piece as imported stays beside it as its shadow.
#include <cstdlib>
#include <memory>

#include "exchange/aama_dxf/aama_reader.h"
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
