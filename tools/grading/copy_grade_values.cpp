#include "tools/grading/copy_grade_values.h"

#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

std::vector<CPoint> CopyGradeStepVectors(const CGDPoint* source, const CCopyGradeChoices& choices) {
    std::vector<CPoint> steps;
    CGStyle* style = source ? source->GetStyle() : nullptr;
    if (!style) return steps;
    const int base = style->GetBaseSize();
    const CGPattern* owner = source->GetOwnerPattern();
    steps.assign(static_cast<std::size_t>(style->GetSizeCount()), CPoint());
    for (int i = 0; i < style->GetSizeCount(); ++i) {
        if (i == base) continue;
        CPoint v = source->GetPosition(i) - source->GetPosition(base);
        if (owner) v = owner->PatternVectorToViewPt(v.x, v.y);
        if (choices.negateX && choices.component != kCopyGradeY) v.x = -v.x;
        if (choices.negateY && choices.component != kCopyGradeX) v.y = -v.y;
        if (choices.component == kCopyGradeX) v.y = 0;
        if (choices.component == kCopyGradeY) v.x = 0;
        steps[static_cast<std::size_t>(i)] = v;
    }
    return steps;
}

int ApplyCopiedGrade(CGDPoint* target, const std::vector<CPoint>& steps, const CCopyGradeChoices& choices) {
    CGStyle* style = target ? target->GetStyle() : nullptr;
    if (!style || static_cast<int>(steps.size()) != style->GetSizeCount()) return 0;
    const int base = style->GetBaseSize();
    const CGPattern* owner = target->GetOwnerPattern();
    const CPoint at = target->GetPosition(base);
    int moved = 0;
    for (int i = 0; i < style->GetSizeCount(); ++i) {
        if (i == base) continue;
        CPoint own = target->GetPosition(i) - at;
        if (owner) own = owner->PatternVectorToViewPt(own.x, own.y);
        const CPoint step = steps[static_cast<std::size_t>(i)];
        if (choices.component != kCopyGradeY) own.x = step.x;
        if (choices.component != kCopyGradeX) own.y = step.y;
        if (owner) own = owner->ViewVectorToPatternPt(own.x, own.y);
        if (at + own != target->GetPosition(i)) ++moved;
        target->SetPosition(i, at + own);
    }
    return moved;
}
