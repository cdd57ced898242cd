// An assistant (internal) line of a pattern piece: construction and style
// lines, lines that are cut, temporary lines. Its geometry is one structure
// curve of the pattern, so it follows the piece through every size; the line
// adds its kind (how plotters and cutters output it), the temporary flag, a
// grading attachment for each end, and optional notches where its ends
// cross the piece border.
#pragma once

#include <vector>

#include "model/marks/shape_point_records.h"
#include "model/piece_element.h"
#include "platform/drawing_context.h"

class CGDCurve;
class CGDCtrlPoint;
class CGGradeDataLabel;

// Line kinds: drawn with the pen, cut, or output only in the cutting pass.
enum : int { kAssistPenLine = 0, kAssistCutLine = 1, kAssistCutPassLine = 2 };

// Settings only assistant lines read.
struct CAssistantLineSettings {
    COLORREF tempColour = 0x808080;   // a temporary line that would take its size's colour
};
CAssistantLineSettings& AssistantLineSettings();

class CGPAssistantLine : public CGPPrimitive {
public:
    explicit CGPAssistantLine(CGPattern* pattern, CGDPPrimitive* designCurve = nullptr);

    void SetDesignCurve(CGDPPrimitive* curve);
    CGDPPrimitive* GetDesignCurve() const { return m_pDesignCurve; }
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    void SetTemporary(int temporary) { m_bTemporary = temporary; }
    // Grading attachment of each end: kind 1 free, 2 on an outline curve,
    // 4 and 8 also on its structure points A and B.
    void SetGradeAttachment(const CLineEnd& start, const CLineEnd& end);
    void GetGradeAttachment(CLineEnd& start, CLineEnd& end) const;
    // One command, kind, depth and width serve both ends' notches.
    void SetEndNotches(int atStart, int atEnd, int command, int kind, int depth, int width);
    void GetEndNotches(int& atStart, int& atEnd, int& command, int& kind, int& depth, int& width) const;
    int HasEndNotch() const { return m_bStartNotch || m_bEndNotch; }
    int GetNotchKind() const { return m_nNotchKind; }
    CGPShapePoints GetStartNotchShape(int size);
    CGPShapePoints GetEndNotchShape(int size);
    // Shown under the view switch of its kind (temporary or not).
    bool IsVisible() const;

    CRect CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) override;
    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    void SetModified(int size) override;
    bool HitTest(int size, CPoint p, double tolerance, int& detail1, int& detail2, CPoint& hit,
                 double& distance) override;
    bool HitTestDistance(int size, CPoint p, double tolerance, void*& detail, double& distance) override;
    bool FindNearestPoint(int size, CPoint p, double tolerance, CGDPPrimitive*& point, CGPPrimitive*& element,
                          double& distance) override;
    void GetDesignRefs(std::vector<CGDPPrimitive*>& out) const override;
    bool RefersToDesign(const CGDPPrimitive* element) const override;
    bool RefersToPattern(const CGPPrimitive* element) const override;
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override;
    void GetPatternRefs(std::vector<CGPPrimitive*>& out) const override;
    QMKVT_MARK_KIND_SLOTS;
    void ResolveReferences() override;
    void SetPlacedModified(int size) override;
    bool IsTemporary() const override { return m_bTemporary != 0; }
    bool HasEndRefs() const override { return HasEndNotch() != 0; }
    bool GetLineParams(CLineEnd& start, CLineEnd& end) const override;
    void SetLineParams(const CLineEnd& start, const CLineEnd& end) override;
    CGDPPrimitive* GetDesignElement() const override { return m_pDesignCurve; }
    bool GetDesignPoints(int size, CPointList& out) override;
    static int SkipRead(CArchive& ar, int version);

    // The notch whose base is where the line, walked from its first point,
    // meets the border and which points along the line into the piece.
    // The line comes back extended to the crossing when it started inside.
    // The control point of the structure curve nearest to p within the
    // tolerance, among the kinds the view shows and the caller asks for
    // (grade points, other points); a later one wins only when strictly
    // nearer.
    int FindNearestCtrlPoint(int size, CPoint p, double tolerance, CGDCtrlPoint*& point, double& distance,
                             int withGrade, int withNonGrade);
    // The same for the pattern's grade-point picking.
    bool FindNearestCtrlPointEx(int size, CPoint p, double tolerance, CGPCtrlPoint*& pieceCtrl,
                                CGDCtrlPoint*& designCtrl, double& distance, int gradePoints, int otherPoints) override;
    // The grade data label of the curve's control points nearest to p
    // within the tolerance, whether or not the view shows labels.
    int FindNearestGradeLabel(int size, CPoint p, double tolerance, CGGradeDataLabel*& label, double& distance);

    static bool FindStartNotch(CPointList& line, const CPointList& border, int unitsPerMM, int depth, int width,
                               CGPShapePoints& out);

