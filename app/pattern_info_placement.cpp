#include "app/pattern_info_placement.h"

CPoint PlaceInfoBesidePattern(const CInfoPlacementInput& in) {
    const int L = in.piece.left, T = in.piece.top, R = in.piece.right, B = in.piece.bottom;
    const int Cx = (L + R) / 2, Cy = (T + B) / 2;
    const int W = in.clientWidth, H = in.clientHeight;
    const int Vr = in.viewRight, Vb = in.viewBottom;
    const int M = 10;
    const CPoint middle(Vr / 2 - W / 2, Vb / 2 - H / 2);
    CPoint p;
    if (R < W) {   // no room left of the piece
        if (B < H) p = CPoint(R, B);
        else if (T + H > Vb) p = CPoint(R, T - H + M);
        else if (T < 0) p = CPoint(R, Cy);
        else p = CPoint(R, T);
    } else if (L + W > Vr) {   // no room right of it
        if (B < H) p = CPoint(L - W - M, B);
        else if (T > 0 && T + H > Vb) p = CPoint(L - W - M, T - H + M);
        else if (T < 0) p = CPoint(L - W - M, Cy);
        else p = CPoint(L - W - M, T);
    } else if (B + H < Vb) {
        p = CPoint(L, B);   // under the piece
    } else if (T > H) {
        p = CPoint(L, T - H + M);   // over it
    } else if (Cx >= 0 && Cx <= Vr && Cy >= 0 && Cy <= Vb && R + W < Vr) {
        p = CPoint(Cx - W / 2, Cy - H / 2);
    } else {
        p = middle;
    }
    auto inside = [&](int x, int y) { return x >= 0 && x <= Vr && y >= 0 && y <= Vb; };
    if (!inside(p.x, p.y) || !inside(p.x + in.windowWidth, p.y + in.windowHeight)) p = middle;
    return p;
}
