// One pattern piece of a style: its information fields and materials, its
// structure elements and piece elements with the per-size element lists,
// grading and made-to-measure objects, its work-area placement, symmetry,
// shadow pairing, size alignment and per-size rectangle caches. Every
// per-size array has exactly one entry per size of the style.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/design_element.h"
#include "model/grade_records.h"
#include "model/laser_path_rec.h"
#include "model/mtm_primitive.h"
#include "model/pattern_material.h"
#include "model/piece_element.h"
#include "platform/types.h"

class CGStyle;
class CGLengthRecord;
struct CCurveLineRec;
class CGMTMAxis;
class CGMTMRule;

constexpr int kPlacementMemorySlots = 5;

class CGPattern {
public:
    // Builds a pattern for the style with one material, empty per-size lists
    // and the two hidden alignment points. The caller adds it to the style.
    explicit CGPattern(CGStyle* style);
    virtual ~CGPattern();
    CGPattern(const CGPattern&) = delete;
    CGPattern& operator=(const CGPattern&) = delete;

    // ---- Identity and information ----
    void SetStyle(CGStyle* style) { m_style = style; }
    CGStyle* GetStyle() const { return m_style; }
    void SetId(int id) { m_number = id; }
    int GetId() const { return m_number; }
    void SetGradeReferenceLine(CGDPPrimitive* e) { m_gradeReferenceLine = e; }
    CGDPPrimitive* GetGradeReferenceLine() const { return m_gradeReferenceLine; }
    void SetName(const std::string& s) { m_name = s; }
    std::string GetName() const { return m_name; }
    void SetDescription(const std::string& s) { m_description = s; }
    std::string GetDescription() const { return m_description; }
    void SetCode(const std::string& s) { m_code = s; }
    std::string GetCode() const { return m_code; }
    void SetRatios(double x, double y) { m_xRatio = x; m_yRatio = y; }
    double GetXRatio() const { return m_xRatio; }
    double GetYRatio() const { return m_yRatio; }
    void SetFold(int fold) { m_fold = fold; }
    int GetFold() const { return m_fold; }
    void SetGrainDirection(int d) { m_grainDirection = d; }
    int GetGrainDirection() const { return m_grainDirection; }
    void SetAllowFlip(int f) { m_allowFlip = f; }
    int GetAllowFlip() const { return m_allowFlip; }
    // Low two bits 0/1/2 undefined/left/right; +4 cut as a left and right pair.
    void SetPositioning(int p) { m_positioning = p; }
    int GetPositioning() const { return m_positioning; }
    void SetMaxTilt(double degrees) { m_maxTilt = degrees; }
    double GetMaxTilt() const { return m_maxTilt; }
    void SetKnifeLoss(int loss) { m_knifeLoss = loss; }
    int GetKnifeLoss() const { return m_knifeLoss; }
    void SetMirrored(int m) { m_mirrored = m; }
    int IsMirrored() const { return m_mirrored; }
    void SetLaserFlag(int f) { m_laserFlag = f; }
    int GetLaserFlag() const { return m_laserFlag; }

    // ---- Materials ----
    std::vector<CPatternMaterial>& GetMaterials() { return m_materials; }
    const std::vector<CPatternMaterial>& GetMaterials() const { return m_materials; }
    int GetPieceCount(int size) const;
    int HasUniformPieceCounts() const;

    // ---- Sizes and scale ----
    int GetSizeCount() const { return static_cast<int>(m_sizeLists.size()); }
    void InsertSize(int i);
    void RemoveSize(int i);
    void Scale(double factor);

    // ---- Symmetry ----
    void SetSymmetryAxis(CGDPoint* p1, CGDPoint* p2) { m_axis1 = p1; m_axis2 = p2; }
    void GetSymmetryAxis(CGDPoint*& p1, CGDPoint*& p2) const { p1 = m_axis1; p2 = m_axis2; }
    int IsSymmetric() const { return m_axis1 && m_axis2; }
    void SetSymmetryDisplay(int unfolded, int markShown, int markSize);
    void GetSymmetryDisplay(int& unfolded, int& markShown, int& markSize) const;
    int IsUnfolded() const { return m_unfolded; }
    void SetUnfolded(int u) { m_unfolded = u; }
    void SetSymmetryMark(int markShown, int markSize);
    void GetSymmetryMark(int& markShown, int& markSize) const { markShown = m_markShown; markSize = m_markSize; }
    // Needs a symmetry axis; without one the point comes back unchanged.
    CPoint MirrorAboutSymmetryAxis(int size, CPoint p) const;

