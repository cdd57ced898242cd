// What the grade-point selection asks of the grading bars around it. The
// bars live in the window (Qt); the selection tool only knows this
// interface, which the window implements and hands to the view's single
// selection tool. Without a link the tool works alone (tests).
#pragma once

#include <string>
#include <vector>

class CGDPoint;

class IGradeBarLink {
public:
    virtual ~IGradeBarLink() = default;
    // The selected grade points changed: the bars show the new set.
    virtual void SelectionChanged(const std::vector<CGDPoint*>& points) = 0;
    // The points' values changed: the bars read them again.
    virtual void GradeDataChanged() = 0;
    // The point grading table bar is shown.
    virtual bool IsPointBarVisible() const { return false; }
    // Angle grading is on and the angle (degrees) of the bar's box.
    virtual bool IsAngleGrading() const { return false; }
    virtual double GetBarAngle() const { return 0.0; }
    // Typed entry: the text goes into the dX (isX) or dY cell of the
    // reference size; then every size takes the reference step (1 dX, 2 dY,
    // 4 both).
    virtual void SetReferenceCellText(int /*isX*/, const std::string& /*text*/) {}
    virtual void MakeEqualFromReference(int /*mode*/) {}
};
