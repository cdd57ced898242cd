#include "tools/grading/aux_point_grade.h"

void CAuxPointGradeState::Clear() {
    open = 0;
    anchorPicking = 0;
    forwardAP = forwardAB = 1;
    detach = 0;
    point = anchorA = anchorB = nullptr;
    outline = nullptr;
    line = nullptr;
    lineCtrl = nullptr;
    values.clear();
}