    // ---- Shadow pairs ----
    void SetLinkedTwin(int flag, CGPattern* partner) { m_linkedTwin = flag; m_partner = partner; }
    void SetLinkedTwinFlag(int flag) { m_linkedTwin = flag; }
    void GetLinkedTwin(int& flag, CGPattern*& partner) const { flag = m_linkedTwin; partner = m_partner; }
    int IsLinkedTwin() const { return m_linkedTwin; }
    void SetShadow(int shown) { m_shadowShown = shown; }
    int GetShadow() const { return m_shadowShown; }
    void SetLinkedTwinIndex(int index) { m_twinIndex = index; }
    void ResolveLinkedTwin();

    // ---- Rectangle caches ----
    CRect GetSizeBoundRect(int size);
    CRect GetSizeViewRect(int size);
    void InvalidateSizeRect(int size);
    void InvalidateSizeViewRect(int size);
    void RefreshSize(int size);

    // ---- Placement and mapping ----
    void SetPlacement(int inWorkArea, CPoint offset, CPoint centre, double angle);
    void GetPlacement(int& inWorkArea, CPoint& offset, CPoint& centre, double& angle) const;
    void GetPlacementTransform(int& inWorkArea, CPoint& offset, CPoint& centre, double& scale,
                               double& sinA, double& cosA) const;
    CPoint GetPlacementOffset() const { return m_offset; }
    CPoint GetRotationCentre() const { return m_centre; }
    double GetRotationAngle() const { return m_angle; }
    void SetInWorkArea(int flag) { m_inWorkArea = flag; }
    int IsInWorkArea() const { return m_inWorkArea; }
    void StorePlacementMemory(int slot, int inWorkArea, CPoint offset, CPoint centre, double angle);
    int GetPlacementMemory(int slot, int& inWorkArea, CPoint& offset, CPoint& centre, double& angle) const;
    CPoint ViewToPattern(CPoint view) const;
    CPoint ViewToPatternList(double x, double y) const;
    CPoint PatternToView(CPoint p) const;
    void PatternToViewD(CPoint p, double& x, double& y) const;
    void ViewVectorToPattern(int x, int y, int& outX, int& outY) const;
    CPoint ViewVectorToPatternPt(int x, int y) const;
    void PatternVectorToView(int x, int y, int& outX, int& outY) const;
    CPoint PatternVectorToViewPt(int x, int y) const;
    CPoint PatternToModel(CPoint p) const;
    CPoint ModelToPattern(CPoint p) const;

    // ---- Structure elements ----
    void AddDesignElement(std::unique_ptr<CGDPPrimitive> element);
    void AddDesignElementFirst(std::unique_ptr<CGDPPrimitive> element);
    void RemoveDesignElement(CGDPPrimitive* element);
    void RemoveDesignElementExcept(CGDPPrimitive* exclude, CGDPPrimitive* element);
    std::unique_ptr<CGDPPrimitive> RemoveDesignElementAt(int index);
    void DeleteUnusedDesignElements(std::vector<CGDPPrimitive*>& candidates);
    int IsDesignElementUsed(const CGDPPrimitive* element) const;
    int IsDesignElementUsedExcept(const CGDPPrimitive* exclude, const CGDPPrimitive* element) const;
    // List index, -1 when absent.
    int FindDesignElement(const CGDPPrimitive* element) const;
    int GetDesignElementCount() const { return static_cast<int>(m_designElements.size()); }
    void GetDesignElements(std::vector<CGDPPrimitive*>& list) const;
    void NumberDesignElements();
    void ClearDesignElementNumbers() { m_numbered = 0; }
    int GetDesignElementIndex(const CGDPPrimitive* element) const;
    CGDPPrimitive* GetDesignElementAt(int index) const;
    void SetElementIndexArray(std::vector<CGDPPrimitive*> array);
    void ClearElementIndexArray();
    void RebuildElementLinks();
    void CollectDependents(CGDPPrimitive* element, std::vector<CGDPPrimitive*>& design,
                           std::vector<CGPPrimitive*>& pieces, std::vector<CGLengthRecord*>& records);
    void OnDesignElementChanged(CGDPPrimitive* element) { OnDesignElementChangedForSize(-1, element); }
    void OnDesignElementChangedForSize(int size, CGDPPrimitive* element);
    void OnDesignElementsChanged(const std::vector<CGDPPrimitive*>& list) { OnDesignElementsChangedForSize(-1, list); }
    void OnDesignElementsChangedForSize(int size, const std::vector<CGDPPrimitive*>& list);
    void ReplaceElementReferences(CGDPPrimitive* a, CGDPPrimitive* b);
    void ReplaceRefsInUsersOfDesignElement(CGDPPrimitive* x, CGDPPrimitive* a, CGDPPrimitive* b);
    void ReplaceRefsInUsersOfElement(CGPPrimitive* x, CGPPrimitive* a, CGPPrimitive* b);
    void GetDesignElementsUsing(const CGDPPrimitive* element, std::vector<CGDPPrimitive*>& list) const;
    void GetMeasureRecordsUsing(const CGDPPrimitive* element, std::vector<CGLengthRecord*>& list) const;
    void GetElementsUsing(const CGDPPrimitive* element, std::vector<CGPPrimitive*>& list) const;
    void RecalcBasePoints();

