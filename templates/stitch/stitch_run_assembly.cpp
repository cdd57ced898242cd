#include "templates/stitch/stitch_run_assembly.h"

#include <algorithm>
#include <cmath>

#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/style.h"
#include "templates/stitch/stitch_generation.h"

namespace {

bool TemplateMakesLines(int mode) {
    return mode == kTemplateSewing || mode == kTemplateLaser || mode == kTemplateKnife || mode == kTemplatePen;
}

int StyleUnitsPerMM(const CGPattern* piece) {
    const CGStyle* style = piece->GetStyle();
    const int u = style ? style->GetUnitsPerMM() : 0;
    return u > 0 ? u : 1;
}

CSewTemplateItem RunItem(CPoint p, double u, int code) {
    return CSewTemplateItem{p.x / u, p.y / u, code};
}

void DropRepeatedPoints(CTaggedPointList& list) {
    list.erase(std::unique(list.begin(), list.end(),
                           [](const CTaggedPoint& a, const CTaggedPoint& b) { return a.pt == b.pt; }),
               list.end());
}

}  // namespace

void AddTemplateRuns(int size, CGPLaserTemplate* e, const CStitchRunOptions& options, CSewTemplateGroupList& runs) {
    if (!e) return;
    const double u = StyleUnitsPerMM(e->GetPattern());
    CTemplateParams p;
    e->GetParameters(p);
    std::vector<int> steps = options.uniformLength && !options.uniformSteps.empty() ? options.uniformSteps
                                                                                    : p.stitchLengths;
    CSewTemplateGroup run;
    CTaggedPointList stitches, mirror;
    switch (p.mode) {
    case kTemplateSewing:
        run.kind = kSewGroupSewing;
        run.needle = p.needle;
        if (p.motif.size() < 2) {
            e->CalcMachineStitches(size, steps, stitches, mirror);
        } else {
            CPointList motif;
            e->GetStitchPath(size, motif);
            for (CPoint q : motif) stitches.push_back({q, p.speed});
        }
        break;
    case kTemplateLaser:
    case kTemplateKnife:
    case kTemplatePen:
        run.kind = kSewGroupLaser + (p.mode - kTemplateLaser);
        run.needle = kSewNeedleLaser + (p.mode - kTemplateLaser);
        e->CalcMachineStitches(size, steps, stitches, mirror);
        break;
    default: {
        CPointList line;
        e->GetLinePoints(size, line);
        run.kind = kSewGroupStop;
        run.needle = p.needle;
        if (!line.empty()) run.points.push_back(RunItem(line.front(), u, p.speed));
        runs.push_back(run);
        return;
    }
    }
    int startTimes = p.startTackTimes, startStitches = p.startTackStitches;
    int endTimes = p.endTackTimes, endStitches = p.endTackStitches;
    if (options.uniformStart) {
        startStitches = options.startStitches;
        startTimes = std::max(startTimes, 2);
    }
    if (options.uniformEnd) {
        endStitches = options.endStitches;
        endTimes = std::max(endTimes, 2);
    }
    if (p.mode != kTemplateSewing) startTimes = endTimes = 0;
    if (stitches.size() >= 2) {
        if (startTimes >= 2 && startStitches > 0) {
            CTaggedPointList tack, tackMirror;
            const std::vector<int> tackSteps = p.startTackStep > 0 ? std::vector<int>{p.startTackStep} : steps;
            e->CalcStartBackTack(size, startTimes, startStitches, tackSteps, tack, tackMirror);
            stitches.insert(stitches.begin(), tack.begin(), tack.end());
        }
        if (endTimes >= 2 && endStitches > 0) {
            CTaggedPointList tack, tackMirror;
            const std::vector<int> tackSteps = p.endTackStep > 0 ? std::vector<int>{p.endTackStep} : steps;
            e->CalcEndBackTack(size, endTimes, endStitches, tackSteps, tack, tackMirror);
            stitches.insert(stitches.end(), tack.begin(), tack.end());
        }
        DropRepeatedPoints(stitches);
    }
    for (const CTaggedPoint& q : stitches) run.points.push_back(RunItem(q.pt, u, q.tag));
    CPoint freeEnd, attach, mirrorEnd, mirrorAttach;
    e->GetPresserLinePoints(size, freeEnd, attach, mirrorEnd, mirrorAttach);
    if (p.presserMode != kPresserNone && freeEnd != attach) {
        CSewTemplateGroup presser;
        presser.kind = kSewGroupMarker;
        presser.needle = 0;
        presser.points.push_back(RunItem(freeEnd, u, 0));
        runs.push_back(presser);
    }
    runs.push_back(run);
}

