#include "geometry/auto_arrange.h"

#include "geometry/units.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

double RectArea(const CRect& r) { return double(r.Width()) * double(r.Height()); }

void ResizeArrangeItem(CArrangeItem& item, int h) {
    CRect& r = item.rect;
    r.NormalizeRect();
    r.left -= h;
    r.top -= h;
    r.right += h;
    r.bottom += h;
    item.area = RectArea(r);
}

// Bottom-left corner of the item at p; the item reaches up to smaller y.
void PlaceArrangeItem(CArrangeItem& item, CPoint p) {
    const int w = item.rect.Width(), h = item.rect.Height();
    item.rect = CRect(p.x, p.y - h, p.x + w, p.y);
}

// The item as the turning rule would try it against the remaining height.
CArrangeItem TryTurning(const CArrangeItem& item, int remaining, bool turning) {
    CArrangeItem copy = item;
    if (!turning) return copy;
    const bool turn = item.portrait ? item.rect.Height() > remaining : item.rect.Width() < remaining;
    if (turn) TurnArrangeItem(copy);
    return copy;
}

bool OverlapsPlaced(const CRect& r, const std::vector<CArrangeItem>& placed) {
    for (const CArrangeItem& p : placed) {
        if (r.left < p.rect.right && p.rect.left < r.right && r.top < p.rect.bottom && p.rect.top < r.bottom) return true;
    }
    return false;
}

// The free space beside the pieces of one finished column, as pairs of a
// lower and an upper point, each reaching right to the column's edge.
class CColumnGaps {
public:
    CColumnGaps(std::vector<CPoint>& corners, int right, bool turning)
        : m_c(corners), m_right(right), m_turning(turning) {}

    void Fill(std::vector<CArrangeItem>& items, std::vector<CArrangeItem>& result) {
        while (m_c.size() > 2 && !items.empty()) {
            if (PlaceOne(items, result)) continue;
            const std::size_t before = m_c.size();
            Simplify(items);
            // Nothing placed and nothing left to merge: the column is done.
            if (m_c.size() == before) break;
        }
    }

private:
    bool PlaceOne(std::vector<CArrangeItem>& items, std::vector<CArrangeItem>& result) {
        for (std::size_t k = 0; k + 1 < m_c.size(); k += 2) {
            const CPoint L = m_c[k], U = m_c[k + 1];
            const int fw = m_right - U.x, fh = L.y - U.y;
            const double area = double(fw) * double(fh);
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!(items[i].area < area)) continue;
                CArrangeItem item = items[i];
                const int w = item.rect.Width(), h = item.rect.Height();
                if (!(fh >= h && fw >= w)) {
                    if (!(m_turning && fh >= w && fw >= h)) continue;
                    TurnArrangeItem(item);
                }
                PlaceArrangeItem(item, L);
                if (OverlapsPlaced(item.rect, result)) continue;
                const int iw = item.rect.Width(), ih = item.rect.Height();
                result.push_back(item);
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                const CPoint replaced[] = {{L.x + iw, L.y}, {L.x + iw, L.y - ih}, {U.x, L.y - ih}, U};
                m_c.erase(m_c.begin() + static_cast<std::ptrdiff_t>(k), m_c.begin() + static_cast<std::ptrdiff_t>(k) + 2);
                m_c.insert(m_c.begin() + static_cast<std::ptrdiff_t>(k), std::begin(replaced), std::end(replaced));
                return true;
            }
        }
        return false;
    }

    void Erase(std::size_t at, std::size_t count) {
        m_c.erase(m_c.begin() + static_cast<std::ptrdiff_t>(at), m_c.begin() + static_cast<std::ptrdiff_t>(at + count));
    }

    // Fuses the pair at k with the next pair, or the last pair with the one before.
    void Fuse(std::size_t k) {
        if (k + 3 < m_c.size()) {
            const int x = std::max(m_c[k + 1].x, m_c[k + 2].x);
            m_c[k].x = x;
            m_c[k + 3].x = x;
            Erase(k + 1, 2);
        } else if (k >= 2) {
            const int x = std::max(m_c[k + 1].x, m_c[k - 1].x);
            m_c[k - 2].x = x;
            m_c[k + 1].x = x;
            Erase(k - 1, 2);
        }
    }

    void Simplify(const std::vector<CArrangeItem>& items) {
        const CArrangeItem* ref = &items.front();
        for (const CArrangeItem& item : items) {
            if (item.area < items.front().area) {
                ref = &item;
                break;
            }
        }
        const int refW = ref->rect.Width(), refH = ref->rect.Height();
        for (std::size_t k = 0; k + 1 < m_c.size(); k += 2) {
            if (m_c.size() == 2) return;
            const CPoint L = m_c[k], U = m_c[k + 1];
            const bool last = k + 2 >= m_c.size();
            const int gw = m_right - L.x, gh = L.y - U.y;
            if (L.x == m_right) continue;
            if (double(gw) * double(gh) < ref->area) {
                Fuse(k);
            } else if (!last && m_c[k + 2].x == U.x) {
                Erase(k + 1, 2);
            } else if (last && k >= 2 && m_c[k - 1].x == L.x) {
                Erase(k - 1, 2);
            } else if (!(refW <= gh && refH <= gh && refW <= gw && refH <= gw)) {
                Fuse(k);
            }
        }
        for (std::size_t k = 0; k + 1 < m_c.size(); k += 2) {
            if (m_c.size() == 2) return;
            const bool last = k + 2 >= m_c.size();
            if (!last && m_c[k + 1] == m_c[k + 2]) {
                Erase(k + 1, 2);
            } else if (last && k >= 2 && m_c[k] == m_c[k - 1]) {
                Erase(k - 1, 2);
            }
        }
    }

    std::vector<CPoint>& m_c;
    int m_right;
    bool m_turning;
};

}  // namespace

