// The dialogs of drill holes and button holes that the adjust tool opens:
// "属性" (a drill hole's attributes), "扣眼" (a button hole's shape) and
// "线上钻孔" / "线上扣眼" (holes along a line, one table row per size).
#pragma once

#include <array>

class QWidget;
class CButtonHoleRequest;
class CDrillAttrRequest;
class CHolesOnLineRequest;

// Which dimensions a button-hole kind shows and what OK asks of them: per
// dimension '>' more than 0, '=' at least 0, '-' not shown.
const char* ButtonHoleDimensionRule(int kind);
// The OK check of the five dimensions (1/10000 mm) of a kind: 0 when they
// pass, else the message id of the last failing one (10016 "数值必须大于0.",
// 10017 "数值必须大于等于0.") with its index in field.
int CheckButtonHoleDimensions(int kind, const std::array<int, 5>& dims, int& field);
// The rule a shape must keep to be shown while it is typed: every shown
// dimension at least 0 and the kind's proportions (the eye fits the length).
bool ButtonHoleLiveRuleHolds(int kind, const std::array<int, 5>& dims);

bool RunDrillAttrDialog(CDrillAttrRequest& request, QWidget* parent);
bool RunButtonHoleDialog(CButtonHoleRequest& request, QWidget* parent);
bool RunHolesOnLineDialog(CHolesOnLineRequest& request, QWidget* parent);
