// The quilting element: evenly spaced quilting lines (one to three parallel
// lines per group, solid or dashed) and an optional curve line (wave,
// zigzag, step or arch) filling a closed region of a piece, optionally in a
// second crossing direction and cut into custom dashes. The region is
// chained from line records along piece curves, structure curves or
// straight between structure points; the lines run along the reference
// line through two structure points of the pattern. Everything is computed
// per size, so the quilting follows the graded piece.
#pragma once

#include <memory>
#include <vector>

#include "model/piece_element.h"
#include "platform/drawing_context.h"
#include "model/sewing_template/line_record.h"

// One finished quilting line: kind 0 solid, 1 dashed.
struct CQuiltLine {
    int kind = 0;
    CPointList points;
    friend bool operator==(const CQuiltLine&, const CQuiltLine&) = default;
};
using CQuiltLineList = std::vector<CQuiltLine>;

// The settings of a quilting element, as the quilting tool sets them.
struct CQuiltParams {
    int lineType = 0;       // 0 no straight lines, else one of the 14 group kinds 1 ... 8192
    int curveType = 0;      // 0 none, 1 wave, 2 zigzag, 4 step, 8 arch
    int cross = 0;          // 1: a second set of lines at crossAngle
    int offset1 = 0;        // second line of a group from the first
    int offset2 = 0;        // third line of a group from the first, on the other side
    int unitLength = 0;     // one repeat of the curve line
    int curveHeight = 0;
    CGDPPrimitive* ref1 = nullptr;   // the reference line's structure points
    CGDPPrimitive* ref2 = nullptr;
    double angle = 0.0;       // degrees: lines to the reference line, with crossing lines
    double crossAngle = 0.0;  // degrees between the two sets
    int spacing = 0;          // gap between neighbouring groups
    int toSeamLine = 0;       // 1: the region follows the seam-allowance lines
};

class CGPQuilt : public CGPPrimitive {
public:
    using SegmentList = std::vector<std::unique_ptr<CGQuiltSegment>>;

    explicit CGPQuilt(CGPattern* pattern);

    // Stores the settings and takes the records (the element owns them).
    void SetParameters(const CQuiltParams& params, SegmentList segments);
    // The settings and the element's own records.
    void GetParameters(CQuiltParams& params, std::vector<CGQuiltSegment*>& segments) const;
    const CQuiltParams& GetParams() const { return m_params; }
    int GetCustomDash(int& dashLength, int& gapLength) const;
    void SetCustomDash(int on, int dashLength, int gapLength);
    // The size's lines and boundary, recomputed when stale.
    void GetLines(int size, CQuiltLineList& out);
    void GetBoundary(int size, CPointList& out);
    int GetSegmentCount() const { return static_cast<int>(m_segments.size()); }

    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    void SetModified(int size) override;
    void SetPlacedModified(int size) override;
    void OnElementChanged(int size, CGPPrimitive* changed) override;
    void ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) override;
    bool RefersToDesign(const CGDPPrimitive* element) const override;
    bool RefersToPattern(const CGPPrimitive* element) const override;
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override;
    void GetDesignRefs(std::vector<CGDPPrimitive*>& out) const override;
    void GetPatternRefs(std::vector<CGPPrimitive*>& out) const override;
    QMKVT_MARK_KIND_SLOTS;
    void ResolveReferences() override;
    void MarkRefsUsed() override;
    void RegisterWithRefs() override;
    // Passes over a stored element; the custom dash came with version 115.
    static int SkipRead(CArchive& ar, int version);

    // ---- Line generation (quilt_lines.cpp) ----
    // The closed boundary of the size chained from the records, without a
    // closing point.
    void BuildBoundary(int size, CPointList& out) const;
    // Repeats of the base line P-Q needed to cover the closed boundary from
    // the line, plus two; 0 for a point-like line or fewer than 3 points.
    static int CountSteps(CPoint p, CPoint q, const CPointList& boundary);
    // The repeated unit on the reference segment A-B; false without lines.
    bool BuildUnit(CPoint a, CPoint b, CQuiltLineList& out);

private:
    // Every int setting made positive: the element keeps the new values.
    void MakeSettingsPositive();
    int UnitsPerMM() const;
    void ComputeSize(int size, CPointList& boundary, CQuiltLineList& lines);
    void AddRepeatedSet(const CQuiltLineList& unit, const CPointList& boundary, CQuiltLineList& lines) const;

    CQuiltParams m_params;
    SegmentList m_segments;
    int m_customDash = 0;
    int m_dashLength = 0;
    int m_gapLength = 0;
    int m_refId1 = -1;   // stored numbers of the reference points
    int m_refId2 = -1;
    std::vector<CPointList> m_boundary;      // per size
    std::vector<CQuiltLineList> m_lines;     // per size

    // The lines of each size in view coordinates as last drawn, valid while
    // the view mapping stays the same: redrawing an unchanged view maps
    // nothing again.
    struct ViewMapping {
        double scale = 0, sinA = 0, cosA = 1;
        CPoint origin, centre;
        friend bool operator==(const ViewMapping&, const ViewMapping&) = default;
    };
    struct ViewLines {
        int valid = 0;
        std::vector<std::pair<int, CDPointList>> lines;   // kind and view points
    };
    void ClearViewCache(int size);
    ViewMapping m_viewMapping;
    std::vector<ViewLines> m_viewLines;      // per size
};
