// The spreadsheet grid without its window: rows of lines of cells, the
// layout in the normal and the transposed orientation, scrolling by whole
// columns and lines, the programming interface every table of the program
// drives, the structural edits, keyboard moves, block selection with its
// clipboard table and the fraction menus' texts.
//
// A cell is addressed as (row, column, line), all from 0: row 0 is the header
// row, columns 0 and 1 the row and line labels. Operations refuse a bad index
// by returning 0 (setters and tests), -1 (index and width getters), null (row
// access) or the text "Error" (GetCellText), and change nothing.
//
// The window (CGridCtrl) derives from this class and overrides the user
// interface hooks: the editors, notifications to its parent, message boxes,
// the colour dialog, repainting and the scroll bars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/grid_model/grid_row.h"

// Notifications to the grid's parent, and the grid's own messages.
inline constexpr int kGridWmUser = 0x0400;
inline constexpr int kGridMsgCellChanged = kGridWmUser + 2;   // the user changed a cell's text
inline constexpr int kGridMsgCellClicked = kGridWmUser + 3;   // a click made a cell current
inline constexpr int kGridMsgEditChanging = kGridWmUser + 4;  // an editor's text is changing
inline constexpr int kGridMsgEditCommit = kGridWmUser + 5;    // an editor reports its text
inline constexpr int kGridMsgCheckToggled = kGridWmUser + 7;  // a row or line mark box was toggled
inline constexpr int kGridMsgLineColor = kGridWmUser + 8;     // a line colour was chosen
inline constexpr int kGridMsgEditKillFocus = kGridWmUser + 9; // the text editor lost the focus
inline constexpr int kGridMsgRowFolding = kGridWmUser + 10;   // a row is about to fold or unfold
inline constexpr int kGridMsgRowFolded = kGridWmUser + 11;    // a row folded or unfolded
inline constexpr int kGridMsgCellFilled = kGridWmUser + 12;   // a cell of the block was filled

// Edit types of columns, header cells and cells.
inline constexpr int kGridEditLabelCombo0 = 0;
inline constexpr int kGridEditLabelCombo1 = 1;
inline constexpr int kGridEditListCombo = 2;
inline constexpr int kGridEditRefused = 3;
inline constexpr int kGridEditText = 4;
inline constexpr int kGridEditNone = 5;

// The three in-place editors.
enum class GridEditor { None, Text, LabelCombo, ListCombo };

// Layout modes 100 to 107 and mark modes 108 to 115 of SetLayout.
inline constexpr int kGridLayoutFirst = 100;
inline constexpr int kGridMarkFirst = 108;

// String-table ids of the structural commands' refusals.
inline constexpr int kGridMsgFirstString = 23000;
const char* GridCommandMessage(int stringId);

inline constexpr const char* kGridErrorText = "Error";

class CGridModel {
public:
    CGridModel();
    virtual ~CGridModel();
    CGridModel(const CGridModel&) = delete;
    CGridModel& operator=(const CGridModel&) = delete;

    // --- Rows and layout -----------------------------------------------------
    int DeleteAllRows();
    int BuildRows();
    int GetRowCount() const { return m_nRowCount; }
    CGridRow* GetRow(int row) const;
    int GetLineCount(int row) const;
    int GetColumnCount() const;
    int GetTotalLineCount() const;
    int RecalcLayout();
    int UpdateLayout() { RecalcLayout(); return 1; }

    int SetLayout(int rows, int columns, int linesPerRow, int columnEditType, int layoutMode, int markMode,
                  int markedRow, int markedLine, COLORREF lineColor, const LOGFONT* font);

    // Internal steps of SetLayout, BuildRows and the structural edits.
    std::unique_ptr<CGridRow> CreateRow(CPoint origin, int columns, int lines);
    int InitLineCounts(int lines);
    int SetRowLineCount(int row, int lines);
    int GetRowLineCount(int row) const;
    int InitColumnTypes(int type);
    int SetColumnType(int column, int type);
    int GetColumnType(int column) const;
    int SetColumnEditType(int column, int type);
    int InitHeaderTypes(int type);
    int InitMarkedLines(int line);
    int GetRowMarkedLine(int row) const;
    int SetRowMarkedLine(int row, int line);
    int InitMarkedRow(int row);
    int InitLineData(COLORREF value);
    int SetRowCount(int count) { m_nRowCount = count; return 1; }

