// Made-to-measure objects of a pattern: axes and dimensions derive from
// CGMTMPrimitive; the pattern turns them into point records that place its
// structure points per size. They arrive with documents and pattern copies
// only; the program keeps, resizes, copies and writes them back unchanged.
#pragma once

#include <string>
#include <vector>

#include "model/draw_forward.h"
#include "model/placement.h"
#include "platform/types.h"

class CGPattern;
class CGStyle;
class CGDPPrimitive;
class CGDPoint;
class CGPPrimitive;

enum : int { kMTMAxis = 1, kMTMRule = 2, kMTMDimension = kMTMRule };

// The slots every made-to-measure kind overrides together: drawing and
// plotting, hitting and bounds, sizes, references and the stored record.
#define QMKVT_MTM_KIND_SLOTS                                                                           \
    void Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) override;          \
    void Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) override;             \
    int HitTest(int size, CPoint point, double tolerance, CPoint& nearest, double& distance) override; \
    CRect GetPlacedRect(int size, CPoint centre, double sine, double cosine, CPoint offset) override;  \
    void InsertSize(int index) override;                                                               \
    void RemoveSize(int index) override;                                                               \
    int RefersTo(const CGDPPrimitive* element) const override;                                         \
    int RefersToElement(const CGPPrimitive* element) const override;                                   \
    void MarkRefsUsed() override;                                                                      \
    void LinkRefs() override;                                                                          \
    int Read(CArchive& ar) override;                                                                   \
    int Write(CArchive& ar) override;                                                                  \
    void CopyFrom(const CGMTMPrimitive& source) override;                                              \
    void ResolveReferences() override

class CGMTMPrimitive {
public:
    // One stale flag per size of the pattern's style, all set.
    explicit CGMTMPrimitive(CGPattern* pattern);
    virtual ~CGMTMPrimitive() = default;
    CGMTMPrimitive(const CGMTMPrimitive&) = delete;
    CGMTMPrimitive& operator=(const CGMTMPrimitive&) = delete;

    virtual int GetKind() const = 0;
    // Marks the size's geometry for recomputation; -1: every size; a size
    // outside the list is ignored.
    void SetModified(int size);
    bool IsStale(int size) const;
    void ClearStale(int size);
    // The per-size lists grow and shrink with the style's sizes; a new size
    // starts stale. Kinds extend these with their own per-size arrays.
    virtual void InsertSize(int index);
    virtual void RemoveSize(int index);
    // Recomputes the geometry of one size.
    virtual void Recalc(int /*size*/) {}
    // Whether point lies within tolerance of the size's geometry: nearest
    // and distance tell where; without a hit nearest is (0, 0) and distance
    // the largest double.
    virtual int HitTest(int size, CPoint point, double tolerance, CPoint& nearest, double& distance);
    // The bounds of the size's geometry turned about centre by the placement
    // angle and moved back by offset; empty without geometry.
    virtual CRect GetPlacedRect(int /*size*/, CPoint /*centre*/, double /*sine*/, double /*cosine*/,
                                CPoint /*offset*/) {
        return CRect();
    }
    // Draws the size's geometry in colour: turned by the placement's turn,
    // then mapped to the view by its scale and origin. Plot sends it to the
    // plot output the same way.
    virtual void Draw(CDrawContext* /*dc*/, const CPlacement& /*place*/, int /*size*/, COLORREF /*colour*/) {}
    virtual void Plot(CPlotDC* /*plot*/, const CPlacement& /*place*/, int /*size*/, COLORREF /*colour*/) {}
    // Draw and Plot in the kind's own colour: the shadow colour in a linked
    // twin; otherwise on screen orange for an axis and teal for a
    // dimension, on paper the colour of the size.
    void DrawDefault(CDrawContext* dc, const CPlacement& place, int size);
    void PlotDefault(CPlotDC* plot, const CPlacement& place, int size);
    virtual int RefersTo(const CGDPPrimitive* /*element*/) const { return 0; }
    virtual int RefersToElement(const CGPPrimitive* /*element*/) const { return 0; }
    virtual void MarkRefsUsed() {}
    // Registers with the structure elements it refers to (AddDesignDependant).
    virtual void LinkRefs() {}
    // Read starts after the kind, which the pattern reader has taken; Write
    // writes the kind too. Both return 0 on failure.
    virtual int Read(CArchive& /*ar*/) { return 1; }
    virtual int Write(CArchive& /*ar*/) { return 1; }
    virtual void CopyFrom(const CGMTMPrimitive& /*source*/) {}
    // Turns the stored numbers of a read or a copy into pointers, once every
    // element of the pattern exists.
    virtual void ResolveReferences() {}

