// The seam allowance tool's dialogs: "加缝份" (widths, corner codes and
// parameters of a segment), "拐角缝份类型" (the corner of one point) and
// "衣片缝份" (one width for a curve, the work area or the style). They only
// read and write their requests; widths of an inner outline are shown and
// typed with the opposite sign.
#pragma once

class QWidget;
class CAddSeamRequest;
class CCornerSeamTypeRequest;
class CPatternSeamRequest;

bool RunAddSeamDialog(CAddSeamRequest& request, QWidget* parent);
bool RunCornerSeamTypeDialog(CCornerSeamTypeRequest& request, QWidget* parent);
bool RunPatternSeamDialog(CPatternSeamRequest& request, QWidget* parent);
