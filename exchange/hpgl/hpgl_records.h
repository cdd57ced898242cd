// The records a plot file lives in between reading and piece building:
// points, pen strokes, text labels, marks and piece groups. Coordinates are
// doubles in plotter units; two points are equal only when both coordinates
// are exactly equal.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct CHpglPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const CHpglPoint&, const CHpglPoint&) = default;
};

// Euclidean distance of two points.
double HpglDistance(const CHpglPoint& p, const CHpglPoint& q);
CHpglPoint HpglMidPoint(const CHpglPoint& p, const CHpglPoint& q);
// Truncation toward zero, clamped to the int range (NaN gives 0).
int HpglTrunc(double v);
// Width and height of an integer box without overflow.
long long HpglBoxWidth(const CRect& r);
long long HpglBoxHeight(const CRect& r);
bool HpglBoxEmpty(const CRect& r);

// Item kinds: 1 label, 2 stroke as read or made, 4 contour under selection or
// nested contour, 8 piece outline.
constexpr int kHpglLabel = 1;
constexpr int kHpglStroke = 2;
constexpr int kHpglContour = 4;
constexpr int kHpglOutline = 8;

struct CHpglItem {
    explicit CHpglItem(int k = 0) : kind(k) {}
    virtual ~CHpglItem() = default;
    int kind = 0;
    int pen = 0;
    int lineType = 0;
};

struct CHpglLabel : CHpglItem {
    CHpglLabel() : CHpglItem(kHpglLabel) {}
    std::string text;   // as it stood in the file (8-bit)
    CHpglPoint position;
    double height = 0.0;
    double width = 0.0;
    int origin = 0;
    double direction = 0.0;   // radians
};

// The box a stroke starts with: nothing seen yet.
constexpr CRect kHpglNoBox{2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};

struct CHpglStroke : CHpglItem {
    CHpglStroke() : CHpglItem(kHpglStroke) {}
    int pieceNumber = 0;
    std::vector<CHpglPoint> points;
    CHpglPoint centre;
    CRect box = kHpglNoBox;
    int used = 0;
    int fromFile = 1;
    bool visited = false;
    std::vector<int> pointFlags;   // cut files: 1 when reached with the knife down

    int Count() const { return static_cast<int>(points.size()); }
    const CHpglPoint& Head() const { return points.front(); }
    const CHpglPoint& Tail() const { return points.back(); }
    // Appends the point and widens the box to it.
    void AddPoint(const CHpglPoint& p);
    void InsertPoint(std::size_t at, const CHpglPoint& p);
    void UpdateBox();
    void UpdateCentre();
    double SignedArea() const;
    // Attaches other at the nearest pair of ends; the box is not updated.
    void JoinStroke(const CHpglStroke& other);
    void ClearPoints();
    // Removes the points whose flag is set in the mask (same length as points).
    void RemoveMarked(const std::vector<char>& mask);
};

// Mark types: 0 line with a crossbar, 1 vee, 2 arc, 3 single line, 4 box.
constexpr int kHpglMarkT = 0;
constexpr int kHpglMarkVee = 1;
constexpr int kHpglMarkArc = 2;
constexpr int kHpglMarkLine = 3;
constexpr int kHpglMarkBox = 4;

struct CHpglMark {
    int type = 0;
    CHpglPoint start;
    CHpglPoint end;
    int length = 0;
    int width = 0;
    int pieceNumber = 0;
    int flag = 0;   // 0 at the outline, 1 at an inner contour
};

struct CHpglPointMark {
    int type = 0;   // the M or P code: 43, 44, 45 or 81
    int size = 250;
    CHpglPoint position;
    int pieceNumber = 0;
};

struct CHpglPieceGroup {
    std::vector<CHpglStroke*> outline;   // the first is the piece outline
    std::vector<CHpglStroke*> innerContours;
    std::vector<CHpglPointMark> pointMarks;
    std::vector<CHpglStroke*> innerStrokes;
    std::vector<CHpglMark> marks;
    std::vector<CHpglLabel*> labels;
    int sizeIndex = 0;
};
