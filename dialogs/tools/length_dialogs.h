// The small length dialogs of the tools: one or two lengths, a length and
// an angle, and the position of a point on a curve. Lengths are shown and
// typed in the display unit; every edit calls the request's callback so
// that the tool's preview follows.
#pragma once

#include <QString>

class QWidget;
class CLengthRequest;
class CLengthAngleRequest;
class CTwoLengthsRequest;
class CMoveAmountRequest;
class CPointPositionRequest;

// Model units as text in the display unit, and back (0 for bad text).
QString LengthToText(int value, int unitsPerMM);
int TextToLength(const QString& text, int unitsPerMM);

bool RunLengthDialog(CLengthRequest& request, QWidget* parent, const QString& title);
bool RunLengthAngleDialog(CLengthAngleRequest& request, QWidget* parent);
// Two lengths under a title with two labels.
bool RunTwoLengthsDialog(CTwoLengthsRequest& request, const QString& title, const QString& first,
                         const QString& second, QWidget* parent);
bool RunMoveAmountDialog(CMoveAmountRequest& request, QWidget* parent);
bool RunPointPositionDialog(CPointPositionRequest& request, QWidget* parent);
