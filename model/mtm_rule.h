// A made-to-measure dimension (also called a rule): the distance between
// two structure points (in y, in x, straight, or along a piece curve) is
// given by a formula over the size table. With an axis, the length is split
// about the axis origin by per-size factors.
#pragma once

#include <string>
#include <vector>

#include "model/mtm_primitive.h"
#include "model/structure/mtm_formula.h"

class CGMTMAxis;

// Dimension types.
enum : int { kMTMVertical = 1, kMTMHorizontal = 2, kMTMStraight = 4, kMTMAlongCurve = 8 };

class CGMTMRule : public CGMTMPrimitive {
public:
    CGMTMRule(int type, CGPattern* pattern);

    int GetKind() const override { return kMTMRule; }
    int GetType() const { return m_type; }
    void GetPoints(CGDPoint*& a, CGDPoint*& b) const { a = m_a; b = m_b; }
    // The piece curve of an along-a-curve rule, and the second element it keeps.
    CGPPrimitive* GetRefs() const { return m_curve; }
    CGPPrimitive* GetEndElement() const { return m_endElement; }
    // The formula's text (empty after a read until the references are resolved).
    const std::string& GetFormula() const { return m_formula.GetText(); }
    const CGMTMFormula& GetFormulaObject() const { return m_formula; }
    CGMTMAxis* GetAxis(std::vector<double>& proportions) const;
    CGMTMAxis* GetAxis() const { return m_axis; }
    int IsInactive() const { return m_inactive; }
    int HasConflict() const { return m_conflict; }
    void SetConflict() { m_conflict = 1; }
    int GetLineOffset() const { return m_lineOffset; }
    void SetLineOffset(int offset);
    int GetExtraValue() const { return m_extraValue; }

    // Setters that change what the placement reads rebuild the pattern's point records.
    void Set(CGDPoint* a, CGDPoint* b, CGPPrimitive* curve, std::string formula);
    void SetEndElement(CGPPrimitive* element) { m_endElement = element; }
    void SetAxis(CGMTMAxis* axis, std::vector<double> proportions);
    void SetInactive(int inactive);

    // The current value of the measured distance in the size: |dy| (type 1)
    // or |dx| (type 2) in the work area, the straight distance (type 4), the
    // length of the piece curve between the points (type 8); 0 without both
    // points (or the curve) or for another type.
    int MeasureLength(int size) const;
    // Every size's MeasureLength, one entry per size of the style.
    void MeasureAllSizes(std::vector<int>& lengths) const;
    // How far the point (pattern coordinates) lies from the measured line:
    // positive on its left, negative on its right, 0 without a line.
    int MeasureSigned(int size, CPoint point) const;
    // The part of the piece curve between the two points in the size
    // (pattern coordinates, forward on a closed curve); false when there is
    // no such part of two points or more.
    bool GetCurvePart(int size, CPointList& part) const;

    // The measured path of the size in pattern coordinates: the vertical or
    // horizontal leg in the work area (types 1, 2), the straight line (4) or
    // the curve's part (8); empty without it.
    void GetMeasuredPath(int size, CPointList& path) const;
    // The dimension line of a size: the measured path beside itself by the
    // line offset, the arrow heads at its ends (flank, tip, flank) and the
    // text it shows: the formula, or the measured length without one.
    // The text box (pattern coordinates) has its base line's middle on the
    // middle of the line: corner 0 is the text's anchor, 1 above it by the
    // text height, 2 along the base line by the text width, 3 by both. The
    // line is broken at the box: before runs from its start to the crossing
    // nearest to it, after from the crossing nearest to its end (both empty
    // when the box does not cross the line twice).
    struct DimensionLine {
        CPointList line, startArrow, endArrow;
        std::string text;
        CPoint textBox[4];
        CPointList before, after;
    };
    void Recalc(int size) override;
    const DimensionLine& GetLine(int size);
    // Draw: the line (broken at the text when the text crosses it) with the
    // extension lines from both points, the arrow heads, the text, and a
    // square at the foot of a linked axis; in the complement of the colour
    // while in conflict. Plot: the lines, arrows and text; nothing in a
    // cutting pass.
    QMKVT_MTM_KIND_SLOTS;
    // Passes over a dimension record after its kind; 0 when it is cut short.
    static int SkipRead(CArchive& ar);

private:
    struct Stored {
        int start = -1, element = -1, end = -1, endElement = -1, axis = -1;
    };
    // The references as numbers of this pattern (the kept numbers while unresolved).
    Stored GetStored() const;
    void Rebuild();
    // The text box and the line's parts before and after it.
    void PlaceText(DimensionLine& g, int upm) const;
    // Lines with the extension lines from the two points, as Draw and Plot show them.
    void GetShownLines(int size, const DimensionLine& g, std::vector<CPointList>& lines) const;

    int m_type;
    CGDPoint* m_a = nullptr;
    CGDPoint* m_b = nullptr;
    CGPPrimitive* m_curve = nullptr;
    CGPPrimitive* m_endElement = nullptr;
    CGMTMFormula m_formula;
    CGMTMAxis* m_axis = nullptr;
    std::vector<double> m_proportions;   // per size
    std::vector<DimensionLine> m_lines;  // per size
    int m_inactive = 0;
    int m_lineOffset = 0;
    int m_extraValue = 100;   // stored with the dimension, read by nothing
    int m_conflict = 0;
    Stored m_stored;
    bool m_resolved = true;
};

using CGMTMDimension = CGMTMRule;
