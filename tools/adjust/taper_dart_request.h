// The tapered-dart dialog "锥形省" as a parameter struct: per size the four
// measures of a tapered dart (W1 mouth width, W2 width at the waist, D1 from
// the middle of the mouth to the waist, D2 from the middle of the mouth to
// the tip; model units) with the options the dart keeps. OK hands back the
// edited measures and options; after Cancel the measures are not used.
#pragma once

#include <vector>

#include "tools/adjust/dart_mark_options.h"
#include "tools/adjust/dart_size_rows.h"
#include "tools/base/tool_dialog.h"

inline constexpr int kTaperDartDialog = 812;   // "锥形省"

class CTaperDartRequest : public CToolDialogRequest, public CDartSizeRows, public CDartMarkOptions {
public:
    CTaperDartRequest() : CToolDialogRequest(kTaperDartDialog) {}
    std::vector<int> w1, w2, d1, d2;
    // Columns the user may edit ("W1", "W2", "D1", "D2").
    int editW1 = 1, editW2 = 1, editD1 = 1, editD2 = 1;
    int overlapEnabled = 1;   // the "重叠方式" group can be used
    int processMode = 0;      // "钻孔及剪口", "无", "裁剪"
    int overlapMode = 1;      // "无", "顺时针", "逆时针"
};
