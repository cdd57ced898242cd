// A point of a pattern piece: one structure point of the piece marked as a
// point of the piece. It has no geometry of its own; in every size it sits
// where its anchor sits, is drawn as a dot and plotted as a point mark.
#pragma once

#include "model/piece_element.h"

class CGDPoint;

class CGPPoint : public CGPPrimitive {
public:
    explicit CGPPoint(CGPattern* pattern, CGDPoint* anchor = nullptr);

    void SetAnchor(CGDPoint* anchor);
    CGDPPrimitive* GetAnchor() const override;
    // The anchor's position in the size; (0, 0) without an anchor.
    CPoint GetPosition(int size) const;

    bool HitTest(int size, CPoint p, double tolerance, int& detail1, int& detail2, CPoint& hit,
                 double& distance) override;
    // detail gets the anchor.
    bool HitTestDistance(int size, CPoint p, double tolerance, void*& detail, double& distance) override;
    bool FindNearestPoint(int size, CPoint p, double tolerance, CGDPPrimitive*& point, CGPPrimitive*& element,
                          double& distance) override;
    QMKVT_MARK_KIND_SLOTS;

    static int SkipRead(CArchive& ar);

protected:
    void ListDesignRefs(CDesignRefSlots& slots) override;

private:
    // The position and, on a piece shown as a half, its mirror image.
    int PlacedPositions(int size, int cx, int cy, double sinA, double cosA, CPoint out[2]) const;

    CGDPoint* m_pAnchor = nullptr;
    int m_nAnchorId = -1;
};
