// The adjust tool's sub-tools for drill holes and button holes. A right
// click on such an element opens its dialog: for a hole on a structure
// point what the hole is (a drill's attributes, a button hole's shape), for
// holes along a line their per-size placement (counts, distances from both
// ends, spacing and grouping; a count of 0 in every size removes the
// element). OK is one undo step; Cancel leaves the style as it was. The
// sub-tool ends with its dialog, and hands the next event back to the
// adjust tool.
#pragma once

#include "tools/base/krv_tool.h"

class CGPButtonHole;
class CGPDrill;
class CGPHoleMark;
class CHoleLayout;
class CHolesOnLineRequest;

// What the two sub-tools share: the pick, the line dialog and the writing
// of the placement.
class CTModifyHoleMark : public CKRVTool {
public:
    void Reset() override;
    int OnShiftDown() override { return 0; }
    int OnShiftUp() override { return 0; }
    int OnCtrlDown() override { return 0; }
    int OnCtrlUp() override { return 0; }
    int OnEnterDown() override { return 0; }
    int OnEnterUp() override { return 0; }
    int OnDeleteDown() override { return 0; }
    int OnDeleteUp() override { return 0; }
    int OnDigitUp(char /*digit*/) override { return 0; }
    int OnLButtonDown(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnLButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnMouseMove(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    void Cancel() override {}
    void EndOperation() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    void Draw(CDrawContext* dc) override;
    int CanUndoStep() const override { return 0; }

    // The element being edited (while its dialog is open) and its size.
    CGPHoleMark* GetElement() const { return m_pElement; }
    int GetSize() const { return m_nSize; }

protected:
    CTModifyHoleMark(IToolHost* host, int elementType, int lineDialogId);
    // The point dialog; true when the element was changed (the undo step is
    // then open).
    virtual bool EditOnPoint() = 0;
    // The kind's own fields of the line dialog, and what OK changes before
    // the placement is written.
    virtual void FillLineRequest(CHolesOnLineRequest& /*request*/) const {}
    virtual void ApplyLineOption(const CHolesOnLineRequest& /*request*/) {}
    // The placement written back with the kind's own attributes.
    virtual void WriteLayout(const CHoleLayout& layout) = 0;

    CGPHoleMark* m_pElement = nullptr;
    int m_nSize = 0;

private:
    bool EditOnLine();

    int m_nElementType;
    int m_nLineDialogId;
};

class CTModifyDrill : public CTModifyHoleMark {
public:
    explicit CTModifyDrill(IToolHost* host);
    const char* GetClassName() const override { return "CTModifyDrill"; }

protected:
    bool EditOnPoint() override;
    void WriteLayout(const CHoleLayout& layout) override;

private:
    CGPDrill* Drill() const;
};

class CTModifyButtonHole : public CTModifyHoleMark {
public:
    explicit CTModifyButtonHole(IToolHost* host);
    const char* GetClassName() const override { return "CTModifyButtonHole"; }

protected:
    bool EditOnPoint() override;
    void FillLineRequest(CHolesOnLineRequest& request) const override;
    void ApplyLineOption(const CHolesOnLineRequest& request) override;
    void WriteLayout(const CHoleLayout& layout) override;

private:
    CGPButtonHole* ButtonHole() const;
};
