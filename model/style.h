// The garment style: the whole model of one design document. It owns its
// sizes, size table, length records, structure elements and patterns, keeps
// the view transform with five remembered view positions, and runs size
// insertion and deletion through everything it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/design_element.h"
#include "model/length_record.h"
#include "model/size_table_row.h"
#include "model/style_records.h"
#include "platform/types.h"

class CGPattern;
class CGPPrimitive;
class CGPCtrlPoint;

constexpr int kStyleVersion = 141;
constexpr int kDefaultUnitsPerMM = 100;
constexpr int kViewMemorySlots = 5;

class CGStyle {
public:
    // A style for a copy or a read to fill: version 141, 100 units per mm.
    CGStyle();
    CGStyle(std::string orderNumber, std::string styleName, std::string customerName,
            std::string description, std::string picturePath, int version, int unitsPerMM);
    ~CGStyle();
    CGStyle(const CGStyle&) = delete;
    CGStyle& operator=(const CGStyle&) = delete;

    // Elements that are being deleted with the style ask this before they
    // call back into it.
    int IsBeingDestroyed() const { return m_beingDestroyed; }

    int GetVersion() const { return m_version; }
    void SetVersion(int v) { m_version = v; }
    int GetUnitsPerMM() const { return m_unitsPerMM; }
    // Stores the value without rescaling anything.
    void SetUnitsPerMM(int units) { m_unitsPerMM = units; }
    // Rescales every stored length to the new resolution.
    void ChangeUnitsPerMM(int newUnits);

    void SetOrderNumber(const std::string& s) { m_orderNumber = s; }
    std::string GetOrderNumber() const { return m_orderNumber; }
    void SetStyleName(const std::string& s) { m_styleName = s; }
    std::string GetStyleName() const { return m_styleName; }
    void SetCustomerName(const std::string& s) { m_customerName = s; }
    std::string GetCustomerName() const { return m_customerName; }
    void SetDescription(const std::string& s) { m_description = s; }
    std::string GetDescription() const { return m_description; }
    void SetPicturePath(const std::string& s) { m_picturePath = s; }
    std::string GetPicturePath() const { return m_picturePath; }
    // The two style-database keys; the first in the low half.
    void SetDatabaseIds(std::uint64_t ids);
    std::uint64_t GetDatabaseIds() const;

    int NewPatternId() { return ++m_patternIdCounter; }
    int GetPatternIdCounter() const { return m_patternIdCounter; }
    void SetPatternIdCounter(int n) { m_patternIdCounter = n; }

    // Materials (name and display colour).
    void SetNamedValues(const CNamedColorList& list) { m_materials = list; }
    void GetNamedValues(CNamedColorList& list) const { list = m_materials; }
    // Appends unless the name exists; an existing entry keeps its colour.
    void AddNamedValue(const std::string& name, COLORREF colour);
    // White (0xFFFFFF) for a name that is not in the list.
    COLORREF GetNamedValue(const std::string& name) const;

    void SetAccessories(const CAccessoryList& list) { m_accessories = list; }
    void GetAccessories(CAccessoryList& list) const { list = m_accessories; }
    void SetPreview(COLORREF background, const CPolylineRecList& list);
    void GetPreview(COLORREF& background, CPolylineRecList& list) const;

    // Seam-allowance text font, given with lfHeight and lfWidth in 1/10000 mm.
    void SetOptions(const LOGFONT& font);
    // The stored font, in internal units.
    void GetOptions(LOGFONT& font) const { font = m_seamFont; }
    void SetMTMParameters(const LOGFONT& font);
    void GetMTMParameters(LOGFONT& font) const { font = m_mtmFont; }

    // View transform. Changing it marks every cached screen polyline stale.
    void SetModified(int size);
    void SetViewTransform(double scale, CPoint origin);
    void SetViewOrigin(CPoint origin);
    void SetViewScale(double scale);
    void GetViewTransform(double& scale, CPoint& origin) const { scale = m_viewScale; origin = m_viewOrigin; }
    CPoint GetViewOrigin() const { return m_viewOrigin; }
    double GetViewScale() const { return m_viewScale; }
    void SetRulerOrigin(CPoint p) { m_rulerOrigin = p; }
    CPoint GetRulerOrigin() const { return m_rulerOrigin; }
    // Slots 0 to 4; other slots are ignored (Get returns 0).
    void StoreViewMemory(int slot, double scale, CPoint origin, CPoint rulerOrigin);
    int GetViewMemory(int slot, double& scale, CPoint& origin, CPoint& rulerOrigin) const;
    CPoint ViewToModel(CPoint p) const;
    CPoint ViewToModelPtD(double x, double y) const;
    CPoint ModelToView(CPoint p) const;
    void ModelToViewPtD(CPoint p, double& x, double& y) const;