    // --- Options -------------------------------------------------------------
    CGridModel& SetAutoAddColumn(int v) { m_bAutoAddColumn = v; return *this; }
    CGridModel& SetAutoAddRow(int v) { m_bAutoAddRow = v; return *this; }
    CGridModel& SetAutoAddLine(int v) { m_bAutoAddLine = v; return *this; }
    CGridModel& EnableLineCheck(int v) { m_bLineCheck = v; return *this; }
    CGridModel& SetPickLineColor(int v) { m_bPickLineColor = v; return *this; }
    int GetAutoAddColumn() const { return m_bAutoAddColumn; }
    int GetAutoAddRow() const { return m_bAutoAddRow; }
    int GetAutoAddLine() const { return m_bAutoAddLine; }
    int IsLineCheckEnabled() const { return m_bLineCheck; }
    int GetPickLineColor() const { return m_bPickLineColor; }
    int EnableCopyPaste(int v) { m_bCopyPaste = v; m_bShowDragPath = !v; return v; }
    int IsCopyPasteEnabled() const { return m_bCopyPaste; }
    int SetFillMarkedRowLine(int v) { m_bFillMarkedRowLine = v; return v; }
    int GetFillMarkedRowLine(int* out) const { if (out) *out = m_bFillMarkedRowLine; return m_bFillMarkedRowLine; }
    int SetFillMarkedLines(int v) { m_bFillMarkedLines = v; return v; }
    int GetFillMarkedLines(int* out) const { if (out) *out = m_bFillMarkedLines; return m_bFillMarkedLines; }
    int SetBlockOneColumn(int v) { m_bBlockOneColumn = v; return v; }
    int SetAutoAddAnyColumn(int v) { m_bAutoAddAnyColumn = v; return v; }
    int SetCheckNumber(int v) { m_bCheckNumber = v; return v; }
    int GetCheckNumber() const { return m_bCheckNumber; }
    int EnableRowFolding(int v) { m_bExpandRows = v; return 1; }
    int IsRowFoldingEnabled() const { return m_bExpandRows ? 1 : 0; }
    void ShowRowMarks(int v) { m_bRowMarks = v; RecalcLayout(); }
    void ShowLineColors(int v) { m_bLineColors = v; RecalcLayout(); }
    void ShowHeader(int v) { m_bShowHeader = v; RecalcLayout(); }
    int GetShowRowMarks() const { return m_bRowMarks; }
    int GetShowLineColors() const { return m_bLineColors; }
    int GetShowHeader() const { return m_bShowHeader; }
    int IsTransposed() const { return m_bTransposed; }
    CGridModel& SetTransposed(int v) { m_bTransposed = v; return *this; }
    int SetHeadSelectsColumn(int v) { m_bHeadSelectsColumn = v; return v; }
    int GetHeadSelectsColumn(int* out = nullptr) const { if (out) *out = m_bHeadSelectsColumn; return m_bHeadSelectsColumn; }
    int IsResizing() const { return m_bResizing; }
    void SetMultiRow(int v) { m_bMultiRow = v; }
    int IsMultiRow() const { return m_bMultiRow; }
    void SetControlId(int id) { m_nId = id; }
    int GetControlId() const { return m_nId; }

    // --- Cells ---------------------------------------------------------------
    int GetCurrentCell(int* row, int* column, int* line) const;
    int IsValidCell(int row, int column, int line) const;
    std::string GetCellText(int row, int column, int line) const;
    int SetCellText(int row, int column, int line, const std::string& text);
    int SetCellColors(int row, int column, int line, COLORREF textColor, COLORREF backColor);
    int SetLineColors(int row, int line, COLORREF textColor, COLORREF backColor);
    int SetColumnColors(int row, int column, COLORREF textColor, COLORREF backColor);
    int SetAllTextColors(COLORREF color);
    int IsLineEmpty(int row, int line) const;
    int IsColumnEmpty(int row, int column) const;
    int IsRowEmpty(int row) const;
    int SetLabelCellsRaised();

