#include "model/marks/notch_corner.h"

#include <cmath>

#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"

namespace {

// How the direction point is made from the three points.
enum class Dir { ReflectA, ReflectC, CAboutBA, AAboutBC, ATurnedLeft, CTurnedRight, MidAboutBA, MidAboutBC };
// Which neighbour the seam corner point extends away from.
enum class Ext { None, FromA, FromC };

struct CornerRule {
    Dir reversed;
    Ext reversedExt;
    Dir forward;
    Ext forwardExt;
};

constexpr CornerRule kIntersect{Dir::ReflectA, Ext::None, Dir::ReflectC, Ext::None};
constexpr CornerRule kMirrorBack{Dir::ReflectA, Ext::None, Dir::CAboutBA, Ext::None};
constexpr CornerRule kMirrorAhead{Dir::AAboutBC, Ext::None, Dir::ReflectC, Ext::None};
constexpr CornerRule kExtendBack{Dir::ReflectA, Ext::FromA, Dir::ATurnedLeft, Ext::None};
constexpr CornerRule kExtendAhead{Dir::CTurnedRight, Ext::None, Dir::ReflectC, Ext::FromC};
constexpr CornerRule kSquare{Dir::ATurnedLeft, Ext::None, Dir::CTurnedRight, Ext::None};
constexpr CornerRule kPointed{Dir::MidAboutBA, Ext::None, Dir::MidAboutBC, Ext::None};

// Corner types 1 to 22.
constexpr CornerRule kRules[23] = {
    kIntersect,                                                  // (0: none)
    kIntersect,   kMirrorBack,  kMirrorAhead, kExtendBack, kExtendAhead,   // 1-5
    kExtendBack,  kExtendAhead, kExtendBack,  kExtendAhead, kSquare,       // 6-10
    kIntersect,   kSquare,      kPointed,     kMirrorBack,  kMirrorAhead,  // 11-15
    kMirrorBack,  kMirrorAhead, kMirrorBack,  kMirrorAhead, kIntersect,    // 16-20
    kIntersect,   kIntersect,                                              // 21-22
};

CPoint MakeCorner(Dir dir, CPoint a, CPoint b, CPoint c) {
    auto turned = [&](CPoint p, double sinA) {
        RotatePoint(p, b.x, b.y, sinA, 0.0);
        return p;
    };
    const CPoint mid(RoundToInt((double(a.x) + c.x) / 2), RoundToInt((double(a.y) + c.y) / 2));
    switch (dir) {
    case Dir::ReflectA: return {2 * b.x - a.x, 2 * b.y - a.y};
    case Dir::ReflectC: return {2 * b.x - c.x, 2 * b.y - c.y};
    case Dir::CAboutBA: return MirrorPointAboutLine(c.x, c.y, b, a);
    case Dir::AAboutBC: return MirrorPointAboutLine(a.x, a.y, b, c);
    case Dir::ATurnedLeft: return turned(a, 1.0);
    case Dir::CTurnedRight: return turned(c, -1.0);
    case Dir::MidAboutBA: return MirrorPointAboutLine(mid.x, mid.y, b, a);
    case Dir::MidAboutBC: return MirrorPointAboutLine(mid.x, mid.y, b, c);
    }
    return b;
}

// b moved `length` away from `from` (rounded); nothing when they coincide.
std::optional<CPoint> Extended(CPoint b, CPoint from, int length) {
    const double dx = double(b.x) - from.x, dy = double(b.y) - from.y;
    const double len = std::hypot(dx, dy);
    if (len == 0) return std::nullopt;
    return CPoint(RoundToInt(b.x + length * dx / len), RoundToInt(b.y + length * dy / len));
}

}  // namespace

bool CalcCornerDirection(CPoint a, CPoint b, CPoint c, bool reverse, int type, int length, CPoint& d,
                         std::optional<CPoint>& k) {
    k.reset();
    if (type < 1 || type > 22 || (type == 13 && length <= 0)) return false;
    const CornerRule& rule = kRules[type];
    d = MakeCorner(reverse ? rule.reversed : rule.forward, a, b, c);
    const Ext ext = reverse ? rule.reversedExt : rule.forwardExt;
    if (ext == Ext::FromA) k = Extended(b, a, length);
    if (ext == Ext::FromC) k = Extended(b, c, length);
    return true;
}
