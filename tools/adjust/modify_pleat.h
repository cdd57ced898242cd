// The adjust tool's sub-tool for pleats: a right click on a pleat opens the
// pleat dialog with its widths at both ends per size; after OK the pleat's
// four edge points move per size. A pleat on a base line only moves its
// edge points; a pleat made on the piece also moves everything on each side
// of it rigidly, so that the piece grows or shrinks by the width change.
// The whole edit is one undo step.
#pragma once

#include <string>
#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/base/tool_dialog.h"

class CGDPoint;
class CGPPleat;

inline constexpr int kPleatDialog = 823;   // "褶"

// The pleat's values as the dialog shows them. The kind cannot change; the
// lengths can only for a pleat without a base line (a base line's lengths
// are shown). Lengths are model units.
class CPleatRequest : public CToolDialogRequest {
public:
    CPleatRequest() : CToolDialogRequest(kPleatDialog) {}
    int unitsPerMM = 10;
    int kind = 0;                  // 0 knife pleat "刀褶", 1 box pleat "工字褶"
    int open = 0;                  // 1 "明褶", 0 "暗褶"
    int fold = 0;                  // knife pleats: "倒向另一侧"
    int notchType = 1;             // "剪口属性": type 1 to 5, command, width, depth
    int notchCommand = 0;
    int notchWidth = 0;
    int notchDepth = 0;
    int slantCount = 0;            // "斜线属性": count (0: none), spacing, start
    int slantSpacing = 0;
    int slantStart = 0;
    int lengthsEditable = 1;
    std::vector<std::string> sizeNames;
    std::vector<int> widthsA;      // per size, the first end
    std::vector<int> widthsB;      // per size, the second end
    std::vector<int> lengths;      // per size
};

class CTModifyPleat : public CKRVTool {
public:
    explicit CTModifyPleat(IToolHost* host);
    const char* GetClassName() const override { return "CTModifyPleat"; }

    void Reset() override;
    int OnShiftDown() override { return 0; }
    int OnCtrlDown() override { return 0; }
    int OnEnterDown() override { return 0; }
    int OnDeleteDown() override { return 0; }
    int OnDigitUp(char /*digit*/) override { return 0; }
    int OnLButtonDown(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 0;
    }
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int CanUndoStep() const override { return 0; }

private:
    bool ApplyWidths(const std::vector<int>& widthsA, const std::vector<int>& widthsB);
    // Lengths, form, fold, notches and slant lines from the dialog.
    void ApplyAttributes(const CPleatRequest& request);
    // All widths zero: the second side moves onto the first, the pleat's
    // second edge points leave the outline and the pleat goes.
    bool RemovePleat();
    void CollectSides(CGDPoint* p1, CGDPoint* p2, CGDPoint* p3, CGDPoint* p4, std::vector<CGDPoint*>& first,
                      std::vector<CGDPoint*>& second) const;

    CGPPleat* m_pPleat = nullptr;
};
