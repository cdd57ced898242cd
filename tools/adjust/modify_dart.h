// The adjust tool's sub-tool for darts: a right click on a tapered dart (on
// an outline, inside the piece, or fish-eye) opens the tapered-dart dialog
// with the dart's measures per size and its options, a right click on a
// V-dart the V-dart dialog with its width and depth per size; after OK the
// dart's points move per size so that it takes the measures, and the
// options are stored. A dart whose measures are all 0 in a size closes there; closed in
// every size it is removed (a dart on an outline leaves the outline running
// through its former mouth). Each accepted edit is one undo step.
#pragma once

#include "tools/base/krv_tool.h"

class CGPDart;
class CTaperDartRequest;
class CVDartRequest;

class CTModifyDart : public CKRVTool {
public:
    explicit CTModifyDart(IToolHost* host);
    const char* GetClassName() const override { return "CTModifyDart"; }

    void Reset() override;
    int OnLButtonDown(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 0;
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
    int CanUndoStep() const override { return 0; }
    // While its dialog is open the dart shows in the mark colour.
    void Draw(CDrawContext* dc) override;

private:
    // Fills the dialog from the dart; false for a kind this tool does not edit.
    bool ReadDart(CTaperDartRequest& request) const;
    // Moves the points of a dart with two mouth ends (on an outline or
    // inside) per size; true when the dart closed in every size.
    bool ApplyTwoEnded(const CTaperDartRequest& request, int& collapsed);
    // The same for a fish-eye dart.
    bool ApplyFishEye(const CTaperDartRequest& request, int& collapsed);
    void StoreOptions(const CTaperDartRequest& request);
    // The kind follows the mouth width of the base size: a dart inside the
    // piece without one becomes a fish-eye dart, a fish-eye dart given one
    // a dart with two mouth ends (10 mm wide in sizes whose width is 0).
    void ConvertToFishEye(const CTaperDartRequest& request);
    void ConvertToTwoEnded(const CTaperDartRequest& request);
    // The new dart of another kind takes the old one's sizes and place.
    void ReplaceDart(CGPDart* replacement);
    // The dart's lines recomputed; the dart, its outline and piece changed.
    void MarkDartChanged();
    // The V-dart: its dialog, then its leg curve turned and scaled per size
    // so that the dart takes the width and depth (a V-dart keeps the shape
    // of its leg); 1 when the dialog was accepted.
    int EditVDart();
    void ReadVDart(CVDartRequest& request) const;
    // True when the dart closed in every size.
    bool ApplyVDart(const CVDartRequest& request);
    void RemoveDart();

    CGPDart* m_pDart = nullptr;
};
