// What the length comparison tool needs of the comparison window the main
// frame keeps: the comparison it fills, and the table's refresh. The window
// lives above the tools; the tool reaches it through its host.
#pragma once

#include "tools/measure/compare_length_state.h"

class CKRVTool;

class ICompareLengthWindow {
public:
    virtual ~ICompareLengthWindow() = default;
    // The comparison being shown.
    virtual CCompareLengthState& CompareState() = 0;
    // Empties the comparison and shows the empty table of the current style.
    virtual void ResetTable() = 0;
    // Measures the comparison again for the style (the current one for
    // null); a style other than the compared one, or picks that left the
    // style, empty the table instead.
    virtual void Recalculate(CGStyle* style) = 0;
    virtual bool IsWindowShown() const = 0;
    virtual void ShowWindow() = 0;
    // The tool that fills the comparison (its Reset follows the window's
    // Clear and Record buttons).
    virtual void SetCompareTool(CKRVTool* tool) = 0;
};
