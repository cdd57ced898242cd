#include "model/marks/notch_walk.h"

#include <cmath>

#include "geometry/kernel_math.h"
#include "geometry/units.h"

CNotchWalkLine::CNotchWalkLine(CTaggedPointList vertices) : m_v(std::move(vertices)) {
    const int n = Count();
    if (n < 2) return;
    for (int j = 0; j < n; ++j)
        if (!IsGap(j)) m_length += geometry_detail::WalkDistance(m_v[j].pt, m_v[(j + 1) % n].pt);
}

int CNotchWalkLine::FindVertex(CPoint p) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (m_v[i].pt == p) return i;
    return -1;
}

bool CNotchWalkLine::IsGap(int seg) const {
    const int n = Count();
    return n >= 2 && m_v[seg].tag == 1 && m_v[(seg + 1) % n].tag == 2;
}

double CNotchWalkLine::LengthBetween(int a, int b) const {
    const int n = Count();
    double length = 0;
    for (int j = a, steps = 0; j != b && steps < n; j = (j + 1) % n, ++steps)
        if (!IsGap(j)) length += geometry_detail::WalkDistance(m_v[j].pt, m_v[(j + 1) % n].pt);
    return length;
}

bool CNotchWalkLine::Walk(CWalkPos from, int dir, double distance, CWalkPos& out, bool keepBeforeGap) const {
    const int n = Count();
    if (n < 2 || !(m_length > 0) || !(distance >= 0) || from.seg < 0 || from.seg >= n) return false;
    if (distance >= m_length) distance = std::fmod(distance, m_length);
    double sum = 0;
    CPoint cur = from.at;
    int seg = from.seg;
    // One turn and the rest of the first step are enough.
    for (int k = 0; k <= n + 1; ++k) {
        const CPoint end = dir > 0 ? m_v[(seg + 1) % n].pt : m_v[seg].pt;
        if (IsGap(seg)) {
            if (keepBeforeGap) {
                out = {seg, cur};
                return true;
            }
        } else {
            const double len = geometry_detail::WalkDistance(cur, end);
            if (len > 0 && sum + len >= distance) {
                const double t = (distance - sum) / len;
                out = {seg, {cur.x + RoundToInt((double(end.x) - cur.x) * t),
                             cur.y + RoundToInt((double(end.y) - cur.y) * t)}};
                return true;
            }
            sum += len;
        }
        cur = end;
        seg = dir > 0 ? (seg + 1) % n : (seg - 1 + n) % n;
    }
    // Rounding kept the sum a hair short of the distance: the walk's end.
    out = {seg, cur};
    return true;
}
