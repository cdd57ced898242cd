// The converter object and the first stage of the plot conversion: loose
// strokes become closed contours, and the piece outlines are kept.
#include <algorithm>

#include "exchange/hpgl/hpgl_box_grid.h"
#include "exchange/hpgl/hpgl_converter.h"

namespace {

CHpglStroke* HpglAsStroke(CHpglItem* item) {
    return item && item->kind != kHpglLabel ? static_cast<CHpglStroke*>(item) : nullptr;
}

}  // namespace

void CStrokeNode::RemoveFirst(const CHpglStroke* s) {
    auto it = std::find(strokes.begin(), strokes.end(), s);
    if (it != strokes.end()) strokes.erase(it);
}

CHpglConverter::CHpglConverter() : m_items(&m_parser.Items()) {}

CHpglConverter::~CHpglConverter() = default;

bool CHpglConverter::Run(const std::string& path, double unitsPerMM, int mode, std::string& error) {
    if (!m_parser.ReadFile(path, error)) return false;
    m_unitsPerMM = unitsPerMM;
    m_mode = mode;
    m_items = &m_parser.Items();
    Convert();
    return true;
}

bool CHpglConverter::RunText(const std::string& text, double unitsPerMM, int mode) {
    if (!m_parser.ReadText(text)) return false;
    m_unitsPerMM = unitsPerMM;
    m_mode = mode;
    m_items = &m_parser.Items();
    Convert();
    return true;
}

void CHpglConverter::ConvertItems(std::vector<std::unique_ptr<CHpglItem>> items, double unitsPerMM) {
    m_unitsPerMM = unitsPerMM;
    m_givenItems = std::move(items);
    m_givenList.clear();
    for (auto& item : m_givenItems) {
        if (item->kind != kHpglLabel) item->kind = kHpglStroke;
        m_givenList.push_back(item.get());
    }
    m_items = &m_givenList;
    Convert();
}

void CHpglConverter::Convert() {
    FindOutlines();
    BuildPieceGroups();
    SeparateInnerContours();
    FindMarks();
    DropGlyphGroups();
    GetPlotExtent();
}

CHpglStroke* CHpglConverter::NewOwnStroke() {
    m_ownStrokes.push_back(std::make_unique<CHpglStroke>());
    m_ownStrokes.back()->fromFile = 0;
    return m_ownStrokes.back().get();
}

void CHpglConverter::FindOutlines() {
    RetireShortStrokes();
    const std::size_t a = m_contours.size();
    TakeClosedStrokes();
    RetireCoveredStrokes(a);
    const std::size_t b = m_contours.size();
    CloseRetracedStrokes();

    CStrokeNodeArray nodes;
    BuildEndpointGraph(nodes);
    for (;;) {
        const std::size_t before = nodes.size();
        JoinAtTwoWayNodes(nodes);
        TakeLoopsAtNodes(nodes);
        if (nodes.size() == before) {
            ResolveCrossings(nodes);
            TakeLoopsAtNodes(nodes);
        }
        if (nodes.size() == before) break;
    }
    ResolveDanglingEnds(nodes);
    nodes.clear();

    RetireCoveredStrokes(b);
    const std::size_t c = m_contours.size();
    JoinOverrunStrokes();
    SplitSelfTouchingContours();
    RetireCoveredStrokes(c);
    CloseRetracedStrokes();
    RemoveRepeatedPoints();
    MarkContoursPending();
    SelectOutlines();
    MarkContoursOutlines();
}

void CHpglConverter::RetireShortStrokes() {
    for (CHpglItem* item : *m_items)
        if (CHpglStroke* s = HpglAsStroke(item); s && s->kind == kHpglStroke && s->Count() < 2) s->used = 1;
}

void CHpglConverter::TakeClosedStrokes() {
    for (CHpglItem* item : *m_items) {
        CHpglStroke* s = HpglAsStroke(item);
        if (!s || s->kind != kHpglStroke || s->used || !IsClosedStroke(*s)) continue;
        s->kind = kHpglOutline;
        m_contours.push_back(s);
        s->used = 1;
    }
}

void CHpglConverter::RetireCoveredStrokes(std::size_t start) {
    const std::size_t end = m_contours.size();
    if (end <= start) return;
    std::vector<CRect> boxes;
    boxes.reserve(end - start);
    for (std::size_t i = start; i < end; ++i) {
        m_contours[i]->UpdateBox();
        boxes.push_back(m_contours[i]->box);
    }
    HpglBoxGrid grid;
    grid.Build(boxes);
    std::vector<int> candidates;
    for (CHpglItem* item : *m_items) {
        CHpglStroke* s = HpglAsStroke(item);
        if (!s || s->kind != kHpglStroke || !s->fromFile || s->used || s->Count() == 1 || s->points.empty()) continue;
        s->UpdateBox();
        grid.Query(s->box, candidates);
        for (int k : candidates) {
            CHpglStroke& contour = *m_contours[start + k];
            if (!RectInside(s->box, boxes[k])) continue;
            if (IsStrokeInside(*s, contour) || IsStrokeOnContour(*s, contour)) {
                s->used = 1;
                break;
            }
        }
    }
}

