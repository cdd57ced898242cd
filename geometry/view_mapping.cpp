#include "geometry/view_mapping.h"

#include "geometry/point_transforms.h"
#include "geometry/units.h"

namespace {

// The model point (x, y) turned about the placement centre, in doubles.
void Turn(double x, double y, const CPlacementTurn& t, double& outX, double& outY) {
    RotatePointD(x, y, t.centreX, t.centreY, t.sinA, t.cosA, outX, outY);
}

}  // namespace

void ViewToModelXY(int vx, int vy, double scale, int originX, int originY, int& x, int& y) {
    x = originX + RoundToInt(vx * scale);
    y = originY + RoundToInt(vy * scale);
}

CPoint ViewToModelPt(CPoint view, double scale, int originX, int originY) {
    CPoint p;
    ViewToModelXY(view.x, view.y, scale, originX, originY, p.x, p.y);
    return p;
}

CPoint ViewToModelPtD(CDPoint view, double scale, int originX, int originY) {
    return {originX + RoundToInt(view.x * scale), originY + RoundToInt(view.y * scale)};
}

void ViewToModelRotatedXY(int vx, int vy, double scale, int originX, int originY, const CPlacementTurn& turn,
                          int& x, int& y) {
    CPoint p = ViewToModelRotatedPtD(CDPoint(vx, vy), scale, originX, originY, turn);
    x = p.x;
    y = p.y;
}

CPoint ViewToModelRotatedPt(CPoint view, double scale, int originX, int originY, const CPlacementTurn& turn) {
    return ViewToModelRotatedPtD(CDPoint(view.x, view.y), scale, originX, originY, turn);
}

CPoint ViewToModelRotatedPtD(CDPoint view, double scale, int originX, int originY, const CPlacementTurn& turn) {
    double qx = 0.0, qy = 0.0;
    Turn(view.x * scale + originX, view.y * scale + originY, turn, qx, qy);
    return {RoundToInt(qx), RoundToInt(qy)};
}

void ViewToModelRotatedList(const CPointList& in, double scale, int originX, int originY,
                            const CPlacementTurn& turn, CPointList& out) {
    out.clear();
    out.reserve(in.size());
    for (const CPoint& p : in) out.push_back(ViewToModelRotatedPt(p, scale, originX, originY, turn));
}

void ModelToViewD(int mx, int my, double scale, int originX, int originY, double& x, double& y) {
    // The differences are formed in doubles so that they cannot overflow.
    x = (static_cast<double>(mx) - originX) / scale;
    y = (static_cast<double>(my) - originY) / scale;
}

void ModelToViewXY(int mx, int my, double scale, int originX, int originY, int& x, int& y) {
    double dx = 0.0, dy = 0.0;
    ModelToViewD(mx, my, scale, originX, originY, dx, dy);
    x = RoundToInt(dx);
    y = RoundToInt(dy);
}

CPoint ModelToViewPt(CPoint model, double scale, int originX, int originY) {
    CPoint p;
    ModelToViewXY(model.x, model.y, scale, originX, originY, p.x, p.y);
    return p;
}

CDPoint ModelToViewPtD(CPoint model, double scale, int originX, int originY) {
    CDPoint p;
    ModelToViewD(model.x, model.y, scale, originX, originY, p.x, p.y);
    return p;
}

void ModelToViewXYFromD(double mx, double my, double scale, double originX, double originY, int& x, int& y) {
    x = RoundToInt((mx - originX) / scale);
    y = RoundToInt((my - originY) / scale);
}

void ModelToViewRotatedD(int mx, int my, double scale, int originX, int originY, const CPlacementTurn& turn,
                         double& x, double& y) {
    double qx = 0.0, qy = 0.0;
    Turn(mx, my, turn, qx, qy);
    x = (qx - originX) / scale;
    y = (qy - originY) / scale;
}

void ModelToViewRotatedXY(int mx, int my, double scale, int originX, int originY, const CPlacementTurn& turn,
                          int& x, int& y) {
    double dx = 0.0, dy = 0.0;
    ModelToViewRotatedD(mx, my, scale, originX, originY, turn, dx, dy);
    x = RoundToInt(dx);
    y = RoundToInt(dy);
}

CDPoint ModelToViewRotatedPtD(CPoint model, double scale, int originX, int originY, const CPlacementTurn& turn) {
    CDPoint p;
    ModelToViewRotatedD(model.x, model.y, scale, originX, originY, turn, p.x, p.y);
    return p;
}

CPoint ModelToViewRotatedPt(CPoint model, double scale, int originX, int originY, const CPlacementTurn& turn) {
    CPoint p;
    ModelToViewRotatedXY(model.x, model.y, scale, originX, originY, turn, p.x, p.y);
    return p;
}

void ModelToViewRotatedList(const CPointList& in, double scale, int originX, int originY,
                            const CPlacementTurn& turn, CDPointList& out) {
    out.clear();
    out.reserve(in.size());
    for (const CPoint& p : in) out.push_back(ModelToViewRotatedPtD(p, scale, originX, originY, turn));
}

void ModelToViewRotatedPtList(const CPointList& in, double scale, int originX, int originY,
                              const CPlacementTurn& turn, CPointList& out) {
    out.clear();
    out.reserve(in.size());
    for (const CPoint& p : in) out.push_back(ModelToViewRotatedPt(p, scale, originX, originY, turn));
}

void ModelToViewList(const CPointList& in, double scale, int originX, int originY, CDPointList& out) {
    out.clear();
    out.reserve(in.size());
    for (const CPoint& p : in) out.push_back(ModelToViewPtD(p, scale, originX, originY));
}
