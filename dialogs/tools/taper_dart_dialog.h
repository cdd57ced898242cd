// The tapered-dart dialog "锥形省": per size the dart's mouth width "W1",
// its width at the waist "W2", the waist's distance "D1" and the length
// "D2", shown as values or, with "档差", as grade steps; "各码相等" and
// "均码" on the current cell's column (within its group, or in every group
// with "所有组"); the processing mode, for a dart on an outline the overlap
// direction, and the drill-hole and notch attributes ("钻孔属性",
// "剪口属性"; a notch confirmed there may become the program's default).
#pragma once

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QWidget;
class CTaperDartRequest;

bool RunTaperDartDialog(CTaperDartRequest& request, QWidget* parent);

// Shared by the dart dialogs: the groups "处理方式" ("钻孔及剪口", "无",
// "裁剪"; radios ProcessRadio0 to 2) and "重叠方式" ("无", "顺时针", "逆时针";
// OverlapRadio0 to 2), checked at the given choices.
struct CDartOptionGroups {
    QButtonGroup* processing = nullptr;
    QButtonGroup* overlap = nullptr;
    QGroupBox* overlapBox = nullptr;
    // The checked choices; a group without one keeps the value.
    void Read(int& processingOut, int& overlapOut) const;
};
CDartOptionGroups AddDartOptionGroups(QDialog* dialog, QBoxLayout* layout, int processing, int overlap);
// "确定(&O)" and "取消(&C)" in a column.
QDialogButtonBox* AddDartDialogButtons(QDialog* dialog, QBoxLayout* layout);
