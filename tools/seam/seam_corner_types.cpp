#include "tools/seam/seam_corner_types.h"

namespace {

constexpr int kStartListCodes[kCornerListCount] = {1, 4, 3, 6, 5, 8, 7, 15, 13, 17, 11, 19, 12, 20, 10, 21, 9, 22, 2};
constexpr int kEndListCodes[kCornerListCount] = {1, 5, 2, 7, 4, 9, 6, 14, 13, 16, 11, 18, 12, 20, 10, 21, 8, 22, 3};

// The partner of a paired code in the other list: 14 <-> 15 and so on.
int PairedPartner(int type) { return type % 2 == 0 ? type + 1 : type - 1; }

int TypeToIndexIn(const int (&codes)[kCornerListCount], int type) {
    if (type < 1 || type > 22) return -1;
    for (int i = 0; i < kCornerListCount; ++i)
        if (codes[i] == type) return i;
    // The other code of a pair shares the picture.
    if (IsPairedSeamType(type))
        for (int i = 0; i < kCornerListCount; ++i)
            if (codes[i] == PairedPartner(type)) return i;
    return -1;
}

bool IsStartPairedCode(int type) { return type == 15 || type == 17 || type == 19; }
bool IsEndPairedCode(int type) { return type == 14 || type == 16 || type == 18; }

}  // namespace

int StartTypeToIndex(int type) { return TypeToIndexIn(kStartListCodes, type); }
int EndTypeToIndex(int type) { return TypeToIndexIn(kEndListCodes, type); }
int StartIndexToType(int index) { return index >= 0 && index < kCornerListCount ? kStartListCodes[index] : 1; }
int EndIndexToType(int index) { return index >= 0 && index < kCornerListCount ? kEndListCodes[index] : -1; }
bool IsPairedSeamType(int type) { return type >= 14 && type <= 19; }
bool IsExtensionSeamType(int type) { return (type >= 6 && type <= 9) || type == 12 || type == 13; }
bool IsStepSeamType(int type) { return type >= 20 && type <= 22; }

CSeamEndFields SeamStartToFields(const CGPCurve::SeamValues& v) {
    switch (v.type) {
    case 16: return {v.widthOut, 0, 0};
    case 17: return {v.extend, v.widthOut - v.extend, 0};
    default:
        if (IsStepSeamType(v.type)) return {v.widthOut, v.length1, v.length2};
        return {v.widthOut, v.extend, 0};
    }
}

CSeamEndFields SeamEndToFields(const CGPCurve::SeamValues& v) {
    switch (v.type) {
    case 16: return {v.extend, v.widthIn - v.extend, 0};
    case 17: return {v.widthIn, 0, 0};
    default:
        if (IsStepSeamType(v.type)) return {v.widthIn, v.length1, v.length2};
        return {v.widthIn, v.extend, 0};
    }
}

void FieldsToSeamStart(int type, const CSeamEndFields& f, CGPCurve::SeamValues& v) {
    v.type = type;
    v.widthOut = f.width;
    if (type == 17) {
        v.widthOut = f.width + f.extension;
        v.extend = f.width;
    } else if (IsStepSeamType(type)) {
        v.length1 = f.extension;
        v.length2 = f.length2;
    } else if (type != 16) {
        v.extend = f.extension;
    }
}

void FieldsToSeamEnd(int type, const CSeamEndFields& f, CGPCurve::SeamValues& v) {
    v.type = type;
    v.widthIn = f.width;
    if (type == 16) {
        v.widthIn = f.width + f.extension;
        v.extend = f.width;
    } else if (IsStepSeamType(type)) {
        v.length1 = f.extension;
        v.length2 = f.length2;
    } else if (type != 17) {
        v.extend = f.extension;
    }
}

void SeamToCornerFields(const CGPCurve::SeamValues& v, int& extension, int& length2) {
    extension = v.extend;
    length2 = v.length1;
    if (v.type == 16) length2 = v.widthIn - v.extend;
    else if (v.type == 17) length2 = v.widthOut - v.extend;
    else if (IsStepSeamType(v.type)) {
        extension = v.length1;
        length2 = v.length2;
    }
}

void CornerFieldsToSeam(int type, int extension, int length2, CGPCurve::SeamValues& v) {
    v.type = type;
    if (type == 16 || type == 17) return;
    if (IsStepSeamType(type)) {
        v.length1 = extension;
        v.length2 = length2;
    } else {
        v.extend = extension;
        v.length1 = length2;
    }
}

// ---- The add-seam form ----

void CAddSeamForm::Init(int startCode, int endCode, int startWidth, int endWidth, bool startListEnabled,
                        bool endListEnabled) {
    startListFlag = startListEnabled;
    endListFlag = endListEnabled;
    endWidthChecked = startWidth != endWidth;
    initialStartType = startCode;
    initialEndType = endCode;
    startIndex = StartTypeToIndex(startCode);
    endIndex = EndTypeToIndex(endCode);
    startType = StartIndexToType(startIndex);
    endType = EndIndexToType(endIndex);
    endWidthOn = endWidthChecked && endIndex >= 0;
    const bool startPaired = IsPairedSeamType(startType), endPaired = IsPairedSeamType(endType);
    pairedState = startPaired && endPaired ? 3 : startPaired ? 1 : endPaired ? 2 : 0;
    if (pairedState == 1) startListFlag = false;
    if (pairedState == 2) endListFlag = false;

    startLength2On = false;
    startExtensionLabel = "延长";
    startWidthLabel = "起点缝份量";
    if (IsExtensionSeamType(startType) || startType == 19) {
        startExtensionOn = true;
    } else if (startType == 17) {
        startExtensionOn = pairedState != 1;
        if (pairedState != 1) {
            startWidthLabel = "起点折量1";
            startExtensionLabel = "折量2";
        }
    } else if (IsStepSeamType(startType)) {
        startExtensionLabel = "长度1";
        startExtensionOn = startLength2On = true;
    } else {
        startExtensionOn = false;
    }

    endLength2On = false;
    endExtensionLabel = "延长";
    endWidthLabel = "终点缝份量";
    if (IsExtensionSeamType(endType)) {
        endExtensionOn = true;
    } else if (endType == 16) {
        endExtensionOn = pairedState != 2 && endWidthChecked;
        if (pairedState != 2) {
            endWidthLabel = "终点折量1";
            endExtensionLabel = "折量2";
        }
    } else if (endType == 18) {
        endExtensionOn = endWidthChecked;
    } else if (IsStepSeamType(endType)) {
        endExtensionLabel = "长度1";
        endExtensionOn = endLength2On = true;
    } else {
        endExtensionOn = false;
    }
    startListOn = startListFlag;
    endListOn = endListFlag;
}

