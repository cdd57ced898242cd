// The dialogs of drill holes and button holes that the adjust tool opens on
// a right click, as parameter structs. A hole on a structure point edits
// what the hole is (the drill's attribute record, the button hole's shape);
// holes along a line edit their per-size placement.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/marks/drill_hole.h"
#include "tools/base/tool_dialog.h"

inline constexpr int kDrillAttrDialog = 121;         // "属性"
inline constexpr int kDrillOnLineDialog = 122;       // "线上钻孔"
inline constexpr int kButtonHoleDialog = 172;        // "扣眼"
inline constexpr int kButtonHoleOnLineDialog = 174;  // "线上扣眼"

// One drill hole on a point: operation, radius, number and the two
// alignment boxes (usable with matching set). With applyToAll set on OK the
// operation and radius go to every drill hole of the style. OK hands back a
// positive radius (0 becomes 5 mm) and number.
class CDrillAttrRequest : public CToolDialogRequest {
public:
    CDrillAttrRequest() : CToolDialogRequest(kDrillAttrDialog) {}
    int unitsPerMM = 10;
    int matching = 1;
    CLineStyleRec hole;
    int applyToAll = 0;   // "修改款式中所有的钻孔(扣位)"
};

// One button hole on a point: the kind (index of the type list), the angle
// in degrees, the five lengths (length, width, A, B, C) in ten-thousandths
// of a millimetre, and "与线成固定角度".
class CButtonHoleRequest : public CToolDialogRequest {
public:
    CButtonHoleRequest() : CToolDialogRequest(kButtonHoleDialog) {}
    int unitsPerMM = 10;
    int kind = 0;
    double angle = 0.0;
    std::array<int, 5> lengths{};
    int fixedAngle = 0;
    int fixedAngleEnabled = 0;   // the box can be used (holes along a line)
    // Shown on the element while the dialog is open (values that keep the
    // shape drawable); the tool puts the element back when it closes.
    std::function<void(const CButtonHoleRequest&)> onPreview;
};

// Holes along a line, dialogs 122 and 174: per size the line's length (shown
// only), the count, the distances of the first and the last hole from the
// line's ends, the spacing between groups and the distance between the holes
// of a group; all lengths in model units. OK hands back absolute values.
class CHolesOnLineRequest : public CToolDialogRequest {
public:
    explicit CHolesOnLineRequest(int dialogId) : CToolDialogRequest(dialogId) {}
    bool IsButtonHole() const { return GetDialogId() == kButtonHoleOnLineDialog; }
    int unitsPerMM = 10;
    std::vector<std::string> sizeNames;
    std::vector<int> lineLengths;
    std::vector<int> counts;
    std::vector<int> firstDistances;
    std::vector<int> lastDistances;
    std::vector<int> spacings;
    std::vector<int> groupDistances;
    int hideFirst = 0;   // "隐藏首点钻孔" / "隐藏首点扣眼"
    int hideLast = 0;    // "隐藏尾点钻孔" / "隐藏尾点扣眼"
    int group = 0;       // "钻孔组" / "扣眼组"
    int groupCount = 1;  // 0 becomes 1
    int option = 0;      // button holes: "与线成固定角度"
    // Every change shown on the element while the dialog is open (values
    // as OK would hand them back); the tool puts the element back after.
    std::function<void(const CHolesOnLineRequest&)> onPreview;
};
