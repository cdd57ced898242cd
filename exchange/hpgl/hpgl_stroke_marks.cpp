// Marks drawn as separate strokes at a contour: boxes, vees, arcs, slits and
// T-notches, and vees drawn into the outline itself.
#include <algorithm>
#include <cmath>

#include "exchange/hpgl/hpgl_converter.h"

namespace {

constexpr double kHpglMarkDegrees = 180.0 / 3.1415926;

bool NearHpglContour(const CHpglStroke* contour, const CHpglPoint& p) {
    return contour && CHpglConverter::IsPointNearStroke(contour, p) != 0;
}

CHpglStroke* FirstHpglInnerContour(CHpglPieceGroup& g) {
    return g.innerContours.empty() ? nullptr : g.innerContours[0];
}

CHpglMark HpglStrokeMark(int type, const CHpglPoint& start, const CHpglPoint& end, double length, double width) {
    CHpglMark mark;
    mark.type = type;
    mark.start = start;
    mark.end = end;
    mark.length = HpglTrunc(length);
    mark.width = HpglTrunc(width);
    return mark;
}

bool IsHpglStraightCandidate(const CHpglStroke& s) { return s.Count() == 2 || HpglBoxEmpty(s.box); }

}  // namespace

void CHpglConverter::UnlinkInnerStrokes(CHpglPieceGroup& group, const std::vector<CHpglStroke*>& strokes) {
    std::erase_if(group.innerStrokes, [&](CHpglStroke* s) {
        return std::find(strokes.begin(), strokes.end(), s) != strokes.end();
    });
}

void CHpglConverter::FindRectangleMarks() {
    std::vector<double> slopes, changes, angles;
    for (auto& group : m_groups) {
        if (group->outline.empty()) continue;
        const CHpglStroke* o = group->outline[0];
        const CHpglStroke* inner = FirstHpglInnerContour(*group);
        std::vector<CHpglStroke*> taken;
        for (CHpglStroke* s : group->innerStrokes) {
            if (s->kind == kHpglContour || s->Count() < 4) continue;
            GetTurnAngles(*s, slopes, changes, angles);
            int turns = 0, rightAngles = 0;
            std::vector<int> corners;
            for (int i = 0; i < s->Count(); ++i) {
                if (angles[i] > 1.0) ++turns;
                if (angles[i] > 87.0 && angles[i] < 93.0) {
                    ++rightAngles;
                    corners.push_back(i);
                }
            }
            if (turns != 4 || rightAngles != 4) continue;
            const CHpglPoint &c0 = s->points[corners[0]], &c1 = s->points[corners[1]];
            const CHpglPoint &c2 = s->points[corners[2]], &c3 = s->points[corners[3]];
            const CHpglPoint p1 = HpglMidPoint(c0, c3), p2 = HpglMidPoint(c1, c2), c = HpglMidPoint(p1, p2);
            const bool nO1 = NearHpglContour(o, p1), nO2 = NearHpglContour(o, p2), nOC = NearHpglContour(o, c);
            const bool nI1 = NearHpglContour(inner, p1), nI2 = NearHpglContour(inner, p2);
            const bool nIC = NearHpglContour(inner, c);
            if (!((nO1 != nO2) || (nI1 != nI2) || (nO1 && nO2 && nOC) || (nI1 && nI2 && nIC))) continue;
            const double length = HpglDistance(p1, p2), width = HpglDistance(c0, c3);
            if (!(length < 500.0 && width < 500.0)) continue;
            CHpglMark mark = HpglStrokeMark(kHpglMarkBox, p1, p2, length, width);
            if (nO1 || nO2) mark.flag = 0;
            if (nI1 || nI2) mark.flag = 1;
            group->marks.push_back(mark);
            s->used = 1;
            taken.push_back(s);
        }
        UnlinkInnerStrokes(*group, taken);
    }
}

