// Drill holes on a pattern piece: one on a structure point, or groups along a
// structure curve, laid out anew for every size; every hole carries the same
// attribute record.
#pragma once

#include <vector>

#include "model/marks/hole_mark.h"

// The attributes of a drill hole that importers, exporters, dialogs and
// tools pass around.
struct CLineStyleRec {
    // 0 "钻孔" drill, 1 "只画" draw only, 2 to 4 the cutter's tools "Drill M43" to "Drill M45".
    int m_nOperation = 0;
    int m_nRadius = 200;   // internal units
    int m_nMatchNo = 0;    // check and stripe matching number, 0 for none
    int m_bMatchX = 0;
    int m_bMatchY = 0;

    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar);
    static constexpr int kBytes = 5 * 4;
    friend bool operator==(const CLineStyleRec&, const CLineStyleRec&) = default;
};

class CGPDrill : public CGPHoleMark {
public:
    explicit CGPDrill(CGPattern* pattern);
    CGPDrill(CGPattern* pattern, CGDPPrimitive* anchor, const CLineStyleRec& hole);

    void SetSingle(CGDPPrimitive* anchor, const CLineStyleRec& hole);
    void SetFromStart(CGDPPrimitive* curve, const std::vector<int>& groupCounts, CGDPoint* startPoint, int forward,
                      const std::vector<int>& startOffsets, const std::vector<std::vector<int>>& gaps, int perGroup,
                      const std::vector<int>& spacing, const CLineStyleRec& hole);
    void SetBetween(CGDPPrimitive* curve, const std::vector<int>& groupCounts, CGDPoint* startPoint,
                    const std::vector<int>& startOffsets, CGDPoint* endPoint, const std::vector<int>& endOffsets,
                    int showFirst, int showLast, int perGroup, const std::vector<int>& spacing,
                    const CLineStyleRec& hole);
    void SetData(const CHoleLayout& layout, const CLineStyleRec& hole);
    void GetData(CHoleLayout& layout, CLineStyleRec& hole) const;

    void SetHoleParams(const CLineStyleRec& hole);
    CLineStyleRec GetHoleParams() const { return m_hole; }
    // Computed holes of the size, without recomputing.
    int GetHoleCount(int size) const;
    // The hole's centre and attributes; 0 when the size has no such hole.
    int GetHole(int size, int index, CPoint& centre, CLineStyleRec& hole);

    QMKVT_MARK_KIND_SLOTS;
    static int SkipRead(CArchive& ar, int version, int sizeCount);

    // One hole mark at a model point (tools use it for previews).
    static void DrawShape(CDrawContext* dc, COLORREF colour, CPoint centre, const CLineStyleRec& hole,
                          int unitsPerMM, double scale, int ox, int oy);
    static void PlotShape(CPlotDC* plot, CPoint centre, const CLineStyleRec& hole, int unitsPerMM, double scale,
                          int ox, int oy);

protected:
    void InsertCache(int index) override;
    void RemoveCache(int index) override;

private:
    CLineStyleRec m_hole;
    std::vector<CPointList> m_aHoles;   // per size, valid while the size is not stale
};