    // --- Lines, checks, marks and colours --------------------------------------
    void SetMarkedRow(int row) { m_nMarkedRow = row; Invalidate(); }
    int GetMarkedRow() const { return m_nMarkedRow; }
    int SetMarkedLine(int row, int line);
    int GetMarkedLine(int row) const;
    long long GetLineData(int row, int line) const;
    int SetLineData(int row, int line, COLORREF color);
    int SetLineCheck(int row, int line, int value);
    int GetCheckValue(int row, int line) const;
    int ToggleLineCheck(int row, int line);
    int SetLineCheckIfEnabled(int row, int line, int value);
    int GetLineCheck(int row, int line, int* value) const;
    int SetLineEditType(int row, int line, int type);
    int SetRowState(int row, int value);
    int SetRowRadioBoxes(int row, int value);
    int GetRowState(int row, int* out) const;
    int GetRowRadioBoxes(int row, int* out) const;
    void PrepareRow(CGridRow* row, int frameWidth, COLORREF frameColor);

    // --- Columns, widths and edit types ----------------------------------------
    int SetColumnWidth(int column, int width);
    int SetRowWidth(int row, int width);
    int GetColumnWidth(int column, int* width) const;
    int GetRowWidth(int row, int* width) const;
    int GetLineWidth(int row, int line) const;
    int GetColumnEditType(int column) const;
    int SetColumnEditTypeEx(int column, int type);
    int SetHeaderEditType(int column, int type);
    int SetHeaderEditTypeEx(int column, int type);
    int GetHeaderEditType(int column) const;
    int AppendColumn();

    // --- Geometry and hit tests --------------------------------------------------
    int GetGlobalLine(int row, int line) const;
    int GetRowLineOfGlobal(int globalLine, int* row, int* line) const;
    int HitTest(int flags, int x, int y, int* row, int* column, int* line) const;
    int HitTestCell(int x, int y, int* row, int* column, int* line) const;
    static int IsNearVerticalEdge(int x, int y, int left, int top, int right, int bottom, int tolerance);
    int HitRowCheckBox(int x, int y) const;
    int HitLineColorBox(int x, int y) const;
    int HitFoldBox(int x, int y) const;
    CRect GetDrawRect() const;
    CRect GetDataRect() const;
    int GetTotalHeight() const;
    int GetTotalWidth() const;
    int IsEditing() const { return m_openEditor != GridEditor::None; }
    CPoint GetEditorClickPoint() const { return m_ptEditorClick; }

    // --- Folding ---------------------------------------------------------------
    int FoldRow(int row);
    int UnfoldRow(int row);
    int OnFoldBoxClick(const CRect& foldBox, int row, int lineCount, int x, int y);
    virtual int OnRowFolding(int row, int foldState, int lineCount, int markedLine);
    virtual int OnRowFolded(int row, int foldState, int lineCount, int markedLine);

    // --- Structural edits and commands -------------------------------------------
    int InsertColumnAfter(int column);
    int InsertColumnBefore(int column);
    int DeleteColumn(int column);
    int InsertLine(int row, int line);
    int InsertLineBefore(int row, int line);
    int DeleteLine(int row, int line);
    int InsertRowAfter(int row);
    int InsertRowBefore(int row);
    int DeleteRow(int row);
    int CmdAppendRow();
    int CmdInsertRow();
    int CmdDeleteRow();
    int CmdMarkRow();
    int CmdMarkLine();
    int CmdAppendLine();
    int CmdAppendColumn();
    int CmdDeleteLine();
    int CmdDeleteColumn();
    int CmdInsertLine();
    int CmdInsertColumn();

    // --- Keyboard navigation and cell editing -------------------------------------
    int EditCell(int row, int column, int line);
    virtual int MoveDown();
    virtual int MoveUp();
    virtual int MoveRight();
    virtual int MoveLeft();
    virtual int OnTabKey() { return 0; }
    int StepNextLine();
    int StepPrevLine();
    int StepNextColumn();
    int StepPrevColumn();
    int AdjustBeforeMove(int direction);
    int AdjustAfterMove();
    virtual void FillBlock(const std::string& text);
    virtual int OnCellFilled(int wParam, int lParam) { (void)wParam; (void)lParam; return 0; }
    // A character typed on the grid itself (no editor has the focus).
    void OnTypedChar(char ch);
    void OnBackspaceKey();
    void OnDeleteKey();
    static int IsNumberText(const std::string& text);
    int OnEditKillFocus();
    // An editor reports its text (the editor's WM_USER+5).
    int OnEditCommit(GridEditor editor, const std::string& text);

