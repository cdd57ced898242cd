#include "templates/stitch/stitch_read_passes.h"

#include <limits>

void AccumulatePositions(CStitchList& list, double startX, double startY) {
    double x = startX, y = startY;
    for (CStitchRecord& r : list) {
        x += r.x;
        y += r.y;
        r.x = x;
        r.y = -y;
    }
}

void MergeSequinEjects(CStitchList& list) {
    CStitchList out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size();) {
        CStitchRecord r = list[i++];
        if (r.GetSubKind() == kStitchSubSequin) {
            int sum = r.GetCount();
            while (i < list.size() && list[i].GetSubKind() == kStitchSubSequin && list[i].x == r.x &&
                   list[i].y == r.y) {
                sum += list[i++].GetCount();
            }
            if (sum > 1) r.SetCount(sum);
        }
        out.push_back(r);
    }
    list.swap(out);
}

void FoldDeviceStitches(CStitchList& list, DeviceFoldMode mode) {
    const std::size_t n = list.size();
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    // Look-ahead tables, filled from the tail so that the walk stays linear.
    std::vector<std::size_t> nextPlain(n + 1, kNone), nextColour(n + 1, kNone), nextZero(n + 1, kNone),
        nextFnSub(n + 1, kNone);
    for (std::size_t k = n; k-- > 0;) {
        const CStitchRecord& r = list[k];
        nextPlain[k] = r.GetMoveKind() == kStitchMoveStitch && r.GetFunction() != kStitchFnEnd ? k : nextPlain[k + 1];
        nextColour[k] = r.IsColourChange() ? k : nextColour[k + 1];
        nextZero[k] = r.GetMoveKind() == kStitchMoveZeroStitch ? k : nextZero[k + 1];
        nextFnSub[k] =
            r.GetFunction() != kStitchFnNone && r.GetSubKind() != kStitchSubNone ? k : nextFnSub[k + 1];
    }
    std::vector<bool> removed(n, false);
    std::size_t i = 0;
    while (i < n) {
        if (!list[i].IsColourChange() || removed[i]) {
            ++i;
            continue;
        }
        const std::size_t c = i;
        int device = 1;
        std::size_t j = c + 1;
        for (; j < n; ++j) {
            CStitchRecord& r = list[j];
            if (removed[j]) continue;
            if (r.IsColourChange()) {
                device = mode == DeviceFoldMode::kValue ? r.GetValue() + 1 : (device == 1 ? 2 : 1);
                if (nextZero[j + 1] != kNone && nextZero[j + 1] < nextFnSub[j + 1]) removed[j] = true;
            } else if (r.GetMoveKind() == kStitchMoveZeroStitch) {
                const std::size_t plain = nextPlain[j + 1];
                if (plain != kNone && plain < nextColour[j + 1]) {
                    j = plain;
                    break;
                }
                CStitchRecord device_select = r;
                device_select.SetSubKind(kStitchSubDevice);
                device_select.SetCount(device);
                device_select.SetMoveKind(kStitchMoveJump);
                if (j - 1 == c) {
                    r = device_select;
                } else {
                    if (!removed[j - 1]) list[j - 1] = device_select;
                    removed[j] = true;
                }
            } else if (r.GetMoveKind() == kStitchMoveStitch) {
                break;
            }
        }
        i = j + 1;
    }
    CStitchList out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        if (!removed[k]) out.push_back(list[k]);
    list.swap(out);
}

void MarkTrims(CStitchList& list, int n) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i].IsJump()) continue;
        std::size_t k = i;
        int jumps = 0;
        bool plain = true;
        while (list[k].IsJump()) {
            if (list[k].GetFunction() != kStitchFnNone || list[k].GetSubKind() != kStitchSubNone) {
                plain = false;
                break;
            }
            ++jumps;
            if (k == 0) break;
            --k;
        }
        if (plain && !list[k].IsJump() && list[k].IsStitch() && !list[k].IsColourChange() && jumps >= n)
            list[k].SetSubKind(kStitchSubCut);
        i = k;   // the walk goes on before k
    }
}

void MarkTieIns(CStitchList& list) {
    bool want = true;
    for (CStitchRecord& r : list) {
        if (r.IsColourChange() || r.GetSubKind() == kStitchSubCut || r.GetSubKind() == kStitchSubCut2) {
            want = true;
            continue;
        }
        if (want && r.IsStitch() && r.GetFunction() == kStitchFnNone && r.GetSubKind() == kStitchSubNone) {
            r.SetSubKind(kStitchSubTieIn);
            want = false;
        }
    }
}