    // ---- Piece elements ----
    int GetElementCount() const { return static_cast<int>(m_elements.size()); }
    CGPPrimitive* AddElement(std::unique_ptr<CGPPrimitive> element);
    CGPPrimitive* AddElementFirst(std::unique_ptr<CGPPrimitive> element);
    int GetElementIndex(const CGPPrimitive* element) const;
    int FindElement(const CGPPrimitive* element) const { return GetElementIndex(element); }
    CGPPrimitive* GetElementAt(int index) const;
    void MoveElementToHead(CGPPrimitive* element);
    void MoveElementToTail(CGPPrimitive* element);
    // In front of / behind the element now at index position.
    void MoveElementBefore(int position, CGPPrimitive* element);
    void MoveElementAfter(int position, CGPPrimitive* element);
    void GetElementsUsingElement(const CGPPrimitive* element, std::vector<CGPPrimitive*>& list) const;
    void GetMeasureRecordsUsingElement(const CGPPrimitive* element, std::vector<CGLengthRecord*>& list) const;
    void ReplacePatternElementRefs(CGPPrimitive* oldElement, CGPPrimitive* newElement);

    // ---- Per-size element lists (size -1: every size) ----
    const std::vector<CGPPrimitive*>& GetSizeElements(int size) const;
    CGPPrimitive* GetFirstSizeElement(int size) const;
    CGPPrimitive* GetLastSizeElement(int size) const;
    int GetSizeElementCount(int size) const;
    void AddSizeElement(int size, CGPPrimitive* element);
    void AddSizeElementFirst(int size, CGPPrimitive* element);
    void RemoveSizeElement(int size, CGPPrimitive* element);
    bool IsSizeElement(int size, const CGPPrimitive* element) const;
    bool IsOnlyInSize(int size, const CGPPrimitive* element) const;
    bool FindSizeElementByType(int size, int typeMask, CGPPrimitive*& element) const;
    bool FindNextSizeElementByType(int size, int typeMask, CGPPrimitive*& element) const;
    // From list index position (inclusive); position ends just behind the
    // element found, -1 when that was the last.
    bool FindSizeElementByTypeFrom(int size, int typeMask, int& position, CGPPrimitive*& element) const;

    // ---- Deletion and change propagation ----
    void DeleteElement(int size, CGPPrimitive* element);
    void RemoveCurveDependents(CGPPrimitive* curve);
    // A piece control point, given as its curve and its structure point.
    void DeleteNotchesAtCtrlPoint(CGPPrimitive* curve, CGDPPrimitive* point);
    void DeleteQuiltsAtCtrlPoint(CGPPrimitive* curve, CGDPPrimitive* point);
    void DetachLinesFromCtrlPoint(CGPPrimitive* curve, CGDPPrimitive* point);
    void DetachLinesFromCurve(CGPPrimitive* curve);
    void NotifyElementChanged(CGPPrimitive* element, int reset) { NotifyElementChangedForSize(-1, element, reset); }
    void NotifyElementChangedForSize(int size, CGPPrimitive* element, int reset);
    void SetSizeModified(int size);
    void SetModified(int size);