void CHpglConverter::FindVeeMarks() {
    std::vector<double> slopes, changes, angles;
    for (auto& group : m_groups) {
        if (group->outline.empty()) continue;
        CHpglStroke* o = group->outline[0];
        const CHpglStroke* inner = FirstHpglInnerContour(*group);
        std::vector<CHpglStroke*> taken;
        for (CHpglStroke* s : group->innerStrokes) {
            const int n = s->Count();
            if (n == 3) {
                const CHpglPoint &a = s->points[0], &tip = s->points[1], &b = s->points[2];
                const double e1 = HpglDistance(a, tip), e2 = HpglDistance(tip, b);
                if (std::fabs(e1 - e2) >= 2.0 && std::fabs(e1 - e2) >= (e1 + e2) / 10) continue;
                const CHpglPoint mouth = HpglMidPoint(a, b);
                const bool nearO = NearHpglContour(o, mouth), nearI = NearHpglContour(inner, mouth);
                if (HpglDistance(mouth, tip) < 300.0 && (nearO || nearI)) {
                    CHpglMark mark =
                        HpglStrokeMark(kHpglMarkVee, mouth, tip, HpglDistance(mouth, tip), HpglDistance(a, b));
                    mark.flag = nearI ? 1 : 0;
                    group->marks.push_back(mark);
                    taken.push_back(s);
                }
                continue;
            }
            if (n > 4 && n % 2 == 1) {
                GetTurnAngles(*s, slopes, changes, angles);
                int turning = 0, at = -1;
                for (int i = 1; i < n - 1; ++i)
                    if (angles[i] > 2.0) {
                        ++turning;
                        at = i;
                    }
                if (turning != 1 || angles[at] <= 5.0) continue;
                const CHpglPoint &head = s->Head(), &tip = s->points[at], &tail = s->Tail();
                const double e1 = HpglDistance(head, tip), e2 = HpglDistance(tip, tail);
                const CHpglPoint mouth = HpglMidPoint(head, tail);
                const double d = HpglDistance(mouth, tip);
                if (std::fabs(e1 - e2) >= 1.0 || d >= 300.0) continue;
                const bool nearO = NearHpglContour(o, mouth), nearI = NearHpglContour(inner, mouth);
                if (nearO || nearI) {
                    CHpglMark mark = HpglStrokeMark(kHpglMarkVee, mouth, tip, d, HpglDistance(head, tail));
                    mark.flag = nearI ? 1 : 0;
                    group->marks.push_back(mark);
                    taken.push_back(s);
                }
            }
        }
        UnlinkInnerStrokes(*group, taken);

        // Vees drawn into the outline: three sharp corners between two
        // stretches running on in the same direction.
        const int n = o->Count();
        if (n < 3) continue;
        GetTurnAngles(*o, slopes, changes, angles);
        std::vector<char> queued(n, 0);   // grows with the outline: no fixed queue
        int c = 0, k = 0;
        std::vector<int> r;
        for (int p = 0; p <= n; ++p) {
            const double a = angles[p % n];
            if (a > 1.0) ++c;
            if (a > 20.0) {
                r.push_back(p);
                ++k;
            }
            if (c != k) {
                c = k = 0;
                r.clear();
            }
            if (c == 3 && k == 3) {
                const CHpglPoint &pa = o->points[r[0] % n], &pt = o->points[r[1] % n], &pb = o->points[r[2] % n];
                const double e1 = HpglDistance(pa, pt), e2 = HpglDistance(pt, pb);
                if (std::fabs(e1 - e2) < 2.0 && e1 < 500.0) {
                    const double sIn = std::atan(slopes[(r[0] - 1 + n) % n]) * kHpglMarkDegrees;
                    const double sOut = std::atan(slopes[r[2] % n]) * kHpglMarkDegrees;
                    const double turn = std::fabs(sIn - sOut);
                    if (turn < 12.0 || turn > 168.0) {
                        const CHpglPoint mouth = HpglMidPoint(pa, pb);
                        CHpglMark mark =
                            HpglStrokeMark(kHpglMarkVee, mouth, pt, HpglDistance(mouth, pt), HpglDistance(pa, pb));
                        mark.flag = 0;
                        group->marks.push_back(mark);
                        for (int q = r[0] + 1; q < r[2]; ++q) queued[q % n] = 1;
                    }
                }
                p = r[1];
                c = k = 1;
                const int tip = r[1];
                r.assign(1, tip);
            }
        }
        o->RemoveMarked(queued);
    }
}