    // ---- Sizes and size groups ----
    int GetSizeCount() const { return static_cast<int>(m_sizes.size()); }
    // Null for an index outside the list.
    CGSizeItem* GetSize(int i) const;
    int GetBaseSize() const { return m_baseSize; }
    void SetBaseSize(int i);
    void InsertSize(int index, const std::string& name, COLORREF colour, int shown,
                    const std::string& groupName, int groupBase);
    void DeleteSize(int i);
    int GetSizeGroupCount() const;
    int GetGroupSizeCount(int n) const;
    int GetGroupFirstSize(int n) const;
    int GetGroupBaseSize(int n) const;
    int GetBaseSizeGroup() const;

    // ---- Length records ----
    void AddMeasureRecord(std::unique_ptr<CGLengthRecord> record);
    void DeleteMeasureRecord(CGLengthRecord* record);
    std::unique_ptr<CGLengthRecord> RemoveMeasureRecordAt(int index);
    int FindMeasureRecordIndex(const CGLengthRecord* record) const;
    CGLengthRecord* GetMeasureRecordAt(int i) const;
    CGLengthRecord* FindMeasureRecord(const std::string& name, int& index) const;
    int IsElementMeasured(const CGDPPrimitive* element) const;
    void InvalidateMeasureRecords();
    void ShowMeasureRecords(int shown);
    CRect GetMeasureRecordsBoundRect() const;
    int FindMeasureRecordHit(CPoint p, CGLengthRecord*& record) const;
    int FindNearestMeasureRecord(CPoint p, double tolerance, CGLengthRecord*& record, double& distance) const;
    int GetMeasureRecordCount() const { return static_cast<int>(m_lengthRecords.size()); }

    // ---- Size-table rows ----
    CGSizeTableRow* AddSizeTableRow(const std::string& name);
    void AddSizeTableRowObject(std::unique_ptr<CGSizeTableRow> row);
    CGSizeTableRow* AddSizeTableRowFirst(const std::string& name);
    CGSizeTableRow* InsertSizeTableRowBefore(const std::string& existingName, const std::string& name);
    CGSizeTableRow* InsertSizeTableRowAfter(const std::string& existingName, const std::string& name);
    CGSizeTableRow* InsertSizeTableRowAt(int index, const std::string& name);
    void DeleteSizeTableRow(const std::string& name);
    std::unique_ptr<CGSizeTableRow> RemoveSizeTableRowAt(int index);
    CGSizeTableRow* FindSizeTableRow(const std::string& name, int& index) const;
    int GetSizeTableRowIndex(const std::string& name) const;
    int FindSizeTableRowIndex(const CGSizeTableRow* row) const;
    CGSizeTableRow* GetSizeTableRowAt(int i) const;
    int SetSizeTableValue(const std::string& name, int size, int value);
    int GetSizeTableValue(const std::string& name, int size, int& value) const;
    void MoveSizeTableRow(int to, int from);
    int GetSizeTableRowCount() const { return static_cast<int>(m_sizeTableRows.size()); }

