// The compasses: from a centre point a straight leg of a given length that
// ends on a line (single compasses), or from two centres two legs of given
// lengths that meet (double compasses). The second click decides which: a
// position on a line makes the single compasses, a point the second centre.
// Of two solutions the one nearer to the cursor is taken.
#pragma once

#include "tools/base/krv_tool.h"

class CTCompasses : public CKRVTool {
public:
    explicit CTCompasses(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTCompasses"; }

    void Reset() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    // Starts with the first centre taken (the smart pen's press on a point):
    // the next click gives the second centre or the line the leg ends on.
    void StartAtCentre(const CPickResult& centre);
    // The legs from the centres, the radii, the target line and the cursor.
    void UpdateFromDialog();
    const CPointList& GetLegs() const { return m_legs; }
    int GetRadius1() const { return m_nRadius1; }
    int GetRadius2() const { return m_nRadius2; }

private:
    void ComputeLegs();
    CPoint CentrePosition(const CPickResult& pick) const;
    CPoint PickPoint() const;
    void TakeTargetLine();
    bool RunSingleDialog();
    bool RunDoubleDialog();
    void AddLengthTip(CPoint at, const char* prefix, int length, bool typed);

    CGPattern* m_pOwnerPattern = nullptr;
    CPickResult m_centre1;
    CPickResult m_centre2;
    CPointList m_legs;
    CPointList m_freeLeg;
    CPointList m_targetLine;
    int m_nRadius1 = 0;
    int m_nRadius2 = 0;
    int m_nPickSize = 0;
    int m_nTypedStage = 0;
    CPoint m_ptMouse;
};
