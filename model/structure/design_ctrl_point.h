// One control point of a structure curve: the design point it lies on, how
// the curve passes through it, its tangent points, and the sewing data the
// templates read there. The curve owns its control points; a control point
// owns its grade label and attachment record.
#pragma once

#include <memory>

#include "model/curves/ctrl_point.h"
#include "model/structure/grade_label.h"
#include "platform/types.h"

class CGDCurve;
class CGDPoint;
class CPlotDC;
struct CPlacementTurn;

// Exchanges the two sides of an attachment record (the sides before and
// after the point along the stitch run): kind 1 its side halves, kind 2 its
// side, kind 3 its variants 0 and 1.
void ReverseAttachRecord(CGCtrlPointRec& record);
// Reads an attachment record's kind and body; false for a kind the program
// has no layout for (a damaged file).
bool ReadAttachRecord(CArchive& ar, CGCtrlPointRec& record);
void WriteAttachRecord(CArchive& ar, const CGCtrlPointRec& record);
// The plotted mark of a control point on the design point in the size: the
// drawing pen in the size's colour and a point mark of the plot point
// radius at the turned position. False (nothing sent) for a point without
// style or a size outside its style.
bool PlotCtrlPointMark(CPlotDC* plot, const CGDPoint* point, int size, const CPlacementTurn& turn, double scale,
                       CPoint origin);

class CGDCtrlPoint {
public:
    CGDCtrlPoint() = default;
    ~CGDCtrlPoint() = default;
    // Copies kind, references, flags, speed, tag, ids and a copy of the
    // attachment record; a copy has no grade label (assignment keeps the
    // target's own).
    CGDCtrlPoint(const CGDCtrlPoint& other);
    CGDCtrlPoint& operator=(const CGDCtrlPoint& other);

    // A copy of the record; null or a kind outside 1..4 leaves none.
    void SetAttachRecord(const CGCtrlPointRec* record);
    int GetTag() const { return tag; }
    void SetTag(int value) { tag = value; }
    // The structure curve whose list holds this very control point.
    CGDCurve* FindOwnerCurve() const;
    // The filled marker of the point in a placed pattern: a square for a
    // grade point, a dot otherwise.
    void DrawMark(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale,
                  CPoint origin) const;
    // The hollow marker tools use to show a picked point.
    void Draw(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale,
              CPoint origin) const;
    // The point's mark on paper in the colour of the size, then its label.
    void Plot(CPlotDC* plot, int size, const CPlacementTurn& turn, double scale, CPoint origin) const;
    // The grade label on paper: only in the base size while labels are shown.
    void PlotLabel(CPlotDC* plot, int size, const CPlacementTurn& turn, double scale, CPoint origin) const;
    // Whether the point's label shows in the size: it has one, labels are
    // switched on, and the size is the base size.
    bool LabelShown(int size) const;

    // The record inside a curve record, with its version gates; 0 when the
    // stream fails or holds an attachment kind without a layout.
    int Read(CArchive& ar, int version);
    int Write(CArchive& ar, int designPointId, int startTangentId, int endTangentId) const;
    static int SkipRead(CArchive& ar, int version);

    int kind = 1;                        // 1 corner, 2 and 4 curve points, 8 arc point
    CGDPoint* designPoint = nullptr;     // not owned
    CGDPoint* startTangentPoint = nullptr;
    CGDPoint* endTangentPoint = nullptr;
    int isGradePoint = 0;
    int extraFlag = 0;
    std::unique_ptr<CGGradeDataLabel> gradeLabel;
    int speed = -1;                      // sewing speed level 0..3; -1 none
    std::unique_ptr<CGCtrlPointRec> attachRecord;
    int tag = 0;                         // made-to-measure tag
    int designPointId = -1;              // ids read or copied, until resolved
    int startTangentId = -1;
    int endTangentId = -1;

private:
    void DrawLabel(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale,
                   CPoint origin) const;
};
