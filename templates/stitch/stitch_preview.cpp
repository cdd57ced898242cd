#include "templates/stitch/stitch_preview.h"

#include "templates/stitch/stitch_file.h"

namespace {

constexpr COLORREF kStitchPalette[kStitchPaletteSize] = {
    0x00FF00, 0xFF0000, 0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x66CC33, 0x337DB4, 0x336600, 0x6633CC,
    0x3399FF, 0xCC0099, 0x993300, 0x000000, 0xFFFFFF, 0xCC7EFF, 0xFF7E7E, 0xFF0000, 0x33CCCC, 0x3366CC,
};
constexpr double kStitchPixelsPerUnit = 0.003937007874015748;   // per dot per inch: 1/254

bool StitchDrawn(const CStitchRecord& r) {
    return r.GetSubKind() != kStitchSubDevice && r.GetSubKind() != kStitchSubSequin &&
           (r.GetMoveKind() == kStitchMoveStitch || r.GetMoveKind() == kStitchMoveZeroStitch);
}

}  // namespace

CStitchShade StitchShade(int colourIndex) {
    int i = colourIndex == -1 ? 0 : colourIndex;
    if (i < 0) i = 0;
    if (i >= kStitchPaletteSize) i %= kStitchPaletteSize;
    const COLORREF c = kStitchPalette[i];
    if (c == 0) return {0xAFAFAF, 0x000000};
    const auto dim = [c](int shift) { return static_cast<COLORREF>(static_cast<int>(((c >> shift) & 0xFF) * 0.628)) << shift; };
    return {c, dim(0) | dim(8) | dim(16)};
}

int StitchPreviewRound(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    const int whole = static_cast<int>(v);
    return v - whole > 0.5 ? whole + 1 : whole;
}

CStitchPreviewPlan PlanStitchPreview(const CStitchList& list, int dpi) {
    CStitchPreviewPlan plan;
    const double c = dpi * kStitchPixelsPerUnit;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!list.empty()) {
        minX = maxX = list.front().x;
        minY = maxY = list.front().y;
        for (std::size_t i = 1; i < list.size(); ++i) {
            const CStitchRecord& r = list[i];
            if (!StitchDrawn(r)) continue;
            if (r.x < minX) minX = r.x;
            if (r.x > maxX) maxX = r.x;
            if (r.y < minY) minY = r.y;
            if (r.y > maxY) maxY = r.y;
        }
    }
    plan.width = StitchPreviewRound(c * (maxX - minX + 4));
    plan.height = StitchPreviewRound(c * (maxY - minY + 4));
    plan.pixelsPerMetre = StitchPreviewRound(c * 10000);
    if (plan.width > kStitchPreviewMaxSide || plan.height > kStitchPreviewMaxSide) {
        // A damaged file can spread over kilometres: no picture that large.
        return PlanStitchPreview({}, dpi);
    }
    if (list.empty()) return plan;
    minX -= 1;
    minY -= 1;
    const auto pixel = [&](const CStitchRecord& r) {
        return CPoint(StitchPreviewRound((r.x - minX) * c), StitchPreviewRound((r.y - minY) * c));
    };
    int colour = list.front().IsColourChange() ? list.front().GetValue() : 0;
    std::size_t start = 0;
    for (; start < list.size(); ++start) {
        const CStitchRecord& r = list[start];
        if (r.IsColourChange()) {
            colour = r.GetValue();
            continue;
        }
        const bool plainSub = r.GetSubKind() == kStitchSubNone || r.GetSubKind() == kStitchSubTieIn;
        if (r.GetFunction() == kStitchFnNone && plainSub && r.IsStitch()) break;
    }
    if (start >= list.size()) return plan;
    CPoint p = pixel(list[start]);
    int jumps = 0;
    bool firstPoint = false;
    for (std::size_t i = start + 1; i < list.size(); ++i) {
        const CStitchRecord& r = list[i];
        if (r.IsColourChange()) {
            colour = r.GetValue();
            jumps = 3;
        }
        if (r.IsJump()) {
            if (r.GetSubKind() == kStitchSubDevice) jumps = 3;
            if (firstPoint) {
                ++jumps;
                continue;
            }
        }
        const CPoint q = pixel(r);
        if (jumps < 3 && q != p) plan.strokes.push_back({p, q, colour});
        p = q;
        jumps = r.IsColourChange() || r.GetSubKind() == kStitchSubCut || r.GetSubKind() == kStitchSubCut2 ? 3 : 0;
        firstPoint = true;
    }
    return plan;
}

CStitchPreviewPlan PlanStitchPreviewFile(const std::string& path, int dpi) {
    CStitchFile file;
    const StitchFormat f = StitchFormatOfPath(path);
    if (f == StitchFormat::kDst || f == StitchFormat::kDsz || f == StitchFormat::kDsb) file.Read(path);
    return PlanStitchPreview(file.list, dpi);
}