    // ---- Geometry queries ----
    bool HitTest(int size, int typeMask, CPoint p, double tolerance, int gradePoints, int otherPoints,
                 CGDCtrlPoint*& designCtrl, CGPCtrlPoint*& pieceCtrl, CGPPrimitive*& element, double& distance);
    bool HitTestElement(int size, CPoint p, CGPPrimitive* element, double tolerance, int gradePoints,
                        int otherPoints, CGDCtrlPoint*& designCtrl, CGPCtrlPoint*& pieceCtrl, double& distance);
    bool FindNearestDesignPoint(int size, CPoint p, double tolerance, int typeMask, CGDPPrimitive*& point,
                                CGPPrimitive*& element, double& distance);
    bool ElementNearestDesignPoint(int size, CPoint p, CGPPrimitive* element, double tolerance,
                                   CGDPPrimitive*& point, double& distance);
    bool FindNearestElementPoint(int size, CPoint p, double tolerance, int typeMask, CGPPrimitive*& element,
                                 CPoint& hit, double& distance);
    bool FindNearestIntersection(int size, CPoint p, double tolerance, CPoint& crossing, double& distance,
                                 CGPPrimitive*& e1, CGPPrimitive*& e2);
    bool FindNearestIntersectionWith(int size, const CPointList& list, CGPPrimitive* element, CPoint p,
                                     double tolerance, CPoint& crossing, double& distance, CGPPrimitive*& other);
    bool FindNearestElement(int size, CPoint p, double tolerance, int typeMask, CGPPrimitive*& element,
                            void*& detail, double& distance);
    bool FindNearestElementHit(int size, CPoint p, double tolerance, int typeMask, CGPPrimitive*& element,
                               int& detail1, int& detail2, CPoint& hit, double& distance);
    bool FindGradeLabelAt(CPoint p, double tolerance, CGradeLabel*& label, CGPPrimitive*& element, double& distance);
    // The part of a structure curve between the crossings with the size's
    // other assistant lines on either side of the picked point.
    bool GetLineSegmentAt(int size, CGDPPrimitive* curve, CPoint p, double tolerance, CPoint& picked,
                          CPointList& section, double& lengthBefore, double& lengthAfter);
    bool IsPointInPiece(int size, CPoint p);
    double GetArea(int size, int cut);
    double GetPerimeter(int size, int cut);
    void ResetGrainLine(double angle, double fraction);
    void ResetGrainLineAlong(CPoint p1, CPoint p2, double fraction);
    // An assistant line takes part in picking only under its display switch.
    static bool IsElementVisible(const CGPPrimitive* element);

    // The grain line that ResetGrainLine creates; the grain-line kind
    // registers its constructor here.
    using GrainLineMaker = std::unique_ptr<CGPPrimitive> (*)(CGPattern* pattern, CGDPPrimitive* e1, CGDPPrimitive* e2);
    static void SetGrainLineMaker(GrainLineMaker maker);

    // ---- Grade records and made-to-measure objects ----
    CGGradePoint* AddGradePoint(std::unique_ptr<CGGradePoint> record);
    CGGradePoint* FindGradePoint(const CGDPPrimitive* point) const;
    void DeleteGradePoint(CGGradePoint* record);
    int GetGradePointCount() const { return static_cast<int>(m_gradePoints.size()); }
    CGLineGrade* AddLineGrade(std::unique_ptr<CGLineGrade> record);
    int GetLineGradeCount() const { return static_cast<int>(m_lineGrades.size()); }
    CGMTMPrimitive* AddMTM(std::unique_ptr<CGMTMPrimitive> primitive);
    int GetMTMCount() const { return static_cast<int>(m_mtm.size()); }
    CGMTMPrimitive* GetMTMAt(int i) const;
    CGMTMPointRecord* AddMTMPointRecord();
    void ClearMTMPointRecords();
    void DeleteMTMPointRecord(CGMTMPointRecord* record);
    int GetMTMPointRecordCount() const { return static_cast<int>(m_mtmRecords.size()); }