    // ---- Structure elements ----
    void AddDesignElement(std::unique_ptr<CGDPPrimitive> element);
    void AddDesignElementFirst(std::unique_ptr<CGDPPrimitive> element);
    void RemoveDesignElement(CGDPPrimitive* element);
    void RemoveDesignElementExcept(CGDPPrimitive* exclude, CGDPPrimitive* element);
    void DeleteDesignElements(std::vector<CGDPPrimitive*>& candidates);
    std::unique_ptr<CGDPPrimitive> RemoveDesignElementAt(int index);
    void NumberDesignElements();
    void ClearDesignElementNumbers() { m_numbered = 0; }
    int IsNumbered() const { return m_numbered; }
    int GetDesignElementIndex(const CGDPPrimitive* element) const;
    CGDPPrimitive* GetDesignElementAt(int i) const;
    // List index, -1 when absent.
    int FindDesignElement(const CGDPPrimitive* element) const;
    int IsDesignElementUsed(const CGDPPrimitive* element) const;
    int IsDesignElementUsedByOthers(const CGDPPrimitive* exclude, const CGDPPrimitive* element) const;
    void OnDesignElementChanged(CGDPPrimitive* element);
    void OnDesignElementsChanged(const std::vector<CGDPPrimitive*>& elements);
    void CollectDependents(CGDPPrimitive* element, std::vector<CGDPPrimitive*>& elements,
                           std::vector<CGLengthRecord*>& records);
    void RebuildElementLinks();
    void ReplaceElementReferences(CGDPPrimitive* a, CGDPPrimitive* b);
    void ReplaceReferencesOfUsers(CGDPPrimitive* element, CGDPPrimitive* a, CGDPPrimitive* b);
    void GetElementUsers(const CGDPPrimitive* element, std::vector<CGDPPrimitive*>& list) const;
    void GetElementMeasureRecords(const CGDPPrimitive* element, std::vector<CGLengthRecord*>& list) const;
    void GetDesignElements(std::vector<CGDPPrimitive*>& list) const;
    CRect GetDesignBoundRect(int size) const;
    int GetDesignElementCount() const { return static_cast<int>(m_designElements.size()); }
    // While a stream is read: stored indices map to elements through this array.
    void SetElementIndexArray(std::vector<CGDPPrimitive*> array);
    void ClearElementIndexArray();

    // ---- Patterns ----
    CGPattern* AddPattern(std::unique_ptr<CGPattern> pattern);
    CGPattern* AddPatternFirst(std::unique_ptr<CGPattern> pattern);
    CGPattern* InsertPatternAt(int i, std::unique_ptr<CGPattern> pattern);
    CGPattern* InsertPatternAfter(int i, std::unique_ptr<CGPattern> pattern);
    // Puts the pattern at index i and hands back the one that was there.
    std::unique_ptr<CGPattern> SetPatternAtPosition(int i, std::unique_ptr<CGPattern> pattern);
    std::unique_ptr<CGPattern> RemovePatternAt(int i);
    int DeletePattern(CGPattern* pattern);
    void DeletePatternAt(int i);
    void DeleteAllPatterns();
    CGPattern* GetPatternAt(int i) const;
    int GetPatternIndex(const CGPattern* pattern) const;
    int GetPatternCount() const { return static_cast<int>(m_patterns.size()); }
    int GetOriginalPatternCount() const;
    CGPattern* GetOriginalPatternAt(int n) const;
    int GetPieceNumber(const CGPattern* pattern) const;
    void MovePattern(int a, int b);
    void MovePieceNumber(int a, int b);
    int GetWorkAreaPatternCount() const;
    // The work-area patterns that are not shadow copies, in list order.
    std::vector<CGPattern*> GetWorkAreaPatterns() const;

    // ---- Picking ----
    int FindDesignElementAt(CPoint p, double tolerance, int typeMask, CGDPPrimitive*& element,
                            CPoint& hitPoint, double& distance);
    int FindCurveCrossingAt(CPoint p, double tolerance, CGDPPrimitive*& curveA, CGDPPrimitive*& curveB,
                            CPoint& crossing, double& distance);
    int FindCurveCrossingOn(CGDPPrimitive* curve, CPoint p, double tolerance, CGDPPrimitive*& other,
                            CPoint& crossing, double& distance);
    int FindNearestElementPoint(CPoint p, double tolerance, CGDPPrimitive*& element, int& part, double& distance);
    int FindPatternCurveAt(CPoint viewPoint, double tolerance, CGPCtrlPoint*& part, CGPattern*& pattern,
                           CGPPrimitive*& element, double& distance);
    // The curve's part between the crossings with other visible curves on
    // either side of the picked point, with the lengths from those crossings.
    int GetCurveSectionAt(CGDPPrimitive* curve, CPoint p, double tolerance, CPoint& picked, CPointList& section,
                          double& lengthBefore, double& lengthAfter);

