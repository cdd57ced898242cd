#include "app/line_combo_rules.h"

namespace {

constexpr CCurveShapeItem kShapes[kCurveShapeItemCount] = {
    {1, 0}, {2, 2}, {2, 1}, {2, 4}, {4, 2}, {4, 1}, {4, 4}, {8, 2}, {8, 1}, {8, 4}, {16, 2}, {16, 4},
};

constexpr int kStyleOfItem[] = {0, 1, 2, 3, 0, 128, 129};

}  // namespace

int LineColorSelection(std::span<const COLORREF> palette, COLORREF current) {
    for (int i = static_cast<int>(palette.size()) - 1; i >= 1; --i) {
        if (palette[static_cast<std::size_t>(i)] == current) return i;
    }
    return 0;
}

CLineStyleChoice LineStyleSelection(int style, int width, int recentStyles) {
    if (width >= 2) return {4, style, width};
    switch (style) {
    case 0: case 1: case 2: case 3: return {style, style, width};
    case 128: return {5, style, width};
    case 129: return {6, style, width};
    case 130:
        if (recentStyles > 0) return {7, 130, 1};
        break;
    default: break;
    }
    return {0, 0, 1};
}

CLineStyleChoice LineStyleOfItem(int item, int recentStyles) {
    if (item >= 0 && item < 7) return {item, kStyleOfItem[item], item == 4 ? 2 : 1};
    if (item >= 7 && item < 7 + recentStyles) return {item, 130, 1};
    return {item, -1, -1};
}

CCurveShapeItem CurveShapeOfItem(int item) {
    return item >= 0 && item < kCurveShapeItemCount ? kShapes[item] : CCurveShapeItem{1, 0};
}

int CurveShapeSelection(int kind, int side) {
    const int bySide = side == 2 ? 0 : side == 1 ? 1 : 2;
    switch (kind) {
    case 1: return 0;
    case 2: return 1 + bySide;
    case 4: return 4 + bySide;
    case 8: return 7 + bySide;
    default: return side == 2 ? 10 : 11;
    }
}

int AuxLineOutputSelection(int type) { return type == 0 ? 0 : type == 1 ? 1 : 2; }