    // ---- Made-to-measure placement of structure points ----
    // Rebuilds every point record from the axes and rules; the primitives'
    // setters call it after each change.
    void RebuildMTMRecords();
    // The leftmost (then topmost) rule point in the base size; null for no rules.
    CGDPoint* FindMTMStartPoint(const std::vector<CGMTMRule*>& rules) const;
    // Moves the axes and rules at the points into the batch; the batch size.
    int CollectMTMRulesAt(const std::vector<CGDPoint*>& points, std::vector<CGMTMAxis*>& axes,
                          std::vector<CGMTMRule*>& rules, std::vector<CGMTMRule*>& batch) const;
    // The point list becomes the points the batch drove.
    void ApplyMTMRules(const std::vector<CGMTMRule*>& batch, std::vector<CGDPoint*>& points);
    // 1 applied (or inactive), 0 conflict; the driven point is appended.
    int ApplyMTMRule(CGMTMRule* rule, std::vector<CGDPoint*>& points);
    int ApplyMTMAxisRule(CGMTMRule* rule, std::vector<CGDPoint*>& points);
    void ApplyMTMCurveRule(CGMTMRule* rule);
    // Follow records for the points between key points; true when any was made.
    bool LinkCurvePoints(CGPPrimitive* curve);
    bool LinkAssistantLinePoints(CGPPrimitive* line);

    // ---- Size alignment ----
    void SetSizeAlignment(int mode, CGDPPrimitive* r1, CGDPPrimitive* r2);
    void GetSizeAlignment(int& mode, CGDPPrimitive*& r1, CGDPPrimitive*& r2) const;
    void GetAlignmentPoints(CGDPoint*& a1, CGDPoint*& a2) const { a1 = m_alignPoint1; a2 = m_alignPoint2; }
    void EnsureAlignmentPoints();
    void ResetAlignmentPoints(int reset1, int reset2);
    void UpdateSizeAlignment();

    // ---- Laser-template cut records ----
    std::vector<CGLaserPathRec>& GetLaserRecords(int size);

    // ---- Label texts ----
    // The codes of a label template replaced by the piece's values in the
    // size. The size-name code lists every shown size when several names
    // are wanted (showSeveralSizeNames) and either the size is -1 or the
    // caller asks for every shown size (a grain line the same in all).
    std::string ExpandLabelCodes(std::string text, int size, bool everyShownSize = false);

    // ---- Design document stream (pattern_stream.cpp, pattern_export.cpp) ----
    // The pattern record, newest layout; the structure elements must be numbered.
    int WriteHeader(CArchive& ar);
    // Rebuilds a pattern just built for the style being read (which holds the
    // version and the sizes). 1, or 0 on any failure.
    int Read(CArchive& ar);
    // The same record for the file search: keeps the pattern's own values,
    // materials and placement, passes over elements and grade records.
    int ReadSummary(CArchive& ar);
    // The export record for marker making; a shadow copy writes nothing.
    int Write(CArchive& ar);
    int GetLinkedTwinIndex() const { return m_twinIndex; }

    // ---- Copying and passes after a read (pattern_copy.cpp) ----
    // Makes this pattern, just built for the destination style, a deep copy;
    // references are re-linked by position once the caller resolves them.
    virtual void CopyFrom(const CGPattern& source);
    void MarkUsedDesignElements();
    void LinkElementDependants();
    void ResolveAfterRead();
    // Clean-up of pieces from older versions (pattern_repair.cpp).
    void RepairAfterRead();
    // Its curve steps: seam corners at the symmetry axis, coincident control
    // points merged (pattern_curve_repair.cpp).
    void RepairCurvesAfterRead();

