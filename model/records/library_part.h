// The library part (group-ware) element: a small vector drawing from the
// craft-picture library placed on a piece. It is the same in every size;
// its items are point marks, open or closed polylines and open or closed
// smooth curves through their stored points. On a symmetric piece shown
// folded it draws, plots and exports a mirrored copy as well.
#pragma once

#include <memory>
#include <vector>

#include "geometry/view_mapping.h"
#include "model/piece_element.h"

class CGPGroupWare;
struct CSymmetryAxisLine;

class CGGroupWareItem {
public:
    // Item kinds.
    enum : int { kPointMark = 0, kOpenCurve = 1, kClosedCurve = 2, kOpenPolyline = 3, kClosedPolyline = 4 };

    CGGroupWareItem() = default;
    explicit CGGroupWareItem(CGPGroupWare* owner) : m_owner(owner) {}
    CGGroupWareItem(CGPGroupWare* owner, int kind, int lineStyle, int lineWidth, CPointList ctrlPoints,
                    int hasStartTangent, int hasEndTangent);

    void Set(CGPGroupWare* owner, int kind, int lineStyle, int lineWidth, const CPointList& ctrlPoints,
             int hasStartTangent, int hasEndTangent);
    void Get(CGPGroupWare*& owner, int& kind, int& lineStyle, int& lineWidth, CPointList& ctrlPoints,
             int& hasStartTangent, int& hasEndTangent) const;
    // Takes the other item's values; the owner stays.
    void CopyFrom(const CGGroupWareItem& other);
    void SetOwner(CGPGroupWare* owner) { m_owner = owner; }
    int GetKind() const { return m_kind; }
    const CPointList& GetCtrlPoints() const { return m_ctrlPoints; }

    void SetDirty() { m_dirty = 1; }
    bool IsDirty() const { return m_dirty != 0; }
    // Rebuilds the drawing points and their rectangle when dirty.
    void Recalc();
    CRect GetRect();
    void GetPoints(CPointList& out);
    // The nearest point of the drawing within the tolerance, when (x, y)
    // lies in the item's rectangle.
    bool HitTest(int x, int y, double tolerance, double& distance);
    // Each stored point scaled about origin, turned about it, then moved.
    void Transform(CPoint origin, double sinA, double cosA, double scaleX, double scaleY, CPoint offset);
    void Scale(double factor);

    void Draw(CDrawContext* dc, COLORREF colour, const CPlacementTurn& turn, double scale, int ox, int oy,
              const CSymmetryAxisLine* mirror);
    void Plot(CPlotDC* plot, COLORREF colour, const CPlacementTurn& turn, double scale, int ox, int oy,
              const CSymmetryAxisLine* mirror);

    // Record: kind, line style, line width, the stored points, the two
    // tangent flags.
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar);
    // The per-size record: kind, line style, line width and the computed
    // points, as they are or mirrored.
    void WriteFlat(CArchive& ar);
    void WriteMirrored(CArchive& ar, const CSymmetryAxisLine& mirror);

    // Least bytes of a stored item: six int32.
    static constexpr std::size_t kMinBytes = 6 * 4;

private:
    // Points turned by the placement and mirrored when asked.
    CPointList PlacedPoints(const CPlacementTurn& turn, const CSymmetryAxisLine* mirror);
    double Tolerance() const;

    CGPGroupWare* m_owner = nullptr;
    int m_kind = kPointMark;
    int m_lineStyle = 0;
    int m_lineWidth = 0;
    CPointList m_ctrlPoints;
    int m_hasStartTangent = 0;
    int m_hasEndTangent = 0;
    int m_dirty = 1;
    CPointList m_points;
    CRect m_rect;
};

class CGPGroupWare : public CGPPrimitive {
public:
    using ItemList = std::vector<std::unique_ptr<CGGroupWareItem>>;

    explicit CGPGroupWare(CGPattern* pattern);

    // Takes the items themselves; every size becomes stale.
    void SetItems(ItemList items);
    // Takes copies of the items.
    void SetItemRecords(const std::vector<CGGroupWareItem>& items);
    // The element's own items (it keeps them).
    void GetItems(std::vector<CGGroupWareItem*>& out) const;
    void GetItemRecords(std::vector<CGGroupWareItem>& out) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    void Transform(CPoint origin, double sinA, double cosA, double scaleX, double scaleY, CPoint offset);

    void SetModified(int size) override;
    bool HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) override;
    QMKVT_PIECE_KIND_SLOTS;
    // Record: the type code, the item count, the items.
    static int SkipRead(CArchive& ar);

protected:
    // The union of the items' rectangles; the same in every size.
    CRect CalcBoundRect(int size) override;

private:
    ItemList m_items;
};