    // --- Drag path, block selection and clipboard ----------------------------------
    void BeginDrag() { m_listDrag.clear(); m_bDragging = 1; }
    void SetDragging(int v) { m_bDragging = v; }
    int IsDragging() const { return m_bDragging; }
    void UpdateDragPath(int x, int y);
    void CollectDragCells(int x, int y, std::vector<CCellRef>& list);
    void BuildPath(const CCellRef& anchor, const CCellRef& target, std::vector<CCellRef>& list) const;
    void SetBlockCorners(const CCellRef& anchor, const CCellRef& target);
    void GetDragCells(std::vector<CCellRef>& list) const { list = m_listDrag; }
    int GetBlock(std::vector<CCellRef>& list) const;
    int SetBlock(const std::vector<CCellRef>& list);
    void ClearBlock();
    virtual int CopyCells();
    virtual int PasteCells();
    const std::vector<std::vector<std::string>>& GetClipboard() const { return m_arrClip; }
    // The clipboard as tab-separated lines (one line per global line) and back.
    std::string ClipboardAsText() const;
    // Reads at most the block's size from the text; false for no table.
    bool SetClipboardFromText(const std::string& text);
    std::string GetCellTextAt(int column, int globalLine) const;
    int SetCellTextAt(int column, int globalLine, const std::string& text);

    // --- Fraction and decimal menus --------------------------------------------
    // The popup of menu 904 for a display unit and precision: 0 sixteenths,
    // 1 decimals, 2 eighths, 3 thirty-seconds.
    static int ChooseValuePopup(int displayUnit, int displayPrecision);
    // The command ids of a popup in menu order (0 for a separator).
    static std::vector<int> PopupCommands(int popup);
    static std::string MenuItemLabel(int commandId);
    // The text a value item inserts; empty for copy, paste and unknown ids.
    static std::string MenuItemValue(int commandId);
    // Runs a command of the value popups over the current cell.
    int OnValueMenuCommand(int commandId, const std::string& editorText);
    void OnMenuSelect(int itemId) { if (itemId) m_nMenuItem = itemId; }
    static std::string& SharedValueText();

    // --- Mouse -------------------------------------------------------------------
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y, bool leftDown);
    void OnLButtonUp(int x, int y);
    void ResizeColumn(int oldX, int newX);
    void ResizeLine(int oldX, int newX);
    // The trailing empty column, line and row kept by clicks (auto-add options).
    int IsLastColumnEmpty() const;
    int TrimEmptyColumns();
    int AutoAddColumnOnClick();
    int IsLastLineEmpty(int row) const;
    int TrimEmptyLines();
    int AutoAddLineOnClick();
    int IsLastRowEmpty() const;
    int TrimEmptyRows();
    int AutoAddRowOnClick();
    // Whether the point is over a column border (the sizing cursor).
    bool IsOverColumnBorder(int x, int y) const;

    // --- Scrolling -----------------------------------------------------------------
    int GetFirstColumn() const { return m_nFirstCol; }
    int GetFirstLine() const { return m_nFirstLine; }
    // Scroll codes of the two bars.
    enum ScrollCode { LineBack, LineForward, PageBack, PageForward, ThumbTrack, ToStart, ToEnd, EndScroll };
    void ScrollColumns(ScrollCode code, int pos = 0);
    void ScrollLines(ScrollCode code, int pos = 0);
    int GetColumnBarMax() const { return m_nColBarMax; }
    int GetLineBarMax() const { return m_nLineBarMax; }
    void SetClientSize(int width, int height) { m_sizeClient = {width, height}; }
    CSize GetClientSize() const { return m_sizeClient; }

    // --- Excel exchange data ---------------------------------------------------------
    // The table the export writes: the column names "1".."N" first, then the rows.
    std::vector<std::vector<std::string>> BuildExportTable() const;
    std::vector<std::vector<std::string>> m_arrExcel;

    // --- State for the window and the tests -------------------------------------
    GridEditor GetOpenEditor() const { return m_openEditor; }
    CRect GetEditorRect() const { return m_rcEditor; }
    std::string GetEditorText() const { return m_strEditor; }
    void GetEditCell(int* row, int* column, int* line) const {
        *row = m_nEditRow; *column = m_nEditCol; *line = m_nEditLine;
    }
    int GetDrawMode() const;
    int IsCurrentLabelCell() const;
    const std::vector<CCellRef>& BlockCorners() const { return m_listBlock; }
    const std::vector<CCellRef>& DragPath() const { return m_listDrag; }
    int ShowsDragPath() const { return m_bShowDragPath; }
    // The block frame's rectangle; bounds gets which edges are drawn (left,
    // top, right, bottom): an edge scrolled out of view is not.
    CRect GetBlockRect(int bounds[4] = nullptr) const;
    // Pixel distance between two cells along the screen's x or y axis, -1
    // for the same cell; forward tells whether the target comes later.
    int GetPathDistanceX(const CCellRef& anchor, const CCellRef& target, int* forward) const;
    int GetPathDistanceY(const CCellRef& anchor, const CCellRef& target, int* forward) const;