bool CAddSeamForm::ChooseStart(int index) {
    const int chosen = StartIndexToType(index);
    if (pairedState == 2 && IsStartPairedCode(chosen)) return false;
    startIndex = index;
    startWidthLabel = "起点缝份量";
    endWidthLabel = "终点缝份量";
    startExtensionLabel = "延长";
    endExtensionLabel = IsStepSeamType(endType) ? "长度1" : "延长";
    startType = chosen;
    endListOn = endListFlag;
    startLength2On = false;
    ApplyStartType();
    return true;
}

bool CAddSeamForm::ChooseEnd(int index) {
    const int chosen = EndIndexToType(index);
    if (pairedState == 1 && IsEndPairedCode(chosen)) return false;
    endIndex = index;
    startExtensionLabel = IsStepSeamType(startType) ? "长度1" : "延长";
    endExtensionLabel = "延长";
    startWidthLabel = "起点缝份量";
    endWidthLabel = "终点缝份量";
    endType = chosen;
    startListOn = startListFlag;
    endLength2On = false;
    ApplyEndType();
    return true;
}

void CAddSeamForm::ApplyStartType() {
    auto clearEndPair = [&] {
        if (pairedState == 2 || !IsEndPairedCode(endType)) return;
        endType = 1;
        endIndex = EndTypeToIndex(1);
        endExtensionOn = false;
    };
    if (IsExtensionSeamType(startType)) {
        startExtensionOn = true;
        clearEndPair();
    } else if (startType == 15 || startType == 17 || startType == 19) {
        endListOn = false;
        endType = startType - 1;
        endIndex = EndTypeToIndex(endType);
        startExtensionOn = startType != 15;
        endExtensionOn = startType != 15 && endWidthChecked;
        startLength2On = endLength2On = false;
        startExtensionLabel = endExtensionLabel = "延长";
        if (startType == 17) {
            startWidthLabel = "起点折量1";
            endWidthLabel = "终点折量1";
            startExtensionLabel = endExtensionLabel = "折量2";
        }
    } else if (IsStepSeamType(startType)) {
        startExtensionLabel = "长度1";
        startExtensionOn = startLength2On = true;
        clearEndPair();
    } else {
        startExtensionOn = false;
        if (pairedState != 2) {
            if (startType == 3 && endType != -1) {
                endType = 2;
                endIndex = EndTypeToIndex(2);
                endExtensionOn = endLength2On = false;
                endExtensionLabel = "延长";
            }
            clearEndPair();
        }
    }
}

void CAddSeamForm::ApplyEndType() {
    auto clearStartPair = [&] {
        if (pairedState == 1 || !IsStartPairedCode(startType)) return;
        startType = 1;
        startIndex = StartTypeToIndex(1);
        startExtensionOn = false;
    };
    if (IsExtensionSeamType(endType)) {
        endExtensionOn = true;
        clearStartPair();
    } else if (endType == 14 || endType == 16 || endType == 18) {
        startListOn = false;
        startType = endType + 1;
        startIndex = StartTypeToIndex(startType);
        startExtensionOn = endType != 14;
        endExtensionOn = endType != 14 && endWidthChecked;
        startLength2On = endLength2On = false;
        startExtensionLabel = endExtensionLabel = "延长";
        if (endType == 16) {
            startWidthLabel = "起点折量1";
            endWidthLabel = "终点折量1";
            startExtensionLabel = endExtensionLabel = "折量2";
        }
    } else if (IsStepSeamType(endType)) {
        endExtensionLabel = "长度1";
        endExtensionOn = endLength2On = true;
        clearStartPair();
    } else {
        endExtensionOn = false;
        if (pairedState != 1) {
            if (endType == 2) {
                startType = 3;
                startIndex = StartTypeToIndex(3);
                startExtensionOn = startLength2On = false;
                startExtensionLabel = "延长";
            }
            clearStartPair();
        }
    }
}

void CAddSeamForm::SetEndWidthChecked(bool on) {
    endWidthChecked = on;
    endWidthOn = on;
    if (startType == 17 || startType == 19) endExtensionOn = on;
}

int CAddSeamForm::FinalStartType() const {
    if (IsStartPairedCode(startType) && initialStartType == PairedPartner(startType)) return initialStartType;
    return startType;
}

int CAddSeamForm::FinalEndType() const {
    if (IsEndPairedCode(endType) && initialEndType == PairedPartner(endType)) return initialEndType;
    return endType;
}

int CAddSeamForm::FirstZeroFoldField(int startWidth, int endWidth, int startExtension, int endExtension) const {
    if (startType != 17 || endType != 16) return -1;
    const int values[4] = {startWidth, endWidth, startExtension, endExtension};
    for (int i = 0; i < 4; ++i)
        if (values[i] == 0) return i;
    return -1;
}
