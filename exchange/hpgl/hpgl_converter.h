// The plot converter: runs the command interpreter over a plot file and turns
// its strokes and labels into piece groups (outline, inner contours, inner
// strokes, labels and marks), dropping groups no larger than a letter.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/hpgl/hpgl_parser.h"
#include "exchange/hpgl/hpgl_records.h"

// A node of the endpoint graph: the strokes that begin or end at one point
// (a stroke that begins and ends there is listed twice).
struct CStrokeNode {
    CHpglPoint point;
    std::vector<CHpglStroke*> strokes;
    void RemoveFirst(const CHpglStroke* s);
};

// Nodes kept ordered by x, then y, with exact matching.
struct HpglPointOrder {
    bool operator()(const CHpglPoint& a, const CHpglPoint& b) const {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
};
using CStrokeNodeArray = std::map<CHpglPoint, CStrokeNode, HpglPointOrder>;

// Mark finding schemes: separate strokes, or notches drawn into contours.
constexpr int kHpglMarksFromStrokes = 1;
constexpr int kHpglNotchesInContours = 2;

class CHpglConverter {
public:
    CHpglConverter();
    virtual ~CHpglConverter();

    // Reads and converts a plot file; false with a reason when the file cannot
    // be opened or is no plot.
    bool Run(const std::string& path, double unitsPerMM, int mode, std::string& error);
    // Converts a plot text as Run converts a file's text.
    bool RunText(const std::string& text, double unitsPerMM, int mode);
    // Converts strokes and labels that come from elsewhere than a plot file;
    // the converter takes them over.
    void ConvertItems(std::vector<std::unique_ptr<CHpglItem>> items, double unitsPerMM);
    virtual void Convert();

    std::vector<std::unique_ptr<CHpglPieceGroup>>& Groups() { return m_groups; }
    const CRect& PlotExtent() const { return m_plotExtent; }
    std::vector<CHpglItem*>& ItemList() { return *m_items; }
    std::vector<CHpglStroke*>& Contours() { return m_contours; }
    double GlyphWidth() const { return m_glyphWidth; }
    double GlyphHeight() const { return m_glyphHeight; }
    void SetMode(int mode) { m_mode = mode; }

    // Stroke and polygon tests.
    static int IsClosedStroke(CHpglStroke& s);
    static int LocatePoint(const CHpglStroke& s, const CHpglPoint& p);
    static int IsPointNearStroke(const CHpglStroke* s, const CHpglPoint& p);
    static int RectInside(const CRect& a, const CRect& b);
    static bool RectsDisjoint(const CRect& a, const CRect& b);
    static int MostlyInside(const CHpglStroke& s, const CHpglStroke& closed);
    static int IsStrokeInside(CHpglStroke& s, CHpglStroke& closed);
    static bool IsStrokeOnContour(CHpglStroke& s, CHpglStroke& contour);
    static bool SameStroke(const CHpglStroke& a, const CHpglStroke& b);
    static int IntersectPlotSegments(const CHpglPoint& p1, const CHpglPoint& p2, const CHpglPoint& p3,
                                     const CHpglPoint& p4, CHpglPoint& out);
    static int IntersectPlotSegmentsEx(const CHpglPoint& p1, const CHpglPoint& p2, const CHpglPoint& p3,
                                       const CHpglPoint& p4);
    static int StrokeCrossesItself(const CHpglStroke& s);
    static void GetTurnAngles(const CHpglStroke& s, std::vector<double>& slopes, std::vector<double>& changes,
                              std::vector<double>& angles);
    static int GetCircleCentre(const CHpglPoint& p1, const CHpglPoint& p2, const CHpglPoint& p3, CHpglPoint& out);
    static int IsCircularArc(const CHpglStroke* s);

    // First stage: outline finding.
    void FindOutlines();
    void RetireShortStrokes();
    void TakeClosedStrokes();
    void RetireCoveredStrokes(std::size_t start);
    void CloseRetracedStrokes();
    void RemoveRepeatedPoints();
    void MarkContoursPending();
    void MarkContoursOutlines();

    // Endpoint graph.
    void BuildEndpointGraph(CStrokeNodeArray& nodes);
    bool JoinStrokes(const CHpglStroke& a, const CHpglStroke& b, CHpglStroke& joined);
    bool JoinAtTwoWayNodes(CStrokeNodeArray& nodes);
    void TakeLoopsAtNodes(CStrokeNodeArray& nodes);
    bool ResolveCrossings(CStrokeNodeArray& nodes);
    void ResolveDanglingEnds(CStrokeNodeArray& nodes);

    // Overrunning strokes and self-touching contours.
    void JoinOverrunStrokes();
    static int StrokesOverrun(const CHpglStroke& a, const CHpglStroke& b);
    static int ChainStrokes(const std::vector<CHpglStroke*>& cluster, CHpglStroke& chain);
    void SplitSelfTouchingContours();

    // Outline selection and grouping.
    void SelectOutlines();
    void BuildPieceGroups();
    void SeparateInnerContours();

    // Second stage: marks.
    void FindMarks();
    void FindStrokeMarks();
    void FindOutlineNotches();
    void FindRectangleMarks();
    void FindVeeMarks();
    void FindArcMarks();
    void FindLineMarks();
    void CutExcursionNotches(CHpglStroke& contour, CHpglPieceGroup& group);
    void CutVeeNotches(CHpglStroke& contour, CHpglPieceGroup& group);
    void CutBoxNotches(CHpglStroke& contour, CHpglPieceGroup& group);
    void DropGlyphGroups();
    CRect GetPlotExtent();

private:
    CHpglStroke* NewOwnStroke();
    // Removes the strokes in the set from the group's inner strokes.
    static void UnlinkInnerStrokes(CHpglPieceGroup& group, const std::vector<CHpglStroke*>& strokes);

    CHpglParser m_parser;
    std::vector<std::unique_ptr<CHpglItem>> m_givenItems;   // items of ConvertItems
    std::vector<CHpglItem*> m_givenList;
    std::vector<CHpglItem*>* m_items;
    std::vector<std::unique_ptr<CHpglPieceGroup>> m_groups;
    std::vector<CHpglStroke*> m_contours;
    std::vector<std::unique_ptr<CHpglStroke>> m_ownStrokes;
    double m_glyphHeight = 400.0;
    double m_glyphWidth = 300.0;
    int m_mode = kHpglMarksFromStrokes;
    double m_unitsPerMM = 40.0;
    CRect m_plotExtent{0, 0, 0, 0};
};
