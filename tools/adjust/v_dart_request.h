// The V-dart dialog "尖省" as a parameter struct: per size the dart's width
// "W" across its opening and its depth "D" from the middle of the opening
// to the tip (model units), how the dart is processed, how its legs overlap
// when it is closed, the lift "增加立体抬高量", and the drill-hole and notch
// attributes. OK hands back the edited arrays and options; after Cancel the
// arrays are not used.
#pragma once

#include <vector>

#include "tools/adjust/dart_mark_options.h"
#include "tools/adjust/dart_size_rows.h"
#include "tools/base/tool_dialog.h"

inline constexpr int kVDartDialog = 811;   // "尖省"

class CVDartRequest : public CToolDialogRequest, public CDartSizeRows, public CDartMarkOptions {
public:
    CVDartRequest() : CToolDialogRequest(kVDartDialog) {}
    std::vector<int> widths, depths;
    int widthEditable = 1, depthEditable = 1;
    int processing = 0;   // "钻孔及剪口", "无", "裁剪"
    int overlap = 0;      // "无", "顺时针", "逆时针"
    int lift = 0;
    int noLift = 0;       // the lift cannot be chosen
};