    // ---- Drawing and plotting (pattern_draw.cpp) ----
    // The piece's turn with the view mapping; the grain-line size as the
    // elements' placement carries it.
    CPlacement PlacementAt(double scale, CPoint origin, int grainLineSize = -1) const;
    // The size's elements; a grain line the same in every size shows only
    // in grainLineSize unless it is -1.
    void DrawSizeElements(CDrawContext* dc, int size, double scale, CPoint origin, int grainLineSize = -1);
    void DrawSizePictures(CDrawContext* dc, int size, double scale, CPoint origin);
    void DrawLineGrades(CDrawContext* dc, double scale, CPoint origin);
    void DrawMarker(CDrawContext* dc, COLORREF outline, COLORREF fill, double scale, CPoint origin);
    void PlotSize(CPlotDC* plot, int size, double scale, CPoint origin);
    void PlotTwin(CPlotDC* plot, int size, double scale, CPoint origin);
    void BuildLaserPathRecords();
    void ClearLaserPathRecords();
    // The pieces of the line outside the templates' cut-outs in the size
    // (pattern_laser_cut.cpp); the templates need path records.
    void CutLinesAtLaserTemplates(int size, const CPointList& line, const std::vector<CGPPrimitive*>& templates,
                                  std::vector<CCurveLineRec>& out);
    int HasLaserTemplates() const { return m_laserFlag; }
    CGLineGrade* GetLineGradeAt(int i) const;
    CGGradePoint* GetGradePointAt(int i) const;

    // ---- Grade-point, line-grade and made-to-measure lists (pattern_grade_lists.cpp) ----
    // A position walks a list: 0 is past either end, otherwise index + 1.
    int GetFirstGradePointPosition() const { return GetGradePointCount() ? 1 : 0; }
    int GetLastGradePointPosition() const { return GetGradePointCount(); }
    CGGradePoint* GetNextGradePoint(int& position) const;
    CGGradePoint* GetPrevGradePoint(int& position) const;
    CGGradePoint* AddGradePointFirst(std::unique_ptr<CGGradePoint> record);
    int GetGradePointIndex(const CGGradePoint* record) const;
    int GetGradePointPosition(int index) const;
    // 1 when the record's point is still graded as its rules say in every size.
    int ApplyGradePoint(CGGradePoint* record);
    int GetFirstLineGradePosition() const { return GetLineGradeCount() ? 1 : 0; }
    int GetLastLineGradePosition() const { return GetLineGradeCount(); }
    CGLineGrade* GetNextLineGrade(int& position) const;
    CGLineGrade* GetPrevLineGrade(int& position) const;
    CGLineGrade* AddLineGradeFirst(std::unique_ptr<CGLineGrade> record);
    int GetLineGradeIndex(const CGLineGrade* record) const;
    int GetLineGradePosition(int index) const;
    // Takes the record out of the list and hands it to the caller.
    std::unique_ptr<CGLineGrade> RemoveLineGrade(CGLineGrade* record);
    void DeleteLineGrade(CGLineGrade* record);
    int GetFirstMTMPosition() const { return GetMTMCount() ? 1 : 0; }
    int GetLastMTMPosition() const { return GetMTMCount(); }
    CGMTMPrimitive* GetNextMTM(int& position) const;
    CGMTMPrimitive* GetPrevMTM(int& position) const;
    int FindMTM(const CGMTMPrimitive* primitive) const;
    CGMTMAxis* AddMTMAxis(int directionKind);
    CGMTMRule* AddMTMRule(int ruleType);
    // 0 when the primitive is not in the list; else the placement rebuild's result.
    int DeleteMTM(CGMTMPrimitive* primitive);
    void DeleteMTMAxis(CGMTMAxis* axis);

private:
    bool ValidSize(int size) const { return size >= 0 && size < GetSizeCount(); }
    int DesignIndexOf(const CGDPPrimitive* e) const;
    bool IsSpecialReference(const CGDPPrimitive* e) const;
    void DeleteDesignElementObject(CGDPPrimitive* e);
    void ForgetPointRecords(CGDPPrimitive* e);
    // Takes an unused element out with the unused elements it refers to.
    void EraseDesignElement(CGDPPrimitive* element);
    void CollectOrphanedDesignElements();
    bool IsStillInAnySize(const CGPPrimitive* element) const;
    std::unique_ptr<CGPPrimitive> TakeElement(const CGPPrimitive* element);
    void DeleteElementsLyingOn(int size, const CGPPrimitive* gone, bool followers);
    void RenumberLaserTemplates();
    CGDPoint* NewAlignmentPoint();
    bool GrainLineEnds(CGDPPrimitive*& e1, CGDPPrimitive*& e2) const;
    bool AreEndsGraded(CGDPoint* e1, CGDPoint* e2, int size) const;
    bool SizePreTest(int size, CPoint p, double tolerance);
    void AlignAtPoint(CGDPPrimitive* r1, CGDPPrimitive* r2, CGDPoint* e1, CGDPoint* e2);
    void AlignAlongLine(CGDPPrimitive* r1, CGDPPrimitive* r2, CGDPoint* e1, CGDPoint* e2);
    void CentreAlignmentPoints();
    bool CrossingPointList(int size, CGPPrimitive* e, bool closeAlways, CPointList& out);
    void PlaceGrainLine(int size, CPoint s, CPoint e, CGPPrimitive*& chosen);
    CGMTMPointRecord* MTMRecordOf(CGDPoint* point);
    CPoint MTMModelPosition(const CGDPoint* point, int size) const;
    void CollectMTMPoints(std::vector<CGDPoint*>& fixed, std::vector<CGDPoint*>& marked) const;
    bool LinkFollowPoints(const std::vector<CMTMCtrlPoint>& points, bool closed, bool endsAreKeys);
    // Stream helpers (pattern_stream.cpp).
    void WriteHead(CArchive& ar);
    int ReadHead(CArchive& ar, int version, int sizeCount);
    int ReadDesignList(CArchive& ar, int version);
    int ReadPieceList(CArchive& ar);
    int ReadSizeLists(CArchive& ar);
    int ReadGradeRecords(CArchive& ar);
    int ReadMTMList(CArchive& ar);
    void ReadReferences(CArchive& ar, int version, bool keep);
    void ReadPlacementFields(CArchive& ar, int version);
    void DiscardDefaultAlignmentPoints();
    void AddMissingAlignmentPoints();
    int ReadBody(CArchive& ar);
    int SkipBody(CArchive& ar, int version, int sizeCount);