protected:
    void ListDesignRefs(CDesignRefSlots& slots) override;

private:
    // The design curve as a structure curve; null for any other kind.
    CGDCurve* StructureCurve() const;
    // Whether the view shows the control point: a grade point while grade
    // points are shown, any other while the others are.
    static bool CtrlPointShown(const CGDCtrlPoint& point);
    void DrawCtrlPointMarks(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) const;
    // The rectangle of the curve's grade data labels turned and shifted as
    // CalcPlacedRect places the line; empty without labels.
    CRect GradeLabelsRect(int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) const;
    // Whether p lies within the tolerance of the size's bounds.
    bool NearBounds(int size, CPoint p, double tolerance) const;
    // Each grade data label of the curve plots itself: in the base size,
    // while the view shows labels, outside a cutting pass.
    void PlotGradeLabels(CPlotDC* plot, const CPlacement& place, int size) const;
    // The separate pieces of a multi-line pen style (dashes, circles,
    // motifs) in the size; empty for any other style.
    std::vector<CPointList> MultiLinePieces(int size) const;
    bool Fresh(int size);
    int UnitsPerMM() const;
    int PenWidth() const;
    void DrawNotches(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour);
    void PlotNotches(CPlotDC* plot, const CPlacement& place, int size);
    bool NotchesShown(int size) const;
    void UpdateViewCache(int size, int cx, int cy, double sinA, double cosA, double scale, int ox, int oy);
    void WriteNotch(CArchive& ar, int flag, const CGPShapePoints& shape, int mirror, double a, double b,
                    double c) const;

    CGDPPrimitive* m_pDesignCurve = nullptr;
    int m_nKind = kAssistPenLine;
    int m_bTemporary = 0;
    CLineEnd m_start;
    CLineEnd m_end;
    int m_bStartNotch = 0;
    int m_bEndNotch = 0;
    int m_nNotchCommand = 0;
    int m_nNotchKind = 0;
    int m_nNotchDepth = 0;
    int m_nNotchWidth = 0;
    // Stored numbers: design curve, start curve, start A, start B, end curve, end A, end B.
    int m_nRefIds[7] = {-1, -1, -1, -1, -1, -1, -1};
    std::vector<CGPShapePoints> m_aStartNotch;
    std::vector<CGPShapePoints> m_aEndNotch;
    // The line in view pixels of each size, kept with the mapping it was made with.
    struct ViewKey {
        double scale = 0.0;
        int ox = 0, oy = 0, cx = 0, cy = 0;
        double sinA = 0.0, cosA = 1.0;
        friend bool operator==(const ViewKey&, const ViewKey&) = default;
    };
    ViewKey m_viewKey;
    std::vector<int> m_aViewValid;
    std::vector<CDPointList> m_aViewLine;
    std::vector<CDPointList> m_aViewMirrorLine;
    // The pieces of a multi-line pen style in view pixels, likewise.
    std::vector<std::vector<CDPointList>> m_aViewLines;
    std::vector<std::vector<CDPointList>> m_aViewMirrorLines;
};
