// What a tool may snap to and what it snapped to. A tool's pick context is
// its filter (which searches run, on which elements) and holds the current
// pick; a pick result is one snapped position with the elements it lies on;
// a pick item names one element with its control points and polyline; a
// pick link names one control point; a tool tip text is one feedback line
// next to the cursor. All are plain values: tools copy and compare them.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CGDPPrimitive;
class CGPPrimitive;
class CGDCtrlPoint;
class CGPCtrlPoint;
class CGDPoint;
class CGPattern;
class CGStyle;

// Pick kinds: single bits, so that masks can be formed.
enum : int {
    kPickNone = 0,
    kPickFree = 1,             // a free position on a piece or on the drawing
    kPickPoint = 2,            // an existing point
    kPickOnCurve = 4,          // a position on a curve by distance
    kPickOnCurveRatio = 8,     // a position on a curve by ratio
    kPickCrossing = 16,        // the crossing of two elements
    kPickDivision = 32,        // an equal-division point of a curve
    kPickPointOffset = 64,     // kind 2 moved by an offset
    kPickCrossingOffset = 128, // kind 16 moved by an offset
    kPickDivisionOffset = 256, // kind 32 moved by an offset
    kPickDesignElement = 512,  // a whole structure-line element
    kPickPieceElement = 1024,  // a whole piece element
    kPickGradePoint = 2048,    // a grade point of a piece
};

// Pick classes (CPickContext::m_nPickWhat).
enum : unsigned { kPickWhatDesign = 1, kPickWhatPieces = 2 };

// Candidate searches (CPickContext::m_nPickKinds).
enum : unsigned {
    kSnapArea = 0x1,
    kSnapPoints = 0x2,
    kSnapOnCurves = 0x4,
    kSnapOnTarget = 0x8,
    kSnapTargetPoints = 0x10,
    kSnapTargetCrossings = 0x20,
    kSnapCrossings = 0x40,
    kSnapDivisions = 0x80,
    kSnapTargetDivisions = 0x100,
    kSnapDesignElements = 0x200,
    kSnapPieceElements = 0x400,
    kSnapBandSpans = 0x800,
    kSnapOutlineGradePoints = 0x1000,
    kSnapOutlinePlainPoints = 0x2000,
    kSnapLineGradePoints = 0x4000,
    kSnapLinePlainPoints = 0x8000,
    kSnapTargetOutlineGradePoints = 0x10000,
    kSnapTargetOutlinePlainPoints = 0x20000,
    kSnapTargetLineGradePoints = 0x40000,
    kSnapTargetLinePlainPoints = 0x80000,
};

inline constexpr unsigned kDefaultPickWhat = 3;
inline constexpr unsigned kDefaultPickKinds = 0x47;
inline constexpr unsigned kDefaultDesignTypes = 3;
inline constexpr unsigned kDefaultPieceTypes = 0x303;

class CPickItem {
public:
    CPickItem() = default;
    bool operator==(const CPickItem& other) const = default;
    void Clear() { *this = CPickItem(); }

    CGDPPrimitive* m_pDesignElement = nullptr;
    CGPPrimitive* m_pPieceElement = nullptr;
    std::vector<void*> m_ctrlPoints;   // CGDCtrlPoint* or CGPCtrlPoint*, by the element
    int m_nSpanKind = 0;
    CPointList m_polyline;
};

class CPickLink {
public:
    bool operator==(const CPickLink& other) const = default;
    void Clear() { *this = CPickLink(); }
    // The grade flag of the linked control point; 0 without one.
    int GetGradeFlag() const;
    // The design point under the linked control point; null without one.
    CGDPoint* GetDesignPoint() const;

    CGPCtrlPoint* m_pPieceCtrlPoint = nullptr;
    CGDCtrlPoint* m_pDesignCtrlPoint = nullptr;
    CGPPrimitive* m_pPieceElement = nullptr;
    int m_nSize = 0;
};

class CPickResult {
public:
    CPickResult() = default;
    bool operator==(const CPickResult& other) const = default;
    void Clear() { *this = CPickResult(); }
    // A pick of a free position on the piece (or the style for null).
    static CPickResult FreePosition(CGPattern* pattern, CPoint at) {
        CPickResult pick;
        pick.m_nKind = kPickFree;
        pick.m_pPattern = pattern;
        pick.m_pt = pick.m_ptRef = at;
        return pick;
    }

    // The existing design point a pick names, or a new one made at the pick
    // and added to its piece or to the style (graded per size by what was
    // picked). Null for kinds that name no position.
    CGDPoint* GetOrCreatePoint(CGStyle* style, COLORREF colour);

    int m_nKind = kPickNone;
    CGPattern* m_pPattern = nullptr;
    CPoint m_pt;
    CPickItem m_item1;
    CPickItem m_item2;
    CGDPoint* m_pDesignPoint = nullptr;
    int m_nSize = 0;
    CGDPPrimitive* m_pElement = nullptr;
    CGPPrimitive* m_pPieceElement = nullptr;
    CPoint m_ptRef;
    int m_nDistance = 0;
    double m_dRatio = 0.0;
    int m_bForward = 1;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    CPickLink m_link;
    CGDPPrimitive* m_pGuideLine1 = nullptr;
    CGDPPrimitive* m_pGuideLine2 = nullptr;
};

class CToolTipText {
public:
    CToolTipText() = default;
    CToolTipText(int x, int y, std::string text, int typed = 0)
        : m_x(x), m_y(y), m_strText(std::move(text)), m_bTyped(typed) {}
    bool operator==(const CToolTipText& other) const = default;
    // prefix + the length in the display unit + the unit's name.
    void SetLengthText(const std::string& prefix, int length, int unitsPerMM);

    int m_x = 0;
    int m_y = 0;
    std::string m_strText;
    int m_bTyped = 0;
};

class CPickContext {
public:
    CPickContext() = default;
    // Compares the filter words, the target and the pick; not the tips or
    // the prompt.
    bool operator==(const CPickContext& other) const;
    void Reset() { *this = CPickContext(); }
    // Pieces only, on that one piece; structure lines only for null.
    CPickContext& SetPatternMode(CGPattern* pattern);

    unsigned m_nPickWhat = kDefaultPickWhat;
    unsigned m_nPickKinds = kDefaultPickKinds;
    unsigned m_nDesignTypes = kDefaultDesignTypes;
    unsigned m_nPieceTypes = kDefaultPieceTypes;
    int m_nPickSize = -1;
    CGPattern* m_pPickPattern = nullptr;
    CPickItem m_target;
    CPickResult m_pick;
    std::vector<CToolTipText> m_tipTexts;
    int m_nPromptId = 0;
};