std::vector<CArrangeItem> BuildArrangeItems(const std::vector<CRect>& rects) {
    std::vector<CArrangeItem> items;
    items.reserve(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        CArrangeItem item;
        item.rect = rects[i];
        item.index = static_cast<int>(i);
        item.area = RectArea(item.rect);
        item.portrait = item.rect.Width() < item.rect.Height() ? 1 : 0;
        items.push_back(item);
    }
    return items;
}

bool SomeItemNeedsTurning(const std::vector<CArrangeItem>& items, int bandHeight) {
    return std::any_of(items.begin(), items.end(), [bandHeight](const CArrangeItem& item) {
        return item.rect.Height() > bandHeight && item.rect.Width() < bandHeight;
    });
}

void TurnArrangeItem(CArrangeItem& item) {
    CRect& r = item.rect;
    // Both corners a quarter turn about the centre, then normalised.
    const double cx = (double(r.left) + r.right) / 2, cy = (double(r.top) + r.bottom) / 2;
    const int x1 = RoundToInt(cx - (r.top - cy)), y1 = RoundToInt(cy + (r.left - cx));
    const int x2 = RoundToInt(cx - (r.bottom - cy)), y2 = RoundToInt(cy + (r.right - cx));
    r = CRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    item.turned = 1;
}

void ArrangeItems(std::vector<CArrangeItem>& items, int bandHeight, int gap, bool turning) {
    if (items.empty()) return;
    const int h = RoundToInt(gap / 2.0);
    for (CArrangeItem& item : items) ResizeArrangeItem(item, h);
    const int band = bandHeight + gap;
    std::stable_sort(items.begin(), items.end(), [](const CArrangeItem& a, const CArrangeItem& b) { return a.area > b.area; });

    std::vector<CArrangeItem> result;
    result.reserve(items.size());
    std::vector<CPoint> corners;
    CPoint p(0, 0);
    const int y0 = 0;
    int d = band, right = 0;
    auto take = [&](std::size_t i, const CArrangeItem& placed) {
        result.push_back(placed);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    };

    CArrangeItem first = TryTurning(items.front(), d, turning);
    PlaceArrangeItem(first, p);
    right = p.x + first.rect.Width();
    d -= first.rect.Height();
    if (d < 0) {
        p = CPoint(right, y0);
        d = band;
    } else {
        corners.push_back({p.x + first.rect.Width(), p.y});
        corners.push_back({p.x + first.rect.Width(), p.y - first.rect.Height()});
        p.y -= first.rect.Height();
    }
    take(0, first);

    while (!items.empty()) {
        std::size_t taken = items.size();
        CArrangeItem candidate;
        for (std::size_t i = 0; i < items.size(); ++i) {
            candidate = TryTurning(items[i], d, turning);
            if (candidate.rect.Height() < d) {
                taken = i;
                break;
            }
        }
        if (taken == items.size() && d == band) {
            // Taller than the band: a column of its own.
            PlaceArrangeItem(candidate, p);
            right = p.x + candidate.rect.Width();
            p = CPoint(right, y0);
            take(items.size() - 1, candidate);
            continue;
        }
        if (taken < items.size()) {
            PlaceArrangeItem(candidate, p);
            d -= candidate.rect.Height();
            right = std::max(right, p.x + candidate.rect.Width());
            corners.push_back({p.x + candidate.rect.Width(), p.y});
            corners.push_back({p.x + candidate.rect.Width(), p.y - candidate.rect.Height()});
            p.y -= candidate.rect.Height();
            take(taken, candidate);
            continue;
        }
        // The column is full: its top gap reaches the band's edge.
        if (!corners.empty()) corners.back().y = y0 - band;
        p = CPoint(right, y0);
        d = band;
        CColumnGaps(corners, right, turning).Fill(items, result);
        corners.clear();
    }
    std::sort(result.begin(), result.end(), [](const CArrangeItem& a, const CArrangeItem& b) { return a.index < b.index; });
    for (CArrangeItem& item : result) ResizeArrangeItem(item, -h);
    items = std::move(result);
}

std::vector<CArrangeItem> ArrangeRectangles(const std::vector<CRect>& rects, int bandHeight, int gap,
                                            bool allowTurning) {
    std::vector<CArrangeItem> plain = BuildArrangeItems(rects);
    if (!allowTurning) {
        ArrangeItems(plain, bandHeight, gap, false);
        return plain;
    }
    if (SomeItemNeedsTurning(plain, bandHeight)) {
        ArrangeItems(plain, bandHeight, gap, true);
        return plain;
    }
    std::vector<CArrangeItem> turned = plain;
    ArrangeItems(plain, bandHeight, gap, false);
    ArrangeItems(turned, bandHeight, gap, true);
    auto width = [](const std::vector<CArrangeItem>& list) {
        if (list.empty()) return 0;
        CRect all = list.front().rect;
        for (const CArrangeItem& item : list) all |= item.rect;
        return all.Width();
    };
    return width(turned) < width(plain) ? turned : plain;
}
