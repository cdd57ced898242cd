// Small helpers that commands, dialogs and the document share: message boxes
// with the product caption, a fixed two-decimal number text, conversions
// between internal lengths, ten-thousandths of a millimetre and screen
// pixels, the interface font and the placing of tool dialogs.
#pragma once

#include <QFont>

#include <string>

#include "platform/notifier.h"   // the message box styles and answers
#include "geometry/units.h"
#include "platform/types.h"

class QWidget;

// The message box of the program (product caption), owned by the window in
// front; returns the answer (IDOK, IDYES, ...).
int AppMessageBoxMain(const std::string& text, unsigned type);
int AppMessageBox(const std::string& text, unsigned type);
// The text comes from the string table.
int AppMessageBoxId(int stringId, unsigned type);

// Exactly two decimals, rounding halves up in magnitude; a negative value
// keeps its sign even when it rounds to zero ("-0.00").
std::string FormatFixed2(double v);

// Screen pixels to 1/10000 mm and back, across (horizontal) or down the screen.
int PixelsToTenThousandths(int pixels, bool horizontal);
int TenThousandthsToPixels(int v, bool horizontal);
// The same at the given dots per inch.
int PixelsToTenThousandthsAt(int pixels, double dpi);
int TenThousandthsToPixelsAt(int v, double dpi);
// The screen's dots per inch across (horizontal) or down.
double ScreenDpi(bool horizontal);

// Where a window of `size` goes beside point `p` inside `area`: on the side
// of the point away from the area's centre, `gap` pixels off, pushed back
// inside the area when it would stick out. Returns its top-left corner.
CPoint PlaceNearPoint(CSize size, CPoint p, const CRect& area, int gap);
void PlaceWindowNearPoint(QWidget& window, int x, int y, const CRect& area, int gap);
// The corner, edge middle or centre of `area` where a window of `size`
// covers the fewest of `points` (bottom-right unless another covers fewer).
CPoint PlaceAvoidingPoints(CSize size, const CPointList& points, const CRect& area);

// The interface font for a language index (0 simplified, 1 traditional
// Chinese, 4 Vietnamese with `vietnameseFace`), `height` pixels high.
QFont CreateUIFont(int languageIndex, int height, const std::string& vietnameseFace = {});

// The rounded midpoint of two points.
CPoint MidPointOf(CPoint a, CPoint b);
// The point of `list` nearest to `p` (the first of equals); false for an
// empty list, `out` untouched.
bool NearestPointOf(CPoint p, const CPointList& list, CPoint& out);

// True when a file matches the path; the file name may hold wildcards.
bool FileExists(const std::string& pathOrPattern);