void CHpglConverter::CloseRetracedStrokes() {
    for (CHpglItem* item : *m_items) {
        CHpglStroke* s = HpglAsStroke(item);
        if (!s || (s->kind != kHpglStroke && s->kind != kHpglContour && s->kind != kHpglOutline)) continue;
        const int n = s->Count();
        if (s->used || n <= 4) continue;
        if (s->points[0] == s->points[n - 2] && HpglDistance(s->points[n - 2], s->points[n - 1]) < 100.0) {
            s->points.pop_back();
            if (s->pointFlags.size() > s->points.size()) s->pointFlags.resize(s->points.size());
            s->kind = kHpglOutline;
            s->used = 1;
            m_contours.push_back(s);
        }
    }
}

void CHpglConverter::RemoveRepeatedPoints() {
    std::vector<CHpglStroke*> kept;
    kept.reserve(m_contours.size());
    for (CHpglStroke* c : m_contours) {
        if (c->Count() > 1) {
            std::vector<char> mask(c->points.size(), 0);
            std::size_t last = 0;
            for (std::size_t i = 1; i < c->points.size(); ++i) {
                if (c->points[i] == c->points[last])
                    mask[i] = 1;
                else
                    last = i;
            }
            c->RemoveMarked(mask);
            if (c->Count() == 1) continue;
        }
        kept.push_back(c);
    }
    m_contours = std::move(kept);
}

void CHpglConverter::MarkContoursPending() {
    for (CHpglStroke* c : m_contours)
        if (c->kind != kHpglLabel && c->kind != 16) c->kind = kHpglContour;
}

void CHpglConverter::MarkContoursOutlines() {
    for (CHpglStroke* c : m_contours)
        if (c->kind != kHpglLabel && c->kind != 16) c->kind = kHpglOutline;
}

// Endpoint graph joining.

void CHpglConverter::BuildEndpointGraph(CStrokeNodeArray& nodes) {
    for (CHpglItem* item : *m_items) {
        CHpglStroke* s = HpglAsStroke(item);
        if (!s || s->kind != kHpglStroke || s->used || s->Count() <= 1) continue;
        for (const CHpglPoint& end : {s->Head(), s->Tail()}) {
            CStrokeNode& node = nodes[end];
            node.point = end;
            node.strokes.push_back(s);
        }
    }
}

bool CHpglConverter::JoinStrokes(const CHpglStroke& a, const CHpglStroke& b, CHpglStroke& joined) {
    for (const CHpglPoint& p : a.points) joined.AddPoint(p);
    if (a.points.empty() || b.points.empty()) return false;
    const int nb = b.Count();
    std::vector<CHpglPoint> front;
    if (a.Head() == b.Tail()) {
        front.assign(b.points.begin(), b.points.end() - 1);
    } else if (a.Head() == b.Head()) {
        front.assign(b.points.rbegin(), b.points.rend() - 1);
    } else if (a.Tail() == b.Head()) {
        for (int i = 1; i < nb; ++i) joined.AddPoint(b.points[i]);
        return true;
    } else if (a.Tail() == b.Tail()) {
        for (int i = nb - 2; i >= 0; --i) joined.AddPoint(b.points[i]);
        return true;
    } else {
        return false;
    }
    for (const CHpglPoint& p : front) joined.AddPoint(p);   // widens the box
    std::rotate(joined.points.begin(), joined.points.end() - static_cast<std::ptrdiff_t>(front.size()),
                joined.points.end());
    return true;
}

bool CHpglConverter::JoinAtTwoWayNodes(CStrokeNodeArray& nodes) {
    bool changedAny = false;
    bool changed = true;
    while (changed) {
        changed = false;
        for (auto it = nodes.begin(); it != nodes.end();) {
            CStrokeNode& node = it->second;
            if (node.strokes.size() != 2) {
                ++it;
                continue;
            }
            CHpglStroke* s1 = node.strokes[0];
            CHpglStroke* s2 = node.strokes[1];
            CHpglStroke* joined = NewOwnStroke();
            JoinStrokes(*s1, *s2, *joined);
            const bool closed = IsClosedStroke(*joined) != 0;
            if (closed) m_contours.push_back(joined);
            for (CHpglStroke* s : {s2, s1}) {
                const CHpglPoint far = s->Head() == node.point ? s->Tail() : s->Head();
                auto f = nodes.find(far);
                if (f == nodes.end()) continue;
                f->second.RemoveFirst(s);
                if (!closed) f->second.strokes.push_back(joined);
                changed = changedAny = true;
            }
            // The node after the removed one waits for the next scan.
            it = nodes.erase(it);
            if (it != nodes.end()) ++it;
        }
    }
    return changedAny;
}

