// The mapping between model coordinates (internal length units, y down) and
// view coordinates (client pixels of the design view). The caller passes the
// scale (model units per pixel, positive) and the origin (the model point at
// client pixel 0, 0) on every call; nothing is kept. The rounding and the
// order of the steps are fixed: drawing and hit testing compare positions
// computed by different forms, so every form must land on the same pixel.
//   view -> model: origin + RoundToInt(view * scale)
//   model -> view: RoundToInt((model - origin) / scale)
// The rotated forms add a piece's placement: a turn by (sin, cos) about a
// rotation centre, applied to the model point before it is mapped (model to
// view) or to the unrounded model point before rounding (view to model).
#pragma once

#include <vector>

#include "platform/drawing_context.h"
#include "platform/types.h"

// The placement turn of a piece: rotation centre and (sin, cos) of the angle.
struct CPlacementTurn {
    int centreX = 0;
    int centreY = 0;
    double sinA = 0.0;
    double cosA = 1.0;
};

// ---- View to model ----
void ViewToModelXY(int vx, int vy, double scale, int originX, int originY, int& x, int& y);
CPoint ViewToModelPt(CPoint view, double scale, int originX, int originY);
CPoint ViewToModelPtD(CDPoint view, double scale, int originX, int originY);
void ViewToModelRotatedXY(int vx, int vy, double scale, int originX, int originY, const CPlacementTurn& turn,
                          int& x, int& y);
CPoint ViewToModelRotatedPt(CPoint view, double scale, int originX, int originY, const CPlacementTurn& turn);
CPoint ViewToModelRotatedPtD(CDPoint view, double scale, int originX, int originY, const CPlacementTurn& turn);
void ViewToModelRotatedList(const CPointList& in, double scale, int originX, int originY,
                            const CPlacementTurn& turn, CPointList& out);

// ---- Model to view ----
void ModelToViewXY(int mx, int my, double scale, int originX, int originY, int& x, int& y);
CPoint ModelToViewPt(CPoint model, double scale, int originX, int originY);
void ModelToViewD(int mx, int my, double scale, int originX, int originY, double& x, double& y);
CDPoint ModelToViewPtD(CPoint model, double scale, int originX, int originY);
// Model point and origin given in doubles.
void ModelToViewXYFromD(double mx, double my, double scale, double originX, double originY, int& x, int& y);
void ModelToViewRotatedD(int mx, int my, double scale, int originX, int originY, const CPlacementTurn& turn,
                         double& x, double& y);
void ModelToViewRotatedXY(int mx, int my, double scale, int originX, int originY, const CPlacementTurn& turn,
                          int& x, int& y);
CDPoint ModelToViewRotatedPtD(CPoint model, double scale, int originX, int originY, const CPlacementTurn& turn);
CPoint ModelToViewRotatedPt(CPoint model, double scale, int originX, int originY, const CPlacementTurn& turn);
// Every point mapped in order; out is emptied first.
void ModelToViewRotatedList(const CPointList& in, double scale, int originX, int originY,
                            const CPlacementTurn& turn, CDPointList& out);
void ModelToViewRotatedPtList(const CPointList& in, double scale, int originX, int originY,
                              const CPlacementTurn& turn, CPointList& out);
// Every point mapped with ModelToViewPtD; out is emptied first.
void ModelToViewList(const CPointList& in, double scale, int originX, int originY, CDPointList& out);
