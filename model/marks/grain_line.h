// The grain line of a piece: the direction of the fabric's thread, a
// straight line between two structure points of the piece. It carries two
// boxed labels of piece information whose texts come from the label
// templates, and it is drawn and plotted with arrowheads chosen by the
// piece's grain direction. Labels are laid out per size (grain_line_layout.cpp).
#pragma once

#include <string>
#include <vector>

#include "model/piece_element.h"

class CGDPoint;

// One label of one size: its box (origin, where the text starts; width
// end along the text; height end across it; far corner), the factor it was
// shrunk by and its text.
struct CGrainLabel {
    CPoint origin, widthEnd, heightEnd, far;
    double scale = 1.0;
    std::string text;
    friend bool operator==(const CGrainLabel&, const CGrainLabel&) = default;
};

// Grain directions of a piece.
enum : int { kGrainAny = 0, kGrainOneWay = 1, kGrainTwoWay = 2, kGrainFourWay = 3 };

// The arrowhead vector along p1->p2 (length K when rounded): the given
// arrowhead length in proportion to the given line length, or, automatic,
// a sixth of a line under 120 mm and 20 mm otherwise. Null for p1 == p2.
void GrainArrowVector(CPoint p1, CPoint p2, int unitsPerMM, double& vx, double& vy);

class CGPGrainLine : public CGPPrimitive {
public:
    explicit CGPGrainLine(CGPattern* pattern, CGDPoint* end1 = nullptr, CGDPoint* end2 = nullptr);

    void SetEndElements(CGDPoint* end1, CGDPoint* end2);
    bool GetEndElements(CGDPPrimitive*& e1, CGDPPrimitive*& e2) const override;
    // The labels' own line: both set or both null.
    void SetTextLine(CGDPoint* start, CGDPoint* end);
    void GetTextLine(CGDPoint*& start, CGDPoint*& end) const;
    void SetTextAcross(int across);
    int IsTextAcross() const { return m_bTextAcross; }
    // Label 1 (above the line) for first != 0, label 2 otherwise.
    bool GetLabel(int size, int first, CGrainLabel& out);
    // The box is shrunk about its origin until it lies inside the closed
    // contour; the factor (1.0 when nothing changed).
    static double FitLabelToOutline(const CPointList& contour, CGrainLabel& label);

    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    QMKVT_MARK_KIND_SLOTS;
    void ResolveReferences() override;

    static int SkipRead(CArchive& ar);

protected:
    void ListDesignRefs(CDesignRefSlots& slots) override;

private:
    // The label angle of the size: the line's, the text line's, or the
    // line's plus a quarter turn for labels across it.
    double LabelAngle(int size) const;
    // Whether this size is drawn at all (shadow copies, the view switch and
    // the one size drawn for all, -1 for none).
    bool ShownInSize(int size, int viewSwitch, int single) const;
    void CheckInsidePiece(int size, const CPointList& contour);
    bool SameInEverySize() const;
    CPointList PieceContour(int size) const;
    void LayOutLabel(int size, bool first, const LOGFONT& font, CPoint mid, double angle, double lineLength,
                     int arrowLength, const CPointList& contour, bool everySizeName);
    void PlaceLabel(CGrainLabel& label, bool first, CPoint mid, int size) const;

    CGDPoint* m_pEnd1 = nullptr;
    CGDPoint* m_pEnd2 = nullptr;
    int m_bTextAcross = 0;
    CGDPoint* m_pTextStart = nullptr;
    CGDPoint* m_pTextEnd = nullptr;
    CPerSize<CGrainLabel> m_label1, m_label2;   // per size
    int m_nEnd1Id = -1, m_nEnd2Id = -1, m_nTextStartId = -1, m_nTextEndId = -1;
};
