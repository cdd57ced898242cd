#include "tools/seam/stitch_runs.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "model/curves/pattern_curve.h"

namespace {

CGPStitchRec* StitchRecOf(const CGPCtrlPoint* p) { return p ? p->m_pStitchRec.get() : nullptr; }

CGPStitchRec& EnsureStitchRec(CGPCtrlPoint* p) {
    if (!p->m_pStitchRec) {
        auto rec = std::make_unique<CGPStitchRec>();
        rec->m_pCtrlPoint = p;
        p->SetStitchRec(std::move(rec));
    }
    return *p->m_pStitchRec;
}

// A record with neither part in use goes.
void DropUnusedStitchRec(CGPCtrlPoint* p) {
    const CGPStitchRec* r = StitchRecOf(p);
    if (r && !r->m_in.use && !r->m_out.use && p->m_pCurve) p->m_pCurve->DeleteStitchRec(p);
}

void SwitchStitchHalfOff(CGPCtrlPoint* p, int out) {
    if (CGPStitchRec* r = StitchRecOf(p)) {
        r->Half(out).use = 0;
        DropUnusedStitchRec(p);
    }
}

void FillStitchHalf(CStitchHalf& h, const CStitchValues& v, int a, int b, int c, int length) {
    h.use = 1;
    h.mode = v.stop;
    h.lineType = v.lineType;
    h.decor = v.curveType;
    h.offset = a;
    h.spacing1 = b;
    h.spacing2 = c;
    h.decor1 = v.period;
    h.decor2 = v.amplitude;
    h.length = length;
    h.dashOn = v.dashOn;
    h.dash = v.dash;
    h.gap = v.gap;
}

void StitchHalfToValues(const CStitchHalf& h, CStitchValues& v) {
    v.lineType = h.lineType;
    v.curveType = h.decor;
    v.a1 = h.offset;
    v.b1 = h.spacing1;
    v.c1 = h.spacing2;
    v.period = h.decor1;
    v.amplitude = h.decor2;
    v.stop = h.mode;
    v.dashOn = h.dashOn;
    v.dash = h.dash;
    v.gap = h.gap;
}

CGPCtrlPoint* StitchStep(const CGPCtrlPoint* p, bool forward) {
    CGPCtrlPoint* next = nullptr;
    if (!p || !p->m_pCurve) return nullptr;
    if (forward) p->m_pCurve->GetNextCtrlPointCyclic(p, next);
    else p->m_pCurve->GetPrevCtrlPointCyclic(p, next);
    return next;
}

// The first control point with a record walking from p (p excluded), never
// reaching stopAt; null when there is none.
CGPCtrlPoint* NextStitchPoint(const CGPCtrlPoint* p, bool forward, const CGPCtrlPoint* stopAt) {
    const int n = p && p->m_pCurve ? p->m_pCurve->GetCtrlPointCount() : 0;
    CGPCtrlPoint* q = StitchStep(p, forward);
    for (int i = 0; q && q != p && q != stopAt && i < n; ++i, q = StitchStep(q, forward))
        if (StitchRecOf(q)) return q;
    return nullptr;
}

// The neighbour clean-ups of a one-point run.
void CleanStitchNeighboursOfPoint(CGPCtrlPoint* point) {
    const CGPStitchRec* r = StitchRecOf(point);
    if (!r) return;
    if (CGPCtrlPoint* back = NextStitchPoint(point, false, nullptr)) {
        const CGPStitchRec* b = StitchRecOf(back);
        if (r->m_in.use && r->m_in.length != 0 && b->m_out.use && b->m_out.length == 0) SwitchStitchHalfOff(back, 1);
    }
    r = StitchRecOf(point);
    if (CGPCtrlPoint* fwd = r ? NextStitchPoint(point, true, nullptr) : nullptr)
        if (r->m_out.use && r->m_out.length != 0) SwitchStitchHalfOff(fwd, 0);
}

// The clean-ups of a run between two points: the open run arriving before
// the start and the run end after the end go, and so does every record
// strictly inside the run.
void CleanStitchAroundRun(CGPCtrlPoint* start, CGPCtrlPoint* end) {
    const int n = start->m_pCurve->GetCtrlPointCount();
    if (!(StitchRecOf(start) && StitchRecOf(start)->m_in.use)) {
        CGPCtrlPoint* q = StitchStep(start, false);
        for (int i = 0; q && q != start && q != end && i < n; ++i, q = StitchStep(q, false)) {
            const CGPStitchRec* r = StitchRecOf(q);
            if (!r) continue;
            if (r->m_out.use && r->m_out.length == 0) {
                SwitchStitchHalfOff(q, 1);
                break;
            }
            if (r->m_in.use) break;
        }
    }
    if (!(StitchRecOf(end) && StitchRecOf(end)->m_out.use)) {
        CGPCtrlPoint* q = StitchStep(end, true);
        for (int i = 0; q && q != end && q != start && i < n; ++i, q = StitchStep(q, true)) {
            const CGPStitchRec* r = StitchRecOf(q);
            if (!r) continue;
            if (r->m_in.use) {
                SwitchStitchHalfOff(q, 0);
                break;
            }
            if (r->m_out.use) break;
        }
    }
    CGPCtrlPoint* q = StitchStep(start, true);
    for (int i = 0; q && q != end && q != start && i < n; ++i, q = StitchStep(q, true))
        if (StitchRecOf(q)) start->m_pCurve->DeleteStitchRec(q);
}

void DeleteAllStitchRecs(CGPCurve* curve) {
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    for (CGPCtrlPoint* p : points)
        if (p->m_pStitchRec) curve->DeleteStitchRec(p);
}

void WriteStitchRun(CGPCtrlPoint* start, CGPCtrlPoint* end, const CStitchValues& v) {
    FillStitchHalf(EnsureStitchRec(start).m_out, v, v.a1, v.b1, v.c1, 0);
    CStitchHalf& in = EnsureStitchRec(end).m_in;
    in.use = 1;
    in.mode = v.stop;
    in.offset = v.a2;
    in.spacing1 = v.b2;
    in.spacing2 = v.c2;
}

bool StitchRunUsable(const CGPCtrlPoint* start, const CGPCtrlPoint* end) {
    return start && end && start != end && start->m_pCurve && start->m_pCurve == end->m_pCurve;
}

}  // namespace

