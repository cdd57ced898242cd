// A made-to-measure axis: a vertical (orientation 1) or horizontal
// (orientation 2) line through a reference point or a group of points; the
// points on it keep the reference point's x (vertical) or y (horizontal) in
// every size.
#pragma once

#include <vector>

#include "model/mtm_primitive.h"

class CGMTMAxis : public CGMTMPrimitive {
public:
    CGMTMAxis(int orientation, CGPattern* pattern);

    int GetKind() const override { return kMTMAxis; }
    CGDPoint* GetOrigin() const { return m_origin; }
    int GetDirectionKind() const { return m_orientation; }
    void GetExtensions(int& extStart, int& extEnd) const;
    // Changes only the drawn length: no rebuild of the point records.
    void SetExtensions(int extStart, int extEnd);
    // The points on the axis and, at the same positions, the piece curve
    // whose control point uses each point (entries may be null).
    void GetLists(std::vector<CGDPoint*>& points, std::vector<CGPPrimitive*>& elements) const;
    // Changes what the placement reads, so the pattern's point records are rebuilt.
    void Set(CGDPoint* origin, int orientation, std::vector<CGDPoint*> points, std::vector<CGPPrimitive*> elements);

    // The axis line of the size in pattern coordinates: two points, or none
    // when the axis has nothing to run through.
    void Recalc(int size) override;
    const std::vector<CPoint>& GetLine(int size);
    // Both ends of the size's line; (0x7FFFFFFF, 0x7FFFFFFF) twice without one.
    void GetEnds(int size, CPoint& start, CPoint& end);
    // Draw: the line with a dot at each end, and the marks of the listed points on
    // their piece curves or internal lines. Plot: the line with a point mark
    // at each end; nothing in a cutting pass.
    QMKVT_MTM_KIND_SLOTS;
    // Passes over an axis record after its kind; 0 when it is cut short.
    static int SkipRead(CArchive& ar);

private:
    struct Stored {
        int origin = -1;
        std::vector<int> points;
        std::vector<int> elements;
    };
    // The references as numbers of this pattern (the kept numbers while unresolved).
    Stored GetStored() const;

    CGDPoint* m_origin = nullptr;
    int m_orientation;
    int m_extStart = 0;
    int m_extEnd = 0;
    std::vector<CGDPoint*> m_points;
    std::vector<CGPPrimitive*> m_elements;
    std::vector<std::vector<CPoint>> m_lines;   // per size
    // The references as numbers while reading, writing and copying. Until
    // they are resolved they are what the axis writes back.
    int m_storedOrigin = -1;
    std::vector<int> m_storedPoints;
    std::vector<int> m_storedElements;
    bool m_resolved = true;
};