CSewTemplateGroupList BuildFileRuns(CGPattern* piece, int size, const CStitchRunOptions& options) {
    CSewTemplateGroupList runs;
    if (!piece || size < 0 || size >= piece->GetSizeCount()) return runs;
    const double u = StyleUnitsPerMM(piece);
    std::vector<CGPLaserTemplate*> found;
    bool usable = false;
    for (CGPPrimitive* e : piece->GetSizeElements(size)) {
        if (!e || e->GetType() != kLaserTemplate) continue;
        auto* t = static_cast<CGPLaserTemplate*>(e);
        found.push_back(t);
        usable = usable || TemplateMakesLines(t->GetMode());
    }
    if (!usable) return runs;
    // Sewing order; equal numbers keep the list order.
    std::stable_sort(found.begin(), found.end(), [](const CGPLaserTemplate* a, const CGPLaserTemplate* b) {
        return a->GetLinkIndex() < b->GetLinkIndex();
    });
    for (CGPLaserTemplate* t : found) AddTemplateRuns(size, t, options, runs);

    // Reference corner: largest x, smallest y of the outline.
    CPoint corner;
    CGPPrimitive* outline = nullptr;
    if (piece->FindSizeElementByType(size, kOutline, outline) && outline) {
        CPointList points;
        outline->GetPoints(size, points);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0 || points[i].x > corner.x) corner.x = points[i].x;
            if (i == 0 || points[i].y < corner.y) corner.y = points[i].y;
        }
    }
    if (found.front()->GetMode() != kTemplateSquareMark) {
        CSewTemplateGroup lead;
        lead.kind = kSewGroupStop;
        lead.points.push_back(
            {(corner.x - kStitchLeadOffset * u) / u, (corner.y + kStitchLeadOffset * u) / u, 0});
        runs.insert(runs.begin(), lead);
    }
    if (runs.front().points.empty()) return runs;
    const CSewTemplateItem o = runs.front().points.front();
    for (CSewTemplateGroup& g : runs)
        for (CSewTemplateItem& q : g.points) {
            q.x -= o.x;
            q.y -= o.y;
        }
    CSewTemplateGroup start;
    start.kind = kSewGroupOrigin;
    start.needle = runs.front().needle;
    start.points.push_back({o.x - corner.x / u, o.y - corner.y / u, o.code});
    runs.front() = start;

    // Sewing lines that meet are sewn as one.
    bool joined = true;
    while (runs.size() >= 3 && joined) {
        joined = false;
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            CSewTemplateGroup& c = runs[i];
            CSewTemplateGroup& b = runs[i + 1];
            if (c.kind != kSewGroupSewing || b.kind != kSewGroupSewing || c.needle != b.needle ||
                c.points.size() < 2 || b.points.size() < 2)
                continue;
            const double dx = b.points.front().x - c.points.back().x;
            const double dy = b.points.front().y - c.points.back().y;
            if (std::sqrt(dx * dx + dy * dy) >= kStitchJoinDistance) continue;
            c.points.insert(c.points.end(), b.points.begin() + 1, b.points.end());
            runs.erase(runs.begin() + static_cast<long>(i) + 1);
            joined = true;
            break;
        }
    }
    return runs;
}

StitchWriteResult WritePieceStitchFile(const std::string& path, CGPattern* piece, int size,
                                       const CStitchRunOptions& options) {
    const CSewTemplateGroupList runs = BuildFileRuns(piece, size, options);
    if (runs.empty()) return StitchWriteResult::kEmpty;
    return WriteStitchFile(path, options.cutJumps, runs);
}
