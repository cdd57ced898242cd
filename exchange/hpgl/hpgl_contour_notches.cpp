// Notches drawn into contours: out-and-back excursions, vees and boxes, and
// the switch between the two mark-finding schemes.
#include <cmath>

#include "exchange/hpgl/hpgl_converter.h"

namespace {

CHpglMark MakeHpglMark(int type, const CHpglPoint& start, const CHpglPoint& end, double width) {
    CHpglMark mark;
    mark.type = type;
    mark.start = start;
    mark.end = end;
    mark.length = HpglTrunc(HpglDistance(start, end));
    mark.width = HpglTrunc(width);
    return mark;
}

// Drops the last point when it repeats the first: the contour is then
// closed implicitly.
void DropHpglClosingPoint(CHpglStroke& s) {
    if (s.Count() > 1 && s.Head() == s.Tail()) {
        s.points.pop_back();
        if (s.pointFlags.size() > s.points.size()) s.pointFlags.resize(s.points.size());
    }
}

constexpr double kHpglDegrees = 180.0 / 3.1415926;

}  // namespace

void CHpglConverter::FindMarks() {
    if (m_mode == kHpglNotchesInContours)
        FindOutlineNotches();
    else if (m_mode == kHpglMarksFromStrokes)
        FindStrokeMarks();
}

void CHpglConverter::FindStrokeMarks() {
    FindRectangleMarks();
    FindVeeMarks();
    FindArcMarks();
    FindLineMarks();
}

void CHpglConverter::FindOutlineNotches() {
    for (auto& group : m_groups) {
        if (group->outline.empty()) continue;
        CHpglStroke& outline = *group->outline[0];
        if (outline.Count() <= 5) continue;
        CutExcursionNotches(outline, *group);
        CutVeeNotches(outline, *group);
        CutBoxNotches(outline, *group);
        for (CHpglStroke* inner : group->innerContours) {
            CutExcursionNotches(*inner, *group);
            CutVeeNotches(*inner, *group);
            CutBoxNotches(*inner, *group);
        }
    }
}

void CHpglConverter::CutExcursionNotches(CHpglStroke& s, CHpglPieceGroup& group) {
    const int n = s.Count();
    std::vector<char> queued(s.points.size(), 0);   // grows with the contour: no fixed queue
    for (int u = 0; u < n - 1;) {
        const CHpglPoint p = s.points[u];
        int e = -1;
        for (int j = u + 1; j < n - 1 && j < u + 7; ++j)
            if (s.points[j] == p) e = j;
        if (e < 0) {
            ++u;
            continue;
        }
        const int h = e - u + 1;
        bool made = false;
        if (h == 3) {
            const double d = HpglDistance(s.points[u], s.points[u + 1]);
            group.marks.push_back(MakeHpglMark(kHpglMarkLine, s.points[u], s.points[u + 1], d));
            made = true;
        } else if (h == 6 && s.points[u + 1] == s.points[u + 4]) {
            group.marks.push_back(MakeHpglMark(kHpglMarkT, s.points[u], s.points[u + 1],
                                               HpglDistance(s.points[u + 2], s.points[u + 3])));
            made = true;
        } else if (h == 7 && s.points[u + 1] == s.points[u + 3] && s.points[u + 3] == s.points[u + 5]) {
            group.marks.push_back(MakeHpglMark(kHpglMarkT, s.points[u], s.points[u + 1],
                                               HpglDistance(s.points[u + 2], s.points[u + 4])));
            made = true;
        }
        if (made)
            for (int k = u + 1; k <= e; ++k) queued[k] = 1;
        u = e + 1;
    }
    s.RemoveMarked(queued);
}

void CHpglConverter::CutVeeNotches(CHpglStroke& s, CHpglPieceGroup& group) {
    DropHpglClosingPoint(s);
    const int n = s.Count();
    if (n < 3) return;
    std::vector<double> slopes, changes, angles;
    GetTurnAngles(s, slopes, changes, angles);
    std::vector<char> queued(n, 0);
    for (int i = 0; i < n; ++i) {
        const int t = (i + 1) % n, q = (i + 2) % n, before = (i - 1 + n) % n;
        if (!(changes[i] > 1.0 && changes[q] > 1.0 && angles[t] > 25.0)) continue;
        const CHpglPoint &p = s.points[i], &tip = s.points[t], &next = s.points[q];
        const double e1 = HpglDistance(p, tip), e2 = HpglDistance(tip, next);
        if (!(std::fabs(e1 - e2) < 1.0 && e1 < 600.0)) continue;
        const double sIn = std::atan(slopes[before]) * kHpglDegrees;
        const double sOut = std::atan(slopes[q]) * kHpglDegrees;
        if (std::fabs(sIn - sOut) < 6.0 && angles[t] > 25.0) {
            queued[t] = 1;
            group.marks.push_back(MakeHpglMark(kHpglMarkVee, HpglMidPoint(p, next), tip, HpglDistance(p, next)));
        }
    }
    s.RemoveMarked(queued);
}

void CHpglConverter::CutBoxNotches(CHpglStroke& s, CHpglPieceGroup& group) {
    DropHpglClosingPoint(s);
    const int n = s.Count();
    if (n <= 6) return;
    std::vector<double> slopes, changes, angles;
    GetTurnAngles(s, slopes, changes, angles);
    auto right = [&](int k) { return angles[k] > 87.0 && angles[k] < 93.0; };
    std::vector<char> queued(n, 0);
    for (int i = 0; i < n;) {
        if (!right(i) || i >= n - 4) {
            ++i;
            continue;
        }
        int corners = 0;
        for (int k = i; k <= i + 4; ++k) corners += right(k) ? 1 : 0;
        const bool shapeA = angles[i + 2] < 5.0;
        const bool shapeB = !shapeA && angles[i + 4] < 5.0;
        if (corners != 4 || (!shapeA && !shapeB)) {
            ++i;
            continue;
        }
        const CHpglPoint* p = &s.points[i];
        const double w1 = HpglDistance(p[0], p[1]);
        const double w2 = shapeA ? HpglDistance(p[3], p[4]) : HpglDistance(p[2], p[3]);
        if (!(std::fabs(w1 - w2) < 2.0 && w1 < 300.0)) {
            ++i;
            continue;
        }
        if (shapeA) {
            queued[i + 1] = queued[i + 2] = queued[i + 3] = 1;
            group.marks.push_back(MakeHpglMark(kHpglMarkBox, HpglMidPoint(p[0], p[4]), p[2], HpglDistance(p[1], p[3])));
        } else {
            queued[i + 1] = queued[i + 2] = 1;
            group.marks.push_back(MakeHpglMark(kHpglMarkBox, HpglMidPoint(p[0], p[3]), HpglMidPoint(p[1], p[2]),
                                               HpglDistance(p[0], p[3])));
        }
        i += 5;
    }
    s.RemoveMarked(queued);
}
