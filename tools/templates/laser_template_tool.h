// The sewing-template tool: marks template lines along piece outlines and
// internal lines (by a box over their segments or by two control points),
// places point marks and the start mark, sets the sewing order and the
// direction of template lines by clicks, edits a template's parameters,
// turns pieces into template boards (or collects small pieces onto a
// board) and draws regular template pieces. Shift switches its three
// functions: 1 template lines, 2 point marks, 3 start mark.
#pragma once

#include <vector>

#include "templates/board/board_geometry.h"
#include "tools/base/krv_tool.h"

class CGDCurve;
class CGDCtrlPoint;
class CGPCurve;
class CGPCtrlPoint;
class CGPLaserTemplate;
class CSewTemplateRequest;
struct CTemplateParams;

inline constexpr int kLaserTemplatePrompt = 40130;
// Cursors of the three functions.
inline constexpr int kTemplateLineCursor = 998;
inline constexpr int kPointMarkCursor = 2792;
inline constexpr int kStartMarkCursor = 2793;

class CTLaserTemplate : public CKRVTool {
public:
    // The function, the tool's own operation states and the pick kinds it uses.
    enum : int { kFunctionLines = 1, kFunctionPointMark = 2, kFunctionStartMark = 3 };
    enum : int { kStateIdle = 0, kStateFirstPoint = 1, kStateBoardDialog = 2 };
    enum : int { kPickPiece = 1, kPickSegment = 1024, kPickCtrlPoint = 2048 };

    explicit CTLaserTemplate(IToolHost* host = nullptr);
    const char* GetClassName() const override { return "CTLaserTemplate"; }

    void Reset() override;
    int OnShiftDown() override;
    int OnShiftUp() override;
    int RefreshTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    int GetFunction() const { return m_nFunction; }
    const std::vector<CPickItem>& GetSelectedSegments() const { return m_selected; }
    const std::vector<CPickItem>& GetCandidateSegments() const { return m_candidates; }
    CGPLaserTemplate* GetLastOrdered() const { return m_pLastOrdered; }
    const std::vector<CPointList>& GetBoardPreviews() const { return m_boardPreviews; }

    // Groups the segments into chains that join end to end on one piece;
    // each item's span kind becomes its direction (1 forward, 0 backward).
    static std::vector<std::vector<CPickItem>> ChainSegments(std::vector<CPickItem> selected);
    // The index in list of an item that selects the same segment, -1 for none.
    static int FindSameSegment(const CPickItem& item, const std::vector<CPickItem>& list);

    // The board dialog's live outline of every board piece.
    void UpdateBoardPreview(const CBoardSpacing& values);
    // A regular template piece at the box's start corner; null for W or H 0.
    CGPattern* CreateRegularTemplate(int w, int h, int r, int a, int b, int c, int d);

private:
    // ---- Hover (what a click acts on) ----
    int HoverTemplate(unsigned flags, CPoint point);
    int HoverTemplateInPattern(CGPattern* pattern, CPoint point);
    int HoverCurve(unsigned flags, CPoint point);
    int HoverCurveInPattern(CGPattern* pattern, CPoint point);
    void CollectBoxCandidates();
    int FindSecondPoint(CPoint point);
    bool MayHover(unsigned flags) const;

    // ---- Template lines, marks, parameters ----
    bool HasTwoPointSelection() const;
    void PresetNewLine(CSewTemplateRequest& request) const;
    static CTemplateParams ParamsFromRequest(const CSewTemplateRequest& request);
    void StoreDefaults(const CSewTemplateRequest& request) const;
    void CreateFromTwoPoints(const CSewTemplateRequest& request);
    void CreateFromSegments(const CSewTemplateRequest& request);
    void PlaceMark(CGPattern* pattern, CPoint at);
    CGPattern* NearestPieceByOutline(CPoint view) const;
    int EditTemplate(CGPLaserTemplate* t);
    int OrderOrDirectionClick(CGPLaserTemplate* t, CPoint view);

    // ---- Boards ----
    void BoardFromPiece(CGPattern* pattern);
    void GenerateTemplateBoards(std::vector<CGPattern*> list);
    void MoveAllToBoard(CGPattern* board, const std::vector<CGPattern*>& list);
    CRect GetPatternRect(CGPattern* pattern) const;

    void ClearTwoPointSelection();
    void FinishBox();

    int m_nFunction = kFunctionLines;
    int m_bShiftLatch = 0;
    CGPCurve* m_pCurve = nullptr;
    CGPCtrlPoint* m_pFirst = nullptr;
    CGPCtrlPoint* m_pSecond = nullptr;
    CGDCurve* m_pDesignCurve = nullptr;
    CGDCtrlPoint* m_pFirstDesign = nullptr;
    CGDCtrlPoint* m_pSecondDesign = nullptr;
    std::vector<CPickItem> m_selected;
    std::vector<CPickItem> m_candidates;
    CGPLaserTemplate* m_pLastOrdered = nullptr;
    int m_bDialogOpen = 0;
    int m_bBox = 0;
    CPoint m_ptBoxStart;
    CPoint m_ptBoxEnd;
    std::vector<CGPattern*> m_boardPatterns;
    std::vector<CRect> m_boardRects;
    std::vector<CPointList> m_boardPreviews;
};
