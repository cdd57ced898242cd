#include "grading/piece_spread.h"

bool FindOverlaps(const CRect& r, const std::vector<CRect>& placed, std::vector<CRect>& out) {
    out.clear();
    for (const CRect& p : placed) {
        CRect i;
        if (i.IntersectRect(r, p)) out.push_back(p);
    }
    return !out.empty();
}

CPoint ComputeSpreadShift(const CRect& cur, const std::vector<CRect>& placed) {
    CRect moving = cur;
    for (const CRect& p : placed) {
        CRect i;
        if (!i.IntersectRect(p, moving)) continue;
        if (i == p) i = moving;
        else if (i == moving) i = p;
        const CPoint d = moving.CenterPoint() - p.CenterPoint();
        if (i.Height() < i.Width()) moving.OffsetRect(0, d.y <= 0 ? -i.Height() : i.Height());
        else moving.OffsetRect(d.x <= 0 ? -i.Width() : i.Width(), 0);
    }
    return moving.CenterPoint() - cur.CenterPoint();
}

void PlaceLeftoverPieces(const std::vector<CRect>& leftovers, const std::vector<CRect>& placed,
                         std::vector<CPoint>& shifts) {
    shifts.assign(leftovers.size(), CPoint());
    CRect u;
    for (const CRect& p : placed) u.UnionRect(u, p);
    if (u.Width() > u.Height()) {
        CPoint pos(u.left, u.bottom);
        int rowHeight = 0, widthLeft = u.Width();
        for (std::size_t k = 0; k < leftovers.size(); ++k) {
            const CRect& r = leftovers[k];
            shifts[k] = pos - r.TopLeft();
            rowHeight = std::max(rowHeight, r.Height());
            if (r.Width() < widthLeft) {
                widthLeft -= r.Width();
                pos.x += r.Width();
            } else {
                widthLeft = u.Width();
                pos.x = u.left;
                pos.y += rowHeight;
            }
        }
    } else {
        CPoint pos(u.right, u.top);
        int columnWidth = 0, heightLeft = u.Height();
        for (std::size_t k = 0; k < leftovers.size(); ++k) {
            const CRect& r = leftovers[k];
            shifts[k] = pos - r.TopLeft();
            columnWidth = std::max(columnWidth, r.Width());
            if (r.Height() < heightLeft) {
                heightLeft -= r.Height();
                pos.y += r.Height();
            } else {
                heightLeft = u.Height();
                pos.y = u.top;
                pos.x += columnWidth;
            }
        }
    }
}

bool SpreadRectangles(const std::vector<CRect>& rects, std::vector<CPoint>& shifts) {
    shifts.assign(rects.size(), CPoint());
    if (rects.size() < 2) return false;
    std::vector<CRect> placed = {rects.front()};
    std::vector<CRect> leftovers;
    std::vector<std::size_t> leftoverIndex;
    bool moved = false;
    std::vector<CRect> overlaps;
    for (std::size_t k = 1; k < rects.size(); ++k) {
        CRect cur = rects[k];
        int tries = 0;
        bool leftover = false;
        while (FindOverlaps(cur, placed, overlaps)) {
            moved = true;
            if (tries == kSpreadTries) {
                leftover = true;
                break;
            }
            cur.OffsetRect(ComputeSpreadShift(cur, placed));
            ++tries;
        }
        if (leftover) {
            leftovers.push_back(rects[k]);
            leftoverIndex.push_back(k);
        } else {
            shifts[k] = cur.CenterPoint() - rects[k].CenterPoint();
            placed.push_back(cur);
        }
    }
    if (!leftovers.empty()) {
        std::vector<CPoint> extra;
        PlaceLeftoverPieces(leftovers, placed, extra);
        for (std::size_t j = 0; j < leftovers.size(); ++j) shifts[leftoverIndex[j]] = extra[j];
    }
    if (!moved) shifts.assign(rects.size(), CPoint());
    return moved;
}
