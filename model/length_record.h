// A recorded length of the style: a named measurement, the signed sum of
// its items. An item is a straight distance between two structure points,
// the part of a structure curve between two of its points, or the part of a
// piece's outline (or inner outline) between two structure points of that
// piece. Lengths are computed for any size on demand; for display every
// item draws a dimension line beside the measured path at the base size,
// with a label of the record's name and total.
#pragma once

#include <string>
#include <vector>

#include "model/draw_forward.h"
#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGDPPrimitive;
class CGPPrimitive;

class CGLengthRecord {
public:
    // Item kinds.
    enum : int { kStraight = 1, kAlongDesignCurve = 2, kAlongPieceCurve = 3 };

    struct Item {
        int kind = kStraight;
        int sign = 1;   // 1: added to the record's length, 0: subtracted
        // The first and second structure point, and the structure curve of
        // an item along one.
        CGDPPrimitive* design[3] = {nullptr, nullptr, nullptr};
        // The pattern the item's points belong to (null: the style's
        // structure drawing); the piece curve of an item along one.
        CGPattern* pattern = nullptr;
        CGPPrimitive* element = nullptr;
        int offset = 0;            // of the dimension line from the path; its sign chooses the side
        double labelAngle = 0.0;   // tenths of a degree
        CPoint labelOffset;        // of the label's centre from the dimension line's middle
        // Display caches at the base size, rebuilt when stale.
        CPointList points;         // the dimension line
        CRect boundRect;
        CPoint labelCorners[4];    // top-left, top-right, bottom-left, bottom-right, unturned order
        bool stale = true;
        // Stored references between a read or copy and ResolveRefs: the
        // pattern's index in the style, the piece curve's index in the
        // pattern, and structure element numbers (of the pattern when there
        // is one, else of the style); -1 for none.
        int storedPattern = -1;
        int storedElement = -1;
        int storedDesign[3] = {-1, -1, -1};
    };

    explicit CGLengthRecord(CGStyle* style) : m_style(style) {}

    CGStyle* GetStyle() const { return m_style; }
    void SetStyle(CGStyle* style) { m_style = style; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    void AddItem(const Item& item) { m_items.push_back(item); }
    // The measuring tools' items: the dimension line 10 mm beside the path.
    void AddStraight(int sign, CGDPPrimitive* a, CGDPPrimitive* b);
    void AddAlongDesignCurve(int sign, CGDPPrimitive* a, CGDPPrimitive* b, CGDPPrimitive* curve);
    void AddAlongPieceCurve(int sign, CGDPPrimitive* a, CGDPPrimitive* b, CGPPrimitive* curve);
    const Item& GetItem(int i) const { return m_items[i]; }
    // -1 for an item that is not in the record.
    int GetItemIndex(const Item* item) const;
    void SetShown(int shown) { m_shown = shown; }
    int IsShown() const { return m_shown; }
    void GetLabelParams(int i, double& angle, int& offset, CPoint& labelOffset) const;
    void SetLabelParams(int i, double angle, int offset, CPoint labelOffset);

    // The signed length of an item, and of the record (the sum), in a size.
    // An item whose references are missing measures 0.
    int GetItemLength(int i, int size) const;
    int GetLength(int size) const;
    // The label of an item: the name, followed by ";n=" when the record
    // has more than one item.
    std::string GetLabel(int i) const;

    void Invalidate();
    void InvalidateElement(const CGPPrimitive* element);
    void InvalidateForElement(const CGPPrimitive* element) { InvalidateElement(element); }
    void InvalidateForDesignElement(const CGDPPrimitive* element);
    bool IsStale() const;
    bool RefersToDesignElement(const CGDPPrimitive* element) const;
    bool RefersToElement(const CGPPrimitive* element) const;
    // Items along the piece curve run along the structure curve instead
    // (a board made from a piece turns its curves into internal lines);
    // the record is invalidated when any item changed, which it answers.
    bool RedirectPieceCurve(const CGPPrimitive* curve, CGDPPrimitive* designCurve);
    bool RefersToPattern(const CGPattern* pattern) const;
    void ReplaceElement(CGDPPrimitive* a, CGDPPrimitive* b);
    void ReplacePatternElement(CGPPrimitive* oldElement, CGPPrimitive* newElement);
    // Adds the record to the measuring-record list of every element it measures.
    void RegisterWithRefs();
    void MarkRefsUsed();
    // The offsets and label offsets times the factor; the caches stay.
    void Scale(double factor);

    // Record: the name, the shown flag, the item count and the items, which
    // refer to elements by number (the style and its patterns are
    // numbered). Reading drops an item along a piece curve without one and
    // gives 0 for a damaged or short record.
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar);
    // Takes the name, the shown flag and the items; the items keep the
    // source's numbers for ResolveRefs.
    void CopyFrom(const CGLengthRecord& source);
    // Numbers that name nothing leave the reference null; every operation
    // treats such an item as measuring nothing.
    void ResolveRefs();
    void ResolveAfterRead() { ResolveRefs(); }

    // Rebuilds the dimension lines and label boxes of stale items.
    void Recalc();
    // Drawing and picking of a shown record, at the base size.
    CRect GetBoundRect();
    bool HitTest(CPoint p);
    // The first item whose dimension line passes within the tolerance.
    bool FindNearest(CPoint p, double tolerance, double& distance);
    void Draw(CDrawContext* dc, double scale, CPoint origin);
    void DrawInColor(CDrawContext* dc, COLORREF colour, double scale, CPoint origin);
    void Plot(CPlotDC* plot, double scale, CPoint origin);

private:
    void RecalcItem(Item& item, int index) const;
    CPoint LabelSize(const std::string& text) const;
    int UnitsPerMM() const;

    CGStyle* m_style;
    std::string m_name;
    int m_shown = 1;
    std::vector<Item> m_items;
};