void CHpglConverter::FindArcMarks() {
    for (auto& group : m_groups) {
        if (group->outline.empty()) continue;
        const CHpglStroke* o = group->outline[0];
        const CHpglStroke* inner = FirstHpglInnerContour(*group);
        std::vector<CHpglStroke*> taken, legs;
        for (CHpglStroke* s : group->innerStrokes) {
            const int n = s->Count();
            if (s->kind == kHpglContour || n <= 4) continue;
            const CHpglPoint &a = s->Head(), &b = s->Tail();
            const CHpglPoint m = HpglMidPoint(a, b), c = s->points[(n - 1) / 2];
            const double j = HpglDistance(m, c), l = HpglDistance(m, a);
            const bool nearO = NearHpglContour(o, m), nearI = NearHpglContour(inner, m);
            auto chordMark = [&]() {
                const double depth = HpglDistance(m, c), chord = HpglDistance(a, b);
                if (!(depth < 300.0 && chord < 300.0)) return false;
                CHpglMark mark = HpglStrokeMark(kHpglMarkArc, m, c, depth, chord);
                mark.flag = nearI ? 1 : 0;
                group->marks.push_back(mark);
                taken.push_back(s);
                return true;
            };
            if (std::fabs(j - l) >= 2.0) {
                if (IsCircularArc(s) && (nearO || nearI)) chordMark();
                continue;
            }
            // A half circle: look for two short straight legs at its ends.
            std::vector<std::pair<CHpglPoint, CHpglStroke*>> ends;   // grows as needed: no fixed queue
            for (CHpglStroke* x : group->innerStrokes) {
                if (x->Count() != 2 || std::find(taken.begin(), taken.end(), x) != taken.end()) continue;
                const CHpglPoint &xa = x->Head(), &xb = x->Tail();
                if (HpglDistance(xb, b) < 2.0 || HpglDistance(xb, a) < 2.0) ends.emplace_back(xa, x);
                if (HpglDistance(xa, b) < 2.0 || HpglDistance(xa, a) < 2.0) ends.emplace_back(xb, x);
            }
            const std::size_t u = ends.size();
            if (u == 2 || (u == 4 && nearI)) {
                const CHpglPoint q = HpglMidPoint(ends[0].first, ends[1].first);
                const double depth = HpglDistance(q, c), chord = HpglDistance(a, b);
                if (depth >= 300.0 || chord >= 300.0) continue;
                CHpglMark mark = HpglStrokeMark(kHpglMarkArc, q, c, depth, chord);
                mark.flag = nearI ? 1 : 0;
                group->marks.push_back(mark);
                taken.push_back(s);
                legs.push_back(ends[0].second);
                legs.push_back(ends[1].second);
            } else if (nearO || nearI) {
                chordMark();
            }
        }
        UnlinkInnerStrokes(*group, taken);
        UnlinkInnerStrokes(*group, legs);
    }
}

void CHpglConverter::FindLineMarks() {
    for (auto& group : m_groups) {
        if (group->outline.empty()) continue;
        CHpglStroke* o = group->outline[0];
        CutExcursionNotches(*o, *group);
        CHpglStroke* inner = FirstHpglInnerContour(*group);
        if (inner) CutExcursionNotches(*inner, *group);
        const long long threshold = (HpglBoxHeight(o->box) + HpglBoxWidth(o->box)) / 20;
        std::vector<CHpglStroke*> taken;
        auto IsTaken = [&](const CHpglStroke* x) { return std::find(taken.begin(), taken.end(), x) != taken.end(); };
        const std::vector<CHpglStroke*> strokes = group->innerStrokes;
        for (CHpglStroke* s : strokes) {
            if (!IsHpglStraightCandidate(*s)) continue;
            const CHpglPoint a = s->Head(), b = s->Tail(), m = HpglMidPoint(a, b);
            const double l = HpglDistance(a, b);
            if (!(l < static_cast<double>(threshold) && l < 300.0)) continue;
            const bool a1 = NearHpglContour(o, a), b1 = NearHpglContour(o, b);
            const bool a2 = NearHpglContour(inner, a), b2 = NearHpglContour(inner, b);
            const bool m1 = NearHpglContour(o, m), m2 = NearHpglContour(inner, m);
            if (!((a1 != b1) || (a2 != b2) || (a1 && b1 && m1) || (a2 && b2 && m2))) continue;
            CHpglMark mark;
            if (a1 || b1) mark.flag = 0;
            if (a2 || b2) mark.flag = 1;
            bool crossbar = false;
            if (group->innerStrokes.size() - taken.size() > 1) {
                for (CHpglStroke* x : group->innerStrokes) {
                    if (x == s || IsTaken(x) || !IsHpglStraightCandidate(*x)) continue;
                    const CHpglPoint xm = HpglMidPoint(x->Head(), x->Tail());
                    const double w = HpglDistance(x->Head(), x->Tail());
                    if (HpglDistance(xm, a) < 1.0) {
                        mark.end = a, mark.start = b, mark.width = HpglTrunc(w), crossbar = true;
                    } else if (HpglDistance(xm, b) < 1.0) {
                        mark.end = b, mark.start = a, mark.width = HpglTrunc(w), crossbar = true;
                    }
                }
            }
            if (crossbar) {
                mark.length = HpglTrunc(HpglDistance(mark.start, mark.end));
                mark.type = kHpglMarkT;
            } else {
                if ((b1 && !a1) || (b2 && !a2))
                    mark.start = b, mark.end = a;
                else
                    mark.start = a, mark.end = b;
                mark.length = mark.width = HpglTrunc(HpglDistance(mark.start, mark.end));
                mark.type = kHpglMarkLine;
            }
            group->marks.push_back(mark);
            taken.push_back(s);
        }
        UnlinkInnerStrokes(*group, taken);
    }
}
