// Strokes that run past each other at corners are chained into contours, and
// contours that pass the same point twice are cut into loops.
#include <algorithm>
#include <cmath>

#include "exchange/hpgl/hpgl_box_grid.h"
#include "exchange/hpgl/hpgl_converter.h"

namespace {

CRect WidenedHpglBox(const CRect& r, int by) {
    auto clampInt = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
    };
    return CRect(clampInt(static_cast<long long>(r.left) - by), clampInt(static_cast<long long>(r.top) - by),
                 clampInt(static_cast<long long>(r.right) + by), clampInt(static_cast<long long>(r.bottom) + by));
}

CRect UnionHpglBoxes(const std::vector<CHpglStroke*>& strokes) {
    if (strokes.empty()) return CRect(0, 0, 0, 0);
    CRect r = strokes[0]->box;
    for (const CHpglStroke* s : strokes) {
        r.left = std::min(r.left, s->box.left);
        r.top = std::min(r.top, s->box.top);
        r.right = std::max(r.right, s->box.right);
        r.bottom = std::max(r.bottom, s->box.bottom);
    }
    return r;
}

}  // namespace

int CHpglConverter::StrokesOverrun(const CHpglStroke& a, const CHpglStroke& b) {
    const int na = a.Count(), nb = b.Count();
    const int halfA = (na + 1) / 2, halfB = (nb + 1) / 2;
    // a's end half without its very last point, against b's start half.
    for (int i = na - halfA; i < na - 1; ++i)
        for (int j = 0; j < halfB; ++j)
            if (HpglDistance(a.points[i], b.points[j]) < 2.0) return 1;
    return 0;
}

int CHpglConverter::ChainStrokes(const std::vector<CHpglStroke*>& cluster, CHpglStroke& chain) {
    for (const CHpglStroke* s : cluster) chain.JoinStroke(*s);
    const int n = chain.Count();
    if (n == 0) return 0;
    const double gap = HpglDistance(chain.Tail(), chain.Head());
    if (gap < 5.0) return StrokeCrossesItself(chain);
    if (n > 2 && (chain.points[0] == chain.points[n - 2] || chain.points[n - 1] == chain.points[1]))
        return StrokeCrossesItself(chain);
    return 0;
}

void CHpglConverter::JoinOverrunStrokes() {
    std::vector<CHpglItem*>& items = *m_items;
    std::vector<CRect> boxes(items.size(), CRect(0, 0, -1, -1));
    std::vector<char> member(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->kind == kHpglStroke) {
            auto* s = static_cast<CHpglStroke*>(items[i]);
            s->UpdateBox();
            if (!s->points.empty()) boxes[i] = s->box;
        }
    HpglBoxGrid grid;
    grid.Build(boxes);
    std::vector<int> candidates;
    std::vector<CHpglStroke*> cluster;
    std::vector<std::size_t> clusterIndex;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i]->kind != kHpglStroke) continue;
        auto* start = static_cast<CHpglStroke*>(items[i]);
        if (start->used || start->visited || start->Count() <= 1) continue;
        cluster.assign(1, start);
        clusterIndex.assign(1, i);
        member[i] = 1;
        CRect clusterBox = start->box;
        start->visited = true;
        for (std::size_t m = 0; m < cluster.size(); ++m) {
            const CHpglStroke* current = cluster[m];
            // Only strokes within 2 units of this member can overrun it.
            grid.Query(WidenedHpglBox(current->box, 3), candidates);
            for (int k : candidates) {
                if (static_cast<std::size_t>(k) < i || member[k] || items[k]->kind != kHpglStroke) continue;
                auto* c = static_cast<CHpglStroke*>(items[k]);
                if (c == current || c->used || c->visited || !c->fromFile || c->Count() <= 1) continue;
                if (RectsDisjoint(c->box, clusterBox) || !StrokesOverrun(*current, *c)) continue;
                cluster.push_back(c);
                clusterIndex.push_back(static_cast<std::size_t>(k));
                member[k] = 1;
                clusterBox = WidenedHpglBox(UnionHpglBoxes(cluster), 5);
            }
        }
        for (std::size_t k : clusterIndex) member[k] = 0;
        if (cluster.size() <= 1) continue;
        auto chain = std::make_unique<CHpglStroke>();
        chain->fromFile = 0;
        if (!ChainStrokes(cluster, *chain)) continue;
        m_contours.push_back(chain.get());
        m_ownStrokes.push_back(std::move(chain));
        for (CHpglStroke* s : cluster) s->used = 1;
    }
}

void CHpglConverter::SplitSelfTouchingContours() {
    std::vector<int> order;
    for (std::size_t c = 0; c < m_contours.size(); ++c) {
        CHpglStroke* contour = m_contours[c];
        const int n = contour->Count();
        if (n <= 3) continue;
        // Positions up to n - 3, grouped by point; in each group the first
        // partner more than 3 positions on.
        order.resize(n - 2);
        for (int i = 0; i < n - 2; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](int x, int y) {
            const CHpglPoint &p = contour->points[x], &q = contour->points[y];
            if (p.x != q.x) return p.x < q.x;
            if (p.y != q.y) return p.y < q.y;
            return x < y;
        });
        int bestA = -1, bestB = -1;
        for (std::size_t g = 0; g < order.size();) {
            std::size_t h = g;
            while (h < order.size() && contour->points[order[h]] == contour->points[order[g]]) ++h;
            std::size_t partner = g;
            for (std::size_t k = g; k < h; ++k) {
                partner = std::max(partner, k + 1);
                while (partner < h && order[partner] - order[k] <= 3) ++partner;
                if (partner < h && (bestA < 0 || order[k] < bestA)) {
                    bestA = order[k];
                    bestB = order[partner];
                }
            }
            g = h;
        }
        if (bestA < 0) continue;
        CHpglStroke* loop = NewOwnStroke();
        for (int i = bestA; i <= bestB; ++i) loop->AddPoint(contour->points[i]);
        contour->points.erase(contour->points.begin() + bestA + 1, contour->points.begin() + bestB + 1);
        if (contour->pointFlags.size() > contour->points.size()) contour->pointFlags.clear();
        m_contours.push_back(loop);
    }
}