CGPCtrlPoint* FindPrevStitchPoint(const CGPCtrlPoint* point) { return NextStitchPoint(point, false, nullptr); }

CStitchValues StitchValuesAtPoint(const CGPCtrlPoint* point, const CStitchValues& defaults) {
    CStitchValues v = defaults;
    const CGPStitchRec* r = StitchRecOf(point);
    if (r && r->m_in.use && r->m_in.length != 0) {
        StitchHalfToValues(r->m_in, v);
        v.length = -r->m_in.length;
    } else if (r && r->m_out.use) {
        StitchHalfToValues(r->m_out, v);
        v.length = r->m_out.length;
    }
    return v;
}

CStitchValues StitchValuesBetween(const CGPCtrlPoint* start, const CGPCtrlPoint* end, const CStitchValues& defaults) {
    CStitchValues v = defaults;
    const CGPStitchRec* s = StitchRecOf(start);
    const CGPStitchRec* e = StitchRecOf(end);
    const bool S = s && s->m_out.use, E = e && e->m_in.use;
    if (S) StitchHalfToValues(s->m_out, v);
    if (E && !S) {
        const CGPCtrlPoint* prev = FindPrevStitchPoint(end);
        const CGPStitchRec* p = StitchRecOf(prev);
        if (p && p->m_out.use && p->m_out.length == 0) {
            v.lineType = p->m_out.lineType;
            v.curveType = p->m_out.decor;
            v.period = p->m_out.decor1;
            v.amplitude = p->m_out.decor2;
            v.stop = p->m_out.mode;
        }
        v.a1 = e->m_in.offset;
        v.b1 = e->m_in.spacing1;
        v.c1 = e->m_in.spacing2;
    }
    if (E) {
        v.a2 = e->m_in.offset;
        v.b2 = e->m_in.spacing1;
        v.c2 = e->m_in.spacing2;
    } else {
        v.a2 = v.a1;
        v.b2 = v.b1;
        v.c2 = v.c1;
    }
    if (s) {
        v.dashOn = s->m_out.dashOn;
        v.dash = s->m_out.dash;
        v.gap = s->m_out.gap;
    } else {
        v.dashOn = defaults.dashOn;
        v.dash = defaults.dash;
        v.gap = defaults.gap;
    }
    return v;
}