void CHpglConverter::TakeLoopsAtNodes(CStrokeNodeArray& nodes) {
    for (auto& [point, node] : nodes) {
        if (node.strokes.size() < 2) continue;
        bool again = true;
        while (again) {
            again = false;
            for (std::size_t i = 0; i < node.strokes.size() && !again; ++i)
                for (std::size_t j = i + 1; j < node.strokes.size(); ++j)
                    if (node.strokes[i] == node.strokes[j]) {
                        m_contours.push_back(node.strokes[i]);
                        node.strokes.erase(node.strokes.begin() + static_cast<std::ptrdiff_t>(j));
                        node.strokes.erase(node.strokes.begin() + static_cast<std::ptrdiff_t>(i));
                        again = true;
                        break;
                    }
        }
    }
}

bool CHpglConverter::ResolveCrossings(CStrokeNodeArray& nodes) {
    bool changedAny = false;
    bool changed = true;
    while (changed) {
        changed = false;
        for (auto it = nodes.begin(); it != nodes.end();) {
            CStrokeNode& node = it->second;
            std::vector<CHpglStroke*> ending, starting;
            if (node.strokes.size() == 4)
                for (CHpglStroke* s : node.strokes) (s->Head() == node.point ? starting : ending).push_back(s);
            if (ending.size() != 2 || starting.size() != 2) {
                ++it;
                continue;
            }
            CHpglStroke *e1 = ending[0], *e2 = ending[1], *s1 = starting[0], *s2 = starting[1];
            const CHpglPoint a = e1->points[e1->Count() - 2];
            const CHpglPoint b1 = s1->points[1];
            const CHpglPoint b2 = s2->points[1];
            const int t = IntersectPlotSegmentsEx(node.point, a, node.point, b1);
            const int o = IntersectPlotSegmentsEx(node.point, a, node.point, b2);
            CHpglStroke *pair1 = nullptr, *pair2 = nullptr;   // what e1 and e2 continue into
            if (t == 2 && o == 1) {
                pair1 = s2, pair2 = s1;
            } else if (t == 1 && o == 2) {
                pair1 = s1, pair2 = s2;
            } else if (t == 1 && o == 1) {
                if (s1->Tail() == e1->Head() || SameStroke(*e1, *e2) || SameStroke(*s1, *s2))
                    pair1 = s1, pair2 = s2;
                else if (s2->Tail() == e1->Head())
                    pair1 = s2, pair2 = s1;
            }
            if (!pair1) {
                ++it;
                continue;
            }
            CHpglStroke* joined1 = NewOwnStroke();
            JoinStrokes(*pair1, *e1, *joined1);
            const bool closed1 = IsClosedStroke(*joined1) != 0;
            if (closed1) m_contours.push_back(joined1);
            CHpglStroke* joined2 = NewOwnStroke();
            JoinStrokes(*pair2, *e2, *joined2);
            const bool closed2 = IsClosedStroke(*joined2) != 0;
            if (closed2) m_contours.push_back(joined2);
            const struct {
                CHpglStroke* stroke;
                CHpglPoint at;
                CHpglStroke* joined;
                bool closed;
            } ends[4] = {{e1, e1->Head(), joined1, closed1},
                         {e2, e2->Head(), joined2, closed2},
                         {s1, s1->Tail(), s1 == pair1 ? joined1 : joined2, s1 == pair1 ? closed1 : closed2},
                         {s2, s2->Tail(), s2 == pair1 ? joined1 : joined2, s2 == pair1 ? closed1 : closed2}};
            for (const auto& end : ends) {
                auto f = nodes.find(end.at);
                if (f == nodes.end() || f == it) continue;
                f->second.RemoveFirst(end.stroke);
                if (!end.closed) f->second.strokes.push_back(end.joined);
                changed = changedAny = true;
            }
            it = nodes.erase(it);
            if (it != nodes.end()) ++it;
        }
    }
    return changedAny;
}

void CHpglConverter::ResolveDanglingEnds(CStrokeNodeArray& nodes) {
    for (auto it = nodes.begin(); it != nodes.end();) {
        CStrokeNode& node = it->second;
        if (node.strokes.size() != 1) {
            ++it;
            continue;
        }
        CHpglStroke* s = node.strokes[0];
        if (IsClosedStroke(*s)) m_contours.push_back(s);
        const CHpglPoint other = s->Head() == node.point ? s->Tail() : s->Head();
        auto f = nodes.find(other);
        if (f != nodes.end() && f != it) f->second.RemoveFirst(s);
        it = nodes.erase(it);
    }
    for (auto it = nodes.begin(); it != nodes.end();) it = it->second.strokes.empty() ? nodes.erase(it) : std::next(it);
}
