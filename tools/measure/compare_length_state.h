// The state of a length comparison: two groups of picked lines (the "+"
// group is added, the "-" group subtracted), each line with the two ends of
// the measured part, and the measurement of every line in one size in one
// of three modes (length along the line, horizontal or vertical extent).
// A group holds either structure curves or piece lines (outlines, inner
// outlines, internal lines), never both; the n-th ends entry belongs to the
// n-th line of whichever list the group uses.
#pragma once

#include <vector>

#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGDCurve;
class CGDPoint;
class CGPPrimitive;
class CGPCtrlPoint;

// Measuring modes.
enum : int { kCompareLength = 0, kCompareWidth = 1, kCompareHeight = 2 };
// End kinds.
enum : int { kCompareEndPoint = 0, kCompareEndCrossing = 1, kCompareEndMark = 3 };

// One end of a measured part: a point, the n-th crossing (from 1) with
// another line, or a mark (drill hole) the end lies on.
class CCompareLineEnd {
public:
    bool operator==(const CCompareLineEnd&) const = default;
    CGDPoint* m_pDesignPoint = nullptr;
    CGPCtrlPoint* m_pPieceCtrlPoint = nullptr;
    CGDCurve* m_pCrossDesignCurve = nullptr;
    CGPPrimitive* m_pCrossPieceElement = nullptr;
    int m_nKind = kCompareEndPoint;
    int m_nIndex = 0;
};

// Head (start) then tail (end); fewer than two when an end was not found.
using CCompareEnds = std::vector<CCompareLineEnd>;

struct CCompareGroup {
    std::vector<CGDCurve*> designLines;
    std::vector<CGPPrimitive*> pieceLines;
    std::vector<CCompareEnds> ends;
    int LineCount() const { return static_cast<int>(designLines.size() + pieceLines.size()); }
    bool IsEmpty() const { return designLines.empty() && pieceLines.empty(); }
    void Clear() { *this = CCompareGroup(); }
};

class CCompareLengthState {
public:
    // Empties both groups and the lengths and takes the style.
    void Clear(CGStyle* style);

    // 1 when every pick still belongs to the style (lines, ends' points and
    // crossing lines); 0 for a null style.
    int ValidatePicks(const CGStyle* style) const;
    // Fills the two length arrays for one size in the current mode; the
    // measurable flag ends 0 when an end was missing or lay on a mark.
    void MeasureSize(int size);

    // The two ends of a line in one size; false (and not measurable) when
    // either is missing.
    bool FindDesignEnds(int size, CGDCurve* line, const CCompareEnds& ends, CPoint& start, CPoint& end);
    bool FindPieceEnds(int size, CGPPrimitive* element, const CCompareEnds& ends, CPoint& start, CPoint& end);

    CGStyle* m_pStyle = nullptr;
    int m_nMeasureMode = kCompareLength;
    CCompareGroup m_plus;
    CCompareGroup m_minus;
    std::vector<int> m_PlusLengths;
    std::vector<int> m_MinusLengths;
    int m_bMeasurable = 1;
    int m_bRecorded = 0;

private:
    void MeasureGroup(const CCompareGroup& group, int size, std::vector<int>& out);
    int MeasureDesignLine(int size, CGDCurve* line, const CCompareEnds& ends);
    int MeasurePieceLine(int size, CGPPrimitive* element, const CCompareEnds& ends);
    bool FindEndOnPiece(int size, const CCompareLineEnd& e, CPoint& out);
    bool ValidateGroup(const CGStyle* style, const CCompareGroup& group) const;
};

// The polyline of a piece line in a size: an outline closed by its first
// point, an internal line's structure curve; empty for other elements.
CPointList ComparePieceLinePolyline(CGPPrimitive* element, int size);
// The structure curve an internal line shows; null for other elements.
CGDCurve* CompareShownCurve(const CGPPrimitive* element);
