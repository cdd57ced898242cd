// Outline selection among the contours, and the piece groups built around
// the outlines kept.
#include <algorithm>

#include "exchange/hpgl/hpgl_box_grid.h"
#include "exchange/hpgl/hpgl_converter.h"

void CHpglConverter::SelectOutlines() {
    // Size filter.
    std::vector<CHpglStroke*> kept;
    for (CHpglStroke* c : m_contours) {
        if (c->kind == kHpglOutline || c->kind == kHpglContour || c->kind == kHpglStroke) {
            c->UpdateBox();
            const long long w = HpglBoxWidth(c->box), h = HpglBoxHeight(c->box);
            if (HpglBoxEmpty(c->box) || (w < m_glyphWidth && h < m_glyphHeight)) continue;
            c->UpdateCentre();
        }
        kept.push_back(c);
    }
    m_contours = std::move(kept);
    const std::size_t n = m_contours.size();
    if (n <= 1) return;

    long long meanW = 0, meanH = 0;
    CRect large = m_contours[0]->box, all = m_contours[0]->box;
    for (CHpglStroke* c : m_contours) {
        const CRect& r = c->box;
        meanW += HpglBoxWidth(r) / static_cast<long long>(n);
        meanH += HpglBoxHeight(r) / static_cast<long long>(n);
        if (HpglBoxWidth(r) >= HpglBoxWidth(large) && HpglBoxHeight(r) >= HpglBoxHeight(large)) large = r;
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    auto sameBox = [](const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    bool frameDropped = false;
    CHpglStroke* lastFrame = nullptr;
    const long long lw = HpglBoxWidth(large), lh = HpglBoxHeight(large);
    if (n >= 20) {
        if (lw > 4 * meanW && lh > 4 * meanH) frameDropped = true;
        if (lw > 2 * meanW && lh > 2 * meanH && 0.9 * HpglBoxWidth(all) < lw && 0.9 * HpglBoxHeight(all) < lh) {
            std::erase_if(m_contours, [&](CHpglStroke* c) {
                if (c->kind != kHpglContour || !sameBox(c->box, large)) return false;
                frameDropped = true;
                lastFrame = c;
                return true;
            });
        }
    } else if (large.top < all.top + 10LL && large.bottom > all.bottom - 10LL && large.left < all.left + 10LL &&
               large.right > all.right - 10LL) {
        std::erase_if(m_contours, [&](CHpglStroke* c) {
            if (c->kind != kHpglContour || !sameBox(c->box, large) || c->Count() <= 4) return false;
            for (int i = 1; i < c->Count(); ++i) {
                const int x = HpglTrunc(c->points[i].x), y = HpglTrunc(c->points[i].y);
                const int px = HpglTrunc(c->points[i - 1].x), py = HpglTrunc(c->points[i - 1].y);
                const bool onFrame = x == large.left || x == large.right || y == large.top ||
                                     (y == large.bottom && (x == px || y == py));
                if (!onFrame) return false;
            }
            frameDropped = true;
            lastFrame = c;
            return true;
        });
    }
    if (frameDropped && lastFrame && m_contours.size() < 15) {
        double maxX = 0.0;
        for (CHpglStroke* c : m_contours)
            for (const CHpglPoint& p : c->points) maxX = std::max(maxX, p.x);
        if (large.right > maxX) m_contours.push_back(lastFrame);
    }

    // Nesting: a contour inside another contour is not an outline. Dropping
    // at once is the same as testing against the contours not yet dropped.
    std::vector<CRect> boxes;
    for (CHpglStroke* c : m_contours) boxes.push_back(c->box);
    HpglBoxGrid grid;
    grid.Build(boxes);
    std::vector<char> dropped(m_contours.size(), 0);
    std::vector<int> candidates;
    for (std::size_t i = 0; i < m_contours.size(); ++i) {
        CHpglStroke* c = m_contours[i];
        if (c->kind != kHpglContour) continue;
        grid.Query(c->box, candidates);
        for (int k : candidates) {
            CHpglStroke* h = m_contours[k];
            if (static_cast<std::size_t>(k) == i || dropped[k] || h->kind != kHpglContour) continue;
            if (!RectInside(c->box, h->box)) continue;
            if (LocatePoint(*h, c->centre) >= 0 || MostlyInside(*c, *h)) {
                dropped[i] = 1;
                break;
            }
        }
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_contours.size(); ++i)
        if (!dropped[i]) m_contours[out++] = m_contours[i];
    m_contours.resize(out);
}

void CHpglConverter::BuildPieceGroups() {
    std::vector<CRect> boxes;
    for (CHpglStroke* c : m_contours) {
        auto group = std::make_unique<CHpglPieceGroup>();
        group->outline.push_back(c);
        m_groups.push_back(std::move(group));
        c->UpdateBox();
        boxes.push_back(c->box);
    }
    if (m_groups.empty()) return;
    HpglBoxGrid grid;
    grid.Build(boxes);
    std::vector<int> candidates;
    std::vector<CHpglItem*>& items = *m_items;
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        CHpglItem* item = items[i];
        bool taken = false;
        if ((item->kind == kHpglStroke || item->kind == kHpglContour) && static_cast<CHpglStroke*>(item)->fromFile &&
            !static_cast<CHpglStroke*>(item)->points.empty()) {
            auto* s = static_cast<CHpglStroke*>(item);
            s->UpdateBox();
            s->UpdateCentre();
            grid.Query(s->box, candidates);
            for (int k : candidates) {
                CHpglPieceGroup& g = *m_groups[k];
                if (RectInside(s->box, g.outline[0]->box) && IsStrokeInside(*s, *g.outline[0])) {
                    g.innerStrokes.push_back(s);
                    s->used = 1;
                    break;
                }
            }
        } else if (item->kind == kHpglLabel) {
            auto* label = static_cast<CHpglLabel*>(item);
            const CHpglPoint& p = label->position;
            const int x = HpglTrunc(p.x), y = HpglTrunc(p.y);
            grid.Query(CRect(x, y, x + 1, y + 1), candidates);
            for (int k : candidates) {
                CHpglPieceGroup& g = *m_groups[k];
                const CRect& r = g.outline[0]->box;
                if (r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom &&
                    LocatePoint(*g.outline[0], p) >= 0) {
                    g.labels.push_back(label);
                    taken = true;
                    break;
                }
            }
        }
        if (!taken) items[out++] = item;
    }
    items.resize(out);
}

void CHpglConverter::SeparateInnerContours() {
    for (auto& group : m_groups) {
        if (group->outline.empty()) continue;
        const CRect r0 = group->outline[0]->box;
        const long long w = HpglBoxWidth(r0), h = HpglBoxHeight(r0);
        const long long left = r0.left + h / 4, right = r0.right - h / 4;
        const long long top = r0.top + w / 4, bottom = r0.bottom - w / 4;
        std::vector<CHpglStroke*> staying;
        for (CHpglStroke* s : group->innerStrokes) {
            const CRect& b = s->box;
            if (s->kind == kHpglContour && HpglBoxWidth(b) > m_glyphWidth && HpglBoxHeight(b) > m_glyphHeight &&
                b.left >= left && b.right <= right && b.top >= top && b.bottom <= bottom)
                group->innerContours.push_back(s);
            else
                staying.push_back(s);
        }
        group->innerStrokes = std::move(staying);
    }
}
