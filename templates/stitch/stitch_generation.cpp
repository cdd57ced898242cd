#include "templates/stitch/stitch_generation.h"

#include <cmath>

namespace {

// The begin and end functions of the bracketed group kinds 3, 4 and 5.
int BracketBegin(int kind) { return kStitchFnLaserBegin + 2 * (kind - kSewGroupLaser); }

struct StitchGenerator {
    std::string ext;
    int cutJumps = 0;
    CStitchList& list;
    CStitchRecord& origin;

    void Append(const CStitchRecord& r) { list.push_back(r); }

    // Every point becomes a stitch; a change of speed code follows the
    // stitch where it changes.
    void EmitPoints(const CSewTemplateGroup& g, CStitchRecord& r) {
        int lastCode = 0;
        r.SetFunction(kStitchFnNone);
        r.SetMoveKind(kStitchMoveStitch);
        for (const CSewTemplateItem& p : g.points) {
            r.x = p.x * 10.0;
            r.y = p.y * 10.0;
            Append(r);
            if (p.code != lastCode) {
                CStitchRecord change = r;
                change.SetFunction(kStitchFnSpeed);
                change.SetValue(p.code);
                Append(change);
                lastCode = p.code;
                r.SetFunction(kStitchFnNone);
            }
        }
    }

    // The jump run from r to the next group (or the closing cut of the
    // last sewing group); false when generation ends here.
    bool Connect(const CSewTemplateGroup& g, const CSewTemplateGroup* next, CStitchRecord& r) {
        CStitchRecord target;
        target.SetMoveKind(kStitchMoveJump);
        if (next) {
            if (g.needle != next->needle) {
                r.SetFunction(kStitchFnColour);
                r.SetMoveKind(kStitchMoveJump);
                r.SetValue(next->needle);
                Append(r);
            }
            if (!next->points.empty()) {
                target.x = next->points.front().x * 10.0;
                target.y = next->points.front().y * 10.0;
            } else {
                target.x = r.x;
                target.y = r.y;
            }
        } else {
            if (g.kind != kSewGroupSewing) return false;
            target.x = r.x;
            target.y = r.y;
        }
        const double dx = target.x - r.x;
        const double dy = target.y - r.y;
        int n = static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) * (1.0 / kStitchJumpStep)));
        if (r.GetFunction() != kStitchFnColour) {
            if (ext == ".dsr") {
                if (n < 1) n = 1;
            } else if (ext == ".dsz") {
                CStitchRecord cut;
                cut.SetSubKind(kStitchSubCut);
                cut.x = r.x;
                cut.y = r.y;
                Append(cut);
            } else if (n <= cutJumps) {
                n = cutJumps + 1;
            }
        }
        for (int i = 0; n >= 1 && i <= n; ++i) {
            CStitchRecord jump = target;
            jump.x = r.x + i * dx / n;
            jump.y = r.y + i * dy / n;
            Append(jump);
        }
        return true;
    }
};

}  // namespace

void BuildStitchList(const std::string& extension, int cutJumps, const CSewTemplateGroupList& groups,
                     CStitchRecord& origin, CStitchList& list) {
    origin.Clear();
    const int jumps = cutJumps < 0 ? 0 : (cutJumps > kStitchMaxCutJumps ? kStitchMaxCutJumps : cutJumps);
    StitchGenerator gen{extension, jumps, list, origin};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const CSewTemplateGroup& g = groups[i];
        const CSewTemplateGroup* next = i + 1 < groups.size() ? &groups[i + 1] : nullptr;
        if (g.points.empty()) continue;
        CStitchRecord r;
        r.x = g.points.front().x * 10.0;
        r.y = g.points.front().y * 10.0;
        switch (g.kind) {
        case kSewGroupOrigin:
            origin = r;
            continue;
        case kSewGroupSewing:
            if (list.empty() && g.needle != 0) {
                r.SetFunction(kStitchFnColour);
                r.SetMoveKind(kStitchMoveJump);
                r.SetValue(g.needle);
                gen.Append(r);
            }
            gen.EmitPoints(g, r);
            break;
        case kSewGroupStop:
        case kSewGroupMarker:
            r.SetFunction(g.kind == kSewGroupStop ? kStitchFnStop : kStitchFnMarker);
            r.SetMoveKind(kStitchMoveJump);
            gen.Append(r);
            break;
        case kSewGroupLaser:
        case kSewGroupKnife:
        case kSewGroupPen:
            r.SetFunction(BracketBegin(g.kind));
            r.SetMoveKind(kStitchMoveJump);
            gen.Append(r);
            gen.EmitPoints(g, r);
            r.SetFunction(BracketBegin(g.kind) + 1);
            r.SetMoveKind(kStitchMoveJump);
            gen.Append(r);
            break;
        default:
            break;
        }
        if (!gen.Connect(g, next, r)) break;
    }
    if (!list.empty()) {
        CStitchRecord end = list.back();
        end.SetFunction(kStitchFnEnd);
        end.SetSubKind(kStitchSubNone);
        end.SetMoveKind(kStitchMoveJump);
        list.push_back(end);
    }
}

StitchWriteResult WriteStitchFile(const std::string& path, int cutJumps, const CSewTemplateGroupList& groups) {
    if (groups.empty()) return StitchWriteResult::kEmpty;
    CStitchFile file;
    BuildStitchList(StitchExtension(path), cutJumps, groups, file.origin, file.list);
    return file.Write(path);
}
