#include "templates/board/template_order.h"

#include <algorithm>
#include <vector>

#include "geometry/geometry.h"
#include "geometry/locate.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/style.h"
#include "templates/board/board_elements.h"

namespace {

void MoveStartMarkFirst(std::vector<CGPLaserTemplate*>& order) {
    auto mark = std::find_if(order.begin(), order.end(),
                             [](CGPLaserTemplate* t) { return t->GetMode() == kTemplateSquareMark; });
    if (mark != order.end()) std::rotate(order.begin(), mark, mark + 1);
}

void NumberInOrder(const std::vector<CGPLaserTemplate*>& order) {
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->GetLinkIndex() != static_cast<int>(i)) order[i]->SetLinkIndex(static_cast<int>(i));
}

int PlaceOf(const std::vector<CGPLaserTemplate*>& order, const CGPLaserTemplate* t) {
    auto it = std::find(order.begin(), order.end(), t);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace

void OrderAfterLastClicked(CGPLaserTemplate* t, CGPLaserTemplate*& last, const CBeforeOrderChange& beforeChange) {
    if (!t || t == last) return;
    if (last && last->GetPattern() != t->GetPattern()) last = nullptr;
    std::vector<CGPLaserTemplate*> all;
    const int count = GetTemplateElements(t->GetPattern(), all);
    std::vector<CGPLaserTemplate*> order;
    for (int i = 0; i < count; ++i) {
        auto it = std::find_if(all.begin(), all.end(), [i](CGPLaserTemplate* e) { return e->GetLinkIndex() == i; });
        if (it != all.end()) order.push_back(*it);
    }
    order.erase(std::remove(order.begin(), order.end(), t), order.end());
    const int lastAt = last ? PlaceOf(order, last) : -1;
    order.insert(lastAt >= 0 ? order.begin() + lastAt + 1 : order.begin(), t);
    MoveStartMarkFirst(order);
    if (PlaceOf(order, t) != t->GetLinkIndex()) {
        if (beforeChange) beforeChange();
        NumberInOrder(order);
    }
    last = t;
}

int SetOrderNumber(CGPLaserTemplate* t, int k, CGPLaserTemplate*& last) {
    if (!t) return k;
    std::vector<CGPLaserTemplate*> all;
    GetTemplateElements(t->GetPattern(), all);
    // Sorted by index as the templates come; an index already listed (with
    // two or more entries) leaves its template out.
    std::vector<CGPLaserTemplate*> sorted;
    for (CGPLaserTemplate* e : all) {
        const int index = e->GetLinkIndex();
        if (sorted.empty()) {
            sorted.push_back(e);
        } else if (sorted.size() == 1) {
            sorted.insert(index < sorted[0]->GetLinkIndex() ? sorted.begin() : sorted.end(), e);
        } else if (index < sorted.front()->GetLinkIndex()) {
            sorted.insert(sorted.begin(), e);
        } else if (index > sorted.back()->GetLinkIndex()) {
            sorted.push_back(e);
        } else {
            for (size_t i = 0; i + 1 < sorted.size(); ++i)
                if (sorted[i]->GetLinkIndex() < index && sorted[i + 1]->GetLinkIndex() > index) {
                    sorted.insert(sorted.begin() + i + 1, e);
                    break;
                }
        }
    }
    std::vector<CGPLaserTemplate*> order;
    for (CGPLaserTemplate* e : sorted)
        if (e != t) order.push_back(e);
    const int at = std::clamp(k, 0, static_cast<int>(order.size()));
    order.insert(order.begin() + at, t);
    MoveStartMarkFirst(order);
    if (PlaceOf(order, t) != t->GetLinkIndex()) NumberInOrder(order);
    last = t;
    return t->GetLinkIndex();
}

int SetStartByClick(CPoint point, CGPLaserTemplate* t, const CBeforeOrderChange& beforeChange) {
    if (!t || !t->GetPattern() || !t->GetPattern()->GetStyle()) return 0;
    const CGStyle* style = t->GetPattern()->GetStyle();
    const int upm = style->GetUnitsPerMM();
    CPointList line;
    t->GetLinePoints(style->GetBaseSize(), line);
    if (line.size() < 2) return 0;
    double a = 0, b = 0;
    if (line.front() == line.back()) {
        const double x = DistancePointPolyline(point, line);
        CPoint on;
        if (!FindPointOnPolyline(line, x + 1, point, &on, nullptr, nullptr, nullptr, nullptr)) return 0;
        CPointList head, tail;
        GetPolylineHead(upm, line, on, head);
        GetPolylineTail(upm, line, on, tail);
        PolylineLengthD(head, a);
        PolylineLengthD(tail, b);
    } else {
        DistanceD(point, line.front(), a);
        DistanceD(point, line.back(), b);
    }
    if (!(b < a)) return 0;
    if (beforeChange) beforeChange();
    t->SetReversed(t->IsReversed() ? 0 : 1);
    return 1;
}