protected:
    // User-interface hooks. The base keeps the editor state so that the
    // grid works, and is tested, without a window.
    virtual void Invalidate() {}
    virtual void Notify(int message, long long wParam, long long lParam) { (void)message; (void)wParam; (void)lParam; }
    virtual void ShowMessage(int stringId) { (void)stringId; }
    virtual bool PickColor(COLORREF initial, COLORREF* chosen) { (void)initial; (void)chosen; return false; }
    virtual void ScrollBarsChanged() {}
    virtual void ShowEditor(GridEditor editor, const CRect& rect, const std::string& text);
    virtual void HideEditors();

    void ResetState();
    void OpenEditorForCell(int row, int column, int line, bool reopenOnly);
    bool IsDataCell(int row, int column, int line) const;
    bool IsProtectedCell(int row, int line) const;
    void UpdateScrollRanges(int visibleColumnExtent, int visibleLineExtent);
    int TotalColumnExtent() const;
    int TotalLineExtent() const;
    int FindRowAt(int x, int y) const;
    int TrimLinesOf(int row, int keepAfter);
    int PathDistance(const CCellRef& anchor, const CCellRef& target, int* forward, bool alongX) const;

    int m_nId = 201;
    int m_nRowCount = 0;
    int m_nFirstCol = 2;
    int m_nFirstLine = 1;
    int m_nEditRow = -1, m_nEditCol = -1, m_nEditLine = -1;
    int m_nCurRow = -1, m_nCurCol = -1, m_nCurLine = -1;
    int m_bResizing = 0;
    CPoint m_ptResizeStart{-1, -1};
    CSize m_sizeResize{-1, -1};
    int m_nResizeRow = -1;
    std::vector<std::unique_ptr<CGridRow>> m_arrRows;
    int m_bAutoAddColumn = 0;
    int m_bAutoAddRow = 0;
    int m_bAutoAddLine = 0;
    int m_bLineCheck = 0;
    int m_bPickLineColor = 1;
    int m_bMultiRow = 1;
    int m_bTransposed = 1;
    int m_nMarkedRow = -1;
    int m_bRowMarks = 1;
    int m_bLineColors = 1;
    int m_bShowHeader = 1;
    int m_nDefColWidth = kGridCellWidth;
    int m_bDragging = 0;
    std::vector<CCellRef> m_listDrag;
    CPoint m_ptEditorClick;
    int m_nColCount = 0;
    std::vector<int> m_arrLineCount;
    std::vector<int> m_arrColType;
    std::vector<int> m_arrMarkedLine;
    std::vector<std::vector<COLORREF>> m_arrLineData;
    std::vector<int> m_arrHeadType;
    int m_bCheckNumber = 0;
    int m_bExpandRows = 0;
    int m_bWheelHorz = 0;
    int m_bCopyPaste = 0;
    int m_bFillMarkedRowLine = 0;
    int m_bFillMarkedLines = 0;
    int m_bShowDragPath = 1;
    std::vector<CCellRef> m_listBlock;
    std::string m_strTyped;
    int m_bAutoAddAnyColumn = 1;
    LOGFONT m_lfCell;
    int m_bOwnFont = 0;
    int m_bHeadSelectsColumn = 1;
    int m_bBlockOneColumn = 0;
    std::vector<std::vector<std::string>> m_arrClip;
    int m_nMenuItem = 0;

    GridEditor m_openEditor = GridEditor::None;
    CRect m_rcEditor;
    std::string m_strEditor;
    CSize m_sizeClient{200, 160};
    int m_nColBarMax = 0;
    int m_nLineBarMax = 0;
};
