// The V-dart dialog "尖省": per size the dart's width "W" and depth "D",
// shown as values or, with "档差", as grade steps, with "各码相等", "均码"
// and "所有组"; the processing "处理方式", the overlap "重叠方式", the lift
// "增加立体抬高量" (disabled when the caller forbids it) and the drill-hole
// and notch attributes ("钻孔属性", "剪口属性").
#pragma once

class QWidget;
class CVDartRequest;

bool RunVDartDialog(CVDartRequest& request, QWidget* parent);
