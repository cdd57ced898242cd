// The program-wide settings the tools read: grab radius, display switches,
// the length unit, feedback colours and sizes, and the pen of new lines.
// The window copies its settings here when they change; tests set them.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// The figure line type 130 repeats along a new line: a curve-library
// motif in its own units per mm, with the point of it put on the line.
struct CToolLineShape {
    std::string name;                 // empty: no shape chosen
    int unitsPerMM = 0;
    std::vector<CPointList> shapes;
    CPoint anchor;
};

inline constexpr int kLineShapeLineType = 130;

// What new notches get: kind (1..5: T, V, U, I, box), depth, width, the
// spacing of multiple notches and the corner seam allowance in 1/10000 mm,
// the angle in degrees, cut mode (0 cut, 1 draw only), count, one-way flag.
struct CToolNotchDefaults {
    int kind = 1;
    int depth = 50000;
    int width = 35000;
    double angle = 0.0;
    int command = 0;
    int count = 1;
    int spacing = 100000;
    int oneWay = 0;
    int cornerSeamAllowance = 100000;
};

struct CToolSettings {
    int grabRadius = 10;              // snapping tolerance in pixels
    int showDesignLines = 1;          // structure lines are snapped
    int showPieces = 1;               // pieces are snapped
    int showDatumLines = 1;           // whole guide lines may be picked
    int divisionCount = 2;            // equal parts of the division points
    int smallestSegment = 1;          // a curve point is measured within its smallest segment
    int sizeDialogSwitch = 0;         // the point-position and length dialogs open on clicks
    int lengthUnit = 2;               // 0 inch fraction, 1 decimal inch, 2 cm, 3 mm, 4 cun
    int lengthPrecision = 100;
    int precisionAsDenominator = 1;
    COLORREF operationMarkColor1 = RGB(255, 0, 0);
    COLORREF operationMarkColor2 = RGB(0, 255, 0);
    COLORREF sizeHintColor = RGB(0, 0, 0);
    COLORREF viewBackgroundColor = RGB(255, 255, 255);
    int pointHintSize1 = 2;           // radius of the round dot, pixels
    int pointHintSize2 = 5;           // half size of the diagonal cross, pixels
    int pointHintSize3 = 6;           // square point hint, pixels
    float lineThickness = 0.4f;
    int tipFontHeight = -12;
    int showGradePoints = 1;
    int showNonGradePoints = 1;
    int showGradeLines = 1;           // "显示/隐藏放码线"
    int showChordHeights = 0;         // "显示/隐藏弦高": dragged curve points snap to the chord's divisions
    int showOnePattern = 0;           // "仅显示一个纸样": a new piece alone in the work area
    COLORREF currentLineColor = RGB(0, 0, 0);
    int currentLineType = 0;
    int currentLineWidth = 1;
    // The line shape of new lines: the figure and how its copies are laid
    // (height and spacing in 1/10000 mm; repeat mode 1 automatic, 2 given
    // count, 3 given spacing).
    CToolLineShape currentLineShape;
    int shapeHeight = 0;
    int shapeSpacing = 0;
    int shapeRepeatMode = 1;
    int shapeStretch = 1;
    int shapeCount = 2;
    CToolNotchDefaults notch;
};

CToolSettings& ToolSettings();

// Text in the display unit to model units of a style with that many units per mm.
int ParseToolLength(const std::string& text, int unitsPerMM);
