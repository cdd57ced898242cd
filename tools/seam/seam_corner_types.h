// Corner codes of seam records as the seam dialogs show them, and the
// transfer between the values stored at a control point and the fields of
// the add-seam and corner dialogs.
//
// The two corner lists of the add-seam dialog hold 19 pictures each; list
// index 2k shows picture k (k = 0..9) and index 2(k - 10) + 1 picture k
// (k = 10..18), so the lists show two rows. The same index stands for one
// code in the start list and another in the end list. Codes 14 to 19 are
// paired: such a code at one end of a segment forces its partner at the
// other end.
#pragma once

#include "model/curves/pattern_curve.h"

inline constexpr int kCornerListCount = 19;

// List index of a code (-1 for a code outside 1..22) and code of an index
// (start list: 1 outside 0..18; end list: -1).
int StartTypeToIndex(int type);
int EndTypeToIndex(int type);
int StartIndexToType(int index);
int EndIndexToType(int index);
// The corner dialog of one point uses the start list.
inline int CornerTypeToIndex(int type) { return StartTypeToIndex(type); }
inline int CornerIndexToType(int index) { return StartIndexToType(index); }
bool IsPairedSeamType(int type);
// Codes whose extension field is the corner's extension (6 to 9, 12, 13).
bool IsExtensionSeamType(int type);
// Codes 20 to 22: two lengths.
bool IsStepSeamType(int type);

// The dialog fields of one end of a segment: width, extension and length 2.
struct CSeamEndFields {
    int width = 0;
    int extension = 0;
    int length2 = 0;
    friend bool operator==(const CSeamEndFields&, const CSeamEndFields&) = default;
};

// The values at the segment's start (its outgoing side) and at its end (its
// incoming side) as the add-seam dialog shows them.
CSeamEndFields SeamStartToFields(const CGPCurve::SeamValues& v);
CSeamEndFields SeamEndToFields(const CGPCurve::SeamValues& v);
// The dialog's fields back into the values read at the point, by the code
// chosen; the start's incoming and the end's outgoing width never change.
void FieldsToSeamStart(int type, const CSeamEndFields& f, CGPCurve::SeamValues& v);
void FieldsToSeamEnd(int type, const CSeamEndFields& f, CGPCurve::SeamValues& v);
// The corner dialog of one point: extension and length 2 shown, and back.
void SeamToCornerFields(const CGPCurve::SeamValues& v, int& extension, int& length2);
void CornerFieldsToSeam(int type, int extension, int length2, CGPCurve::SeamValues& v);

// The add-seam dialog's rules without its window: the chosen indices, the
// paired state, which lists and edits are enabled and the labels. The Qt
// dialog shows this state; a test drives it directly.
class CAddSeamForm {
public:
    // Fills the form from the request values (codes read back through the
    // lists, so a start code 14 reads as 15).
    void Init(int startType, int endType, int startWidth, int endWidth, bool startListEnabled,
              bool endListEnabled);
    // A new index in the start or end list; false when the choice was
    // refused ("不能选择该类型!") and the old one kept.
    bool ChooseStart(int index);
    bool ChooseEnd(int index);
    // The end-width box.
    void SetEndWidthChecked(bool on);
    // The codes OK hands back: a paired code keeps the one the end had.
    int FinalStartType() const;
    int FinalEndType() const;
    // Fold codes at both ends need every width and extension non-zero: the
    // field that is zero first (0 start width, 1 end width, 2 start
    // extension, 3 end extension), -1 when all are set or no fold.
    int FirstZeroFoldField(int startWidth, int endWidth, int startExtension, int endExtension) const;

    int startIndex = 0, endIndex = 0;
    int startType = 1, endType = 1;
    int initialStartType = 1, initialEndType = 1;
    int pairedState = 0;            // 1 start paired, 2 end paired, 3 both
    bool startListOn = true, endListOn = true;
    bool startListFlag = true, endListFlag = true;   // the request's enable flags
    bool endWidthChecked = false;
    bool startExtensionOn = false, endExtensionOn = false;
    bool startLength2On = false, endLength2On = false;
    bool endWidthOn = false;
    const char* startWidthLabel = "起点缝份量";
    const char* endWidthLabel = "终点缝份量";
    const char* startExtensionLabel = "延长";
    const char* endExtensionLabel = "延长";

private:
    void ApplyStartType();
    void ApplyEndType();
};