void ApplyStitchAtPoint(CGPCtrlPoint* point, const CStitchValues& v) {
    CGPCurve* curve = point ? point->m_pCurve : nullptr;
    if (!curve) return;
    if (v.lineType == 0 && v.curveType == 0) {
        SwitchStitchHalfOff(point, 1);
    } else if (v.length != 0) {
        CStitchHalf& h = EnsureStitchRec(point).Half(v.length > 0 ? 1 : 0);
        FillStitchHalf(h, v, v.a1, v.b1, v.c1, std::abs(v.length));
        CleanStitchNeighboursOfPoint(point);
    } else {
        DeleteAllStitchRecs(curve);
        FillStitchHalf(EnsureStitchRec(point).m_out, v, v.a1, v.b1, v.c1, 0);
    }
    curve->SetModified(-1);
}

void ApplyStitchBetween(CGPCtrlPoint* start, CGPCtrlPoint* end, const CStitchValues& v) {
    if (!StitchRunUsable(start, end)) return;
    if (v.lineType == 0 && v.curveType == 0) {
        SwitchStitchHalfOff(start, 1);
        SwitchStitchHalfOff(end, 0);
    } else {
        WriteStitchRun(start, end, v);
        CleanStitchAroundRun(start, end);
    }
    start->m_pCurve->SetModified(-1);
}

void ApplyClosedStitchRun(CGPCtrlPoint* point, const CStitchValues& v) {
    CGPCurve* curve = point ? point->m_pCurve : nullptr;
    if (!curve) return;
    DeleteAllStitchRecs(curve);
    CGPStitchRec& r = EnsureStitchRec(point);
    r.m_in.mode = v.stop;
    r.m_in.offset = v.a2;
    r.m_in.spacing1 = v.b2;
    r.m_in.spacing2 = v.c2;
    FillStitchHalf(r.m_out, v, v.a1, v.b1, v.c1, 0);
    curve->SetModified(-1);
}

void ApplyOpenStitchRun(CGPCtrlPoint* start, CGPCtrlPoint* end, const CStitchValues& v) {
    if (!StitchRunUsable(start, end)) return;
    CleanStitchAroundRun(start, end);
    WriteStitchRun(start, end, v);
    start->m_pCurve->SetModified(-1);
}

std::vector<std::vector<CGPCtrlPoint*>> ChainSpansIntoRuns(const std::vector<std::vector<CGPCtrlPoint*>>& spans) {
    std::vector<std::vector<CGPCtrlPoint*>> runs;
    std::vector<std::vector<CGPCtrlPoint*>> work;
    for (const auto& s : spans)
        if (s.size() >= 2) work.push_back(s);
    while (!work.empty()) {
        std::vector<CGPCtrlPoint*> run = work.front();
        work.erase(work.begin());
        for (bool joined = true; joined && run.front() != run.back();) {
            joined = false;
            for (auto it = work.begin(); it != work.end(); ++it) {
                if (it->front() == run.back()) {
                    run.insert(run.end(), it->begin() + 1, it->end());
                } else if (it->back() == run.front()) {
                    run.insert(run.begin(), it->begin(), it->end() - 1);
                } else {
                    continue;
                }
                work.erase(it);
                joined = true;
                break;
            }
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

void NormalizeStitchPointValues(CStitchValues& v) {
    for (int* x : {&v.b1, &v.c1, &v.period, &v.amplitude}) *x = std::abs(*x);
}

void NormalizeStitchRunValues(CStitchValues& v) {
    for (int* x : {&v.b1, &v.c1, &v.b2, &v.c2, &v.period, &v.amplitude}) *x = std::abs(*x);
    v.a2 = v.a1 < 0 ? -std::abs(v.a2) : std::abs(v.a2);
}

int StitchLineTypeCode(int index) { return index <= 0 || index >= kStitchLineTypeCount ? 0 : 1 << (index - 1); }

namespace {
// The picker index of a code, 0 for a code outside the picker's table.
int StitchPickerIndex(int code, int count, int (*codeOf)(int)) {
    for (int i = 0; i < count; ++i)
        if (codeOf(i) == code) return i;
    return 0;
}
}  // namespace

int StitchLineTypeIndex(int code) { return StitchPickerIndex(code, kStitchLineTypeCount, StitchLineTypeCode); }

int StitchCurveTypeCode(int index) {
    constexpr int codes[kStitchCurveTypeCount] = {0, 1, 2, 4, 8};
    return index < 0 || index >= kStitchCurveTypeCount ? 0 : codes[index];
}

int StitchCurveTypeIndex(int code) { return StitchPickerIndex(code, kStitchCurveTypeCount, StitchCurveTypeCode); }
