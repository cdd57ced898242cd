// The display switches that curve drawing reads and the pattern error
// check: its two switches and the style's list of error entries.
#pragma once

#include <vector>

#include "platform/types.h"

class CGPattern;
class CGStyle;

struct CCurveSettings {
    int checkPatternErrors = 1;   // "检查纸样错误"
    int checkElementMask = -1;    // element types checked; -1 every type
    int showSeamAmounts = 1;      // "显示缝份量"
    int showStitchLines = 1;      // "显示缝迹线"
    int showSegmentLengths = 0;   // "显示边线上两放码点间的线段长度"
    int showGradeNotes = 0;       // "显示放码标注"
    float extraLineWidth = 0.4f;  // added to the 1-pixel width of piece lines
    int dotMarkerSize = 2;        // pixels
    int squareMarkerSize = 6;     // pixels
    LOGFONT dimensionFont = DefaultDimensionFont();   // lengths between grade points
    static LOGFONT DefaultDimensionFont() {
        LOGFONT f;
        f.lfCharSet = DEFAULT_CHARSET;
        f.lfFaceName = "Sans";
        return f;
    }
};
CCurveSettings& CurveSettings();

// Error codes of the pattern error check.
enum : int {
    kErrOutlineCrossesItself = 1,   // "边线有错误,请检查边线"
    kErrSeamCrossesOutline = 2,     // "缝份有错误,请检查缝份"
    kErrGrainLineOutside = 3,       // "布纹线在边线外部,请检查布纹线"
    kErrLinkedSeamFailed = 4,       // "计算关联缝份失败"
    kErrExtensionTooLong = 5,       // "缝份延长量过长,自动转为相交类型,请检查缝份"
};

struct CElementRef {
    CGPattern* element = nullptr;
    int index = -1;
    int value = 0;
    friend bool operator==(const CElementRef&, const CElementRef&) = default;
};
using CElementRefList = std::vector<CElementRef>;

// The error list of a style. Entries of a deleted pattern are dropped with
// ForgetPatternErrors so that no stale pointer stays behind.
CElementRefList& StyleErrorList(const CGStyle* style);
void AddPatternError(CGPattern* pattern, int size, int code);
void RemovePatternError(CGPattern* pattern, int size, int code);
bool HasPatternError(const CGPattern* pattern, int size, int code);
void ForgetPatternErrors(const CGPattern* pattern);
void ForgetStyleErrors(const CGStyle* style);
// The check runs and covers an element of this type code.
bool IsErrorCheckOn(int typeCode);
