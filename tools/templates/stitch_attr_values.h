// The stitch attributes of control points (a speed code and one adjustment
// record) as the stitch attribute tool's panel ("针步属性") and its
// adjustment dialog ("调整与补偿") edit them: the values they show and the
// handlers they call, without the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/curves/ctrl_point.h"
#include "tools/base/krv_tool.h"
#include "tools/base/tool_dialog.h"

class CGPLaserTemplate;
class CTStitchParam;

// Speed codes: -1 same as the template, 0 highest .. 3 lowest.
int GetStitchSpeed(const CSelectedPoint& p);
void SetStitchSpeed(const CSelectedPoint& p, int code);
const CGCtrlPointRec* GetStitchRecord(const CSelectedPoint& p);
// A copy of record, or none for null.
void SetStitchRecord(const CSelectedPoint& p, const CGCtrlPointRec* record);

// The label lines of a point's attributes, as the view shows them: the
// speed line when the code is 0 to 3, then the record's line.
std::vector<std::string> StitchAttributeLabel(int speed, const CGCtrlPointRec* record, int unitsPerMM);

// Where the marks "1" and "2" of the two sides A-P and P-B go, d from P:
// beside each side, on the outer side of a corner; false when a side is
// shorter than nothing.
bool StitchSideMarks(CPoint a, CPoint p, CPoint b, double d, CPoint& one, CPoint& two);
// The neighbours of p on the first template line of the piece (sewing,
// laser, knife or pen) that passes p with a point on both sides; a closed
// line wraps over its seam to the point before its repeated last one.
bool StitchSideNeighbours(CGPattern* piece, int size, CPoint p, CPoint& a, CPoint& b);

// The corner speed of a point between two neighbours: 3 below 45 degrees,
// 2 below 90, 1 below 135, else -1.
int CornerSpeedCode(CPoint prev, CPoint p, CPoint next);
// Sets the corner speeds of the control points of a template's line parts;
// before the first change calls beforeChange. The number of points changed.
int CalcCornerSpeeds(CGPLaserTemplate* element, int size, const std::function<void()>& beforeChange);

class CStitchAttrPanel {
public:
    explicit CStitchAttrPanel(CTStitchParam* tool) : m_tool(tool) {}

    int m_speedIndex = -1;   // "与模板相同", "速度0(高)" .. "速度3(低)"; -1 blank
    int m_scope = -1;        // 0 selected pieces, 1 work area, 2 all
    int m_showAll = 1;       // "显示所有点的属性"
    int m_adjustOpen = 0;    // the adjustment dialog runs
    bool m_pointControlsOn = false;
    // The window's panel reads the values again after every refresh.
    std::function<void()> m_onUpdate;

    void UpdateControls();
    void OnSetSpeed();
    void OnCalcCornerSpeed();
    // "调整与补偿": the adjustment dialog over the selection.
    void OnAdjust();

private:
    CTStitchParam* m_tool;
};

inline constexpr int kStitchAdjustDialog = 1169;   // "调整与补偿"

// The adjustment dialog's values: kind -1 none chosen, 0 "无", 1 pitch
// adjustment, 2 length compensation, 3 angle compensation, 4 offset.
// Lengths are texts in the display unit, the angle in degrees.
class CStitchAdjustRequest : public CToolDialogRequest {
public:
    CStitchAdjustRequest() : CToolDialogRequest(kStitchAdjustDialog) {}
    int kind = -1;
    int side1On = 1, side2On = 0;
    std::string side1Incr, side2Incr, side1Count, side2Count;
    int compSide = 0;
    std::string compLength;
    int angleForm = 0;
    std::string angle;
    std::string dx, dy;

    // Fills the values from the remembered ones and the selection's records.
    void Init(const std::vector<CSelectedPoint>& selection, int unitsPerMM);
    // The OK: builds the record the values give and applies it to every
    // selected point (beforeChange runs before the first change); false
    // when nothing changes.
    bool Apply(const std::vector<CSelectedPoint>& selection, int unitsPerMM, const std::function<void()>& beforeChange);
};
