// The tapered-dart dialog "锥形省": per size the dart's mouth width "W1",
// its width at the waist "W2", the waist's distance "D1" and the length
// "D2", shown as values or, with "档差", as grade steps; "各码相等" and
// "均码" on the current cell's column (within its group, or in every group
// with "所有组"); the processing mode and, for a dart on an outline, the
// overlap direction.
#pragma once

class QWidget;
class CTaperDartRequest;

bool RunTaperDartDialog(CTaperDartRequest& request, QWidget* parent);
