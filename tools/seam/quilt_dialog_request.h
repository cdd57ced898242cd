// The quilting dialog "绗缝" as the values the tool hands to its host.
// Lengths are model units of the style, angles degrees.
#pragma once

#include "tools/base/tool_dialog.h"

inline constexpr int kQuiltDialog = 755;

struct CQuiltValues {
    int crossing = 1;       // 1 "交叉线", 0 "单向线"
    int lineType = 64;
    int curveType = 2;
    int a = 0, b = 0, c = 0;
    int period = 0;
    int amplitude = 0;
    double lineAngle = 45.0;
    double crossAngle = 90.0;
    int extend = 0;         // "延长到缝份"
    int dashOn = 0, dash = 0, gap = 0;
    friend bool operator==(const CQuiltValues&, const CQuiltValues&) = default;
};

class CQuiltRequest : public CToolDialogRequest {
public:
    CQuiltRequest() : CToolDialogRequest(kQuiltDialog) {}
    int unitsPerMM = 10;
    CQuiltValues values;
};

// The values a new quilting gets refused for: no line and no wave, two
// lines without A, three lines without A or B, a wave without period or
// amplitude.
bool AreQuiltValuesRefused(const CQuiltValues& v);
// The last confirmed values, lengths in 1/10000 mm.
CQuiltValues& QuiltDefaults();
CQuiltValues QuiltDefaultsInUnits(int unitsPerMM);
void StoreQuiltDefaults(const CQuiltValues& units, int unitsPerMM);