    // Position in the pattern's list, numbered by the pattern before it
    // writes the list (a dimension stores its axis by it).
    void SetNumber(int n) { m_number = n; }
    int GetNumber() const { return m_number; }
    CGPattern* GetPattern() const { return m_pattern; }
    CGStyle* GetStyle() const;
    int GetSizeCount() const { return static_cast<int>(m_stale.size()); }

protected:
    // The first of the polylines (of two points or more) that point lies
    // on within tolerance, as HitTest reports it.
    static int HitPolylines(const std::vector<const CPointList*>& lists, CPoint point, double tolerance,
                            CPoint& nearest, double& distance);
    // The bounds of the points turned about centre and moved back by offset.
    static CRect PlacedRect(const CPointList& points, CPoint centre, double sine, double cosine, CPoint offset);
    // The pattern's design element at a stored id (null for -1 or an id out
    // of range) and a design element's id (-1 for null or a stranger).
    CGDPoint* PointAt(int id) const;
    int IdOf(const CGDPPrimitive* element) const;
    CGPPrimitive* ElementAt(int index) const;
    int IndexOf(const CGPPrimitive* element) const;

private:
    CGPattern* m_pattern;
    int m_number = -1;
    std::vector<int> m_stale;   // per size: 1 while the geometry must be recomputed
};

// Inserting and removing one entry of a per-size array: a new entry copies
// its neighbour (the last entry when it is appended), or value when the
// array was empty.
namespace mtm {

template <class T>
void InsertSizeEntry(std::vector<T>& list, int index, const T& value = T()) {
    const int n = static_cast<int>(list.size());
    if (index < 0) index = 0;
    if (index > n) index = n;
    const T copy = n == 0 ? value : list[index < n ? index : n - 1];
    list.insert(list.begin() + index, copy);
}

template <class T>
void RemoveSizeEntry(std::vector<T>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

}  // namespace mtm

// One way a point follows a reference point.
struct CGMTMComponent {
    CGDPoint* reference = nullptr;        // null: the component is empty
    CGPPrimitive* curve = nullptr;        // along-a-curve component: the piece curve
    std::string formula;
    std::vector<double> factors;          // per size
    std::vector<CPoint> vectors;          // per size

    bool IsSet() const { return reference != nullptr; }
    void Empty() { *this = CGMTMComponent(); }
};

// A control point of a piece curve or a structure curve as made-to-measure
// placement reads it.
struct CMTMCtrlPoint {
    CGDPoint* point = nullptr;
    int graded = 0;   // a grade point: a key of the curve
    int mark = 0;     // nonzero: placed by made-to-measure rules
};

// Places one structure point per size from the made-to-measure axes and rules.
struct CGMTMPointRecord {
    CGDPoint* point = nullptr;
    CGMTMComponent a;   // x follows the reference
    CGMTMComponent b;   // y follows the reference
    CGMTMComponent c;   // distance from the reference
    CGMTMComponent d;   // length along a curve from the reference
    int mark = 0;       // 1: a follow record between key points of a curve

    bool HasAnyComponent() const { return a.IsSet() || b.IsSet() || c.IsSet() || d.IsSet(); }
};