    // ---- Whole layers ----
    void DrawDesign(CDrawContext* dc, double scale, CPoint origin);
    void PlotDesign(CPlotDC* plot, double scale, CPoint origin);
    void DrawWorkAreaPatterns(CDrawContext* dc, double scale, CPoint origin);
    // Every shown size of every work-area piece, then the shown measure
    // records (PlotMeasureRecords).
    void PlotWorkAreaPatterns(CPlotDC* plot, double scale, CPoint origin);
    void PlotMeasureRecords(CPlotDC* plot, double scale, CPoint origin);

    // ---- Design document stream (style_stream.cpp) ----
    // Writes the whole style; a nonzero export flag appends the patterns'
    // export records for marker making. Always 1; archive errors throw.
    int Write(CArchive& ar, int exportFlag);
    // 1 on success; 0 with code set to an error of kvt::ReadError. A failed
    // read leaves this style as it was.
    int Read(CArchive& ar, int& code);
    // Read for a style made just for this read, which nobody else sees yet:
    // there is nothing to keep, so the stream is read once, without the
    // trial read. On failure the caller throws the style away.
    int ReadNew(CArchive& ar, int& code);
    // The identity, sizes, materials and pattern names for the file search.
    int ReadSummary(CArchive& ar, int& code);
    void ResolveReferences();
    void RepairAfterRead();

    // ---- Copying (style_copy.cpp); the target is a freshly built style ----
    void CopyFrom(CGStyle& source);
    // Copies the listed patterns (completed in place with missing twin
    // partners) with the style data they need.
    void CopySelection(CGStyle& source, std::vector<CGPattern*>& patterns);
    // A copy of one of this style's patterns, appended with a new number.
    CGPattern* DuplicatePattern(CGPattern& source);

private:
    // Stream helpers (style_stream.cpp).
    struct ReadOutcome;
    int ReadInto(CArchive& ar, int& code, bool summary, ReadOutcome& outcome);
    int ReadHead(CArchive& ar, int& code, bool summary);
    void ReadSizes(CArchive& ar, int count);
    void ReadStyleLists(CArchive& ar, bool summary);
    int ReadDesignList(CArchive& ar, bool summary);
    int ReadPatternList(CArchive& ar, bool summary);
    void ReadViewState(CArchive& ar, ReadOutcome& outcome);
    void ResolveAfterPatterns();
    void WriteHead(CArchive& ar);
    void WriteDesignList(CArchive& ar);
    void WriteViewState(CArchive& ar);
    void WriteExportBlock(CArchive& ar, int exportFlag);
    void CopySizesAndIdentity(const CGStyle& source);
    void Init(int unitsPerMM);
    bool IsDeletableCandidate(CGDPPrimitive* e, const std::vector<CGDPPrimitive*>& candidates) const;
    void DeleteListedElement(CGDPPrimitive* e);
    int DesignIndexOf(const CGDPPrimitive* e) const;
    int SizeGroupOf(int size) const;

    struct ViewMemory {
        int stored = 0;
        double scale = 1.0;
        CPoint origin;
        CPoint rulerOrigin;
    };

    int m_version = kStyleVersion;
    int m_unitsPerMM = kDefaultUnitsPerMM;
    std::string m_orderNumber, m_styleName, m_customerName, m_description, m_picturePath;
    std::int32_t m_databaseIds[2] = {-1, -1};
    int m_patternIdCounter = 0;
    CNamedColorList m_materials;
    CAccessoryList m_accessories;
    std::vector<std::unique_ptr<CGSizeItem>> m_sizes;
    int m_baseSize = 0;
    std::vector<std::unique_ptr<CGSizeTableRow>> m_sizeTableRows;
    std::vector<std::unique_ptr<CGLengthRecord>> m_lengthRecords;
    LOGFONT m_seamFont;
    LOGFONT m_mtmFont;
    std::vector<std::unique_ptr<CGDPPrimitive>> m_designElements;
    std::vector<std::unique_ptr<CGPattern>> m_patterns;
    int m_numbered = 0;
    double m_viewScale = 1.0;
    CPoint m_viewOrigin;
    CPoint m_rulerOrigin;
    ViewMemory m_viewMemory[kViewMemorySlots];
    std::vector<CGDPPrimitive*> m_elementIndex;
    int m_elementIndexValid = 0;
    COLORREF m_previewBackground = 0xFFFFFF;
    CPolylineRecList m_preview;
    int m_beingDestroyed = 0;
};