    CGStyle* m_style;
    std::string m_name, m_description, m_code;
    double m_xRatio = 0, m_yRatio = 0;
    int m_fold = 0;
    int m_grainDirection = 2;
    int m_allowFlip = 0;
    int m_positioning = 0;
    double m_maxTilt = 0;
    int m_knifeLoss = 0;
    std::vector<CPatternMaterial> m_materials;
    int m_mirrored = 0;
    int m_laserFlag = 0;
    std::vector<std::vector<CGLaserPathRec>> m_laserRecords;   // per size
    int m_number = 0;
    std::vector<std::unique_ptr<CGDPPrimitive>> m_designElements;
    std::vector<std::unique_ptr<CGPPrimitive>> m_elements;
    std::vector<std::vector<CGPPrimitive*>> m_sizeLists;   // per size; not owning
    std::vector<std::unique_ptr<CGGradePoint>> m_gradePoints;
    std::vector<std::unique_ptr<CGLineGrade>> m_lineGrades;
    std::vector<std::unique_ptr<CGMTMPrimitive>> m_mtm;
    std::vector<std::unique_ptr<CGMTMPointRecord>> m_mtmRecords;
    int m_alignMode = 1;
    CGDPPrimitive* m_alignRef1 = nullptr;
    CGDPPrimitive* m_alignRef2 = nullptr;
    CGDPoint* m_alignPoint1 = nullptr;
    CGDPoint* m_alignPoint2 = nullptr;
    CGDPPrimitive* m_gradeReferenceLine = nullptr;
    CGDPoint* m_axis1 = nullptr;
    CGDPoint* m_axis2 = nullptr;
    int m_unfolded = 0;
    int m_markShown = 1;
    int m_markSize = 0;
    int m_linkedTwin = 0;
    CGPattern* m_partner = nullptr;
    int m_shadowShown = 0;
    int m_twinIndex = -1;
    int m_numbered = 0;
    std::vector<CGDPPrimitive*> m_elementIndex;
    int m_elementIndexValid = 0;
    int m_inWorkArea = 0;
    CPoint m_offset;
    CPoint m_centre;
    double m_angle = 0;
    struct PlacementMemory {
        int stored = 0;
        int inWorkArea = 0;
        CPoint offset;
        CPoint centre;
        double angle = 0;
    };
    PlacementMemory m_memory[kPlacementMemorySlots];
    std::vector<int> m_rectStale;
    std::vector<CRect> m_rects;
    std::vector<int> m_viewRectStale;
    std::vector<CRect> m_viewRects;
};
