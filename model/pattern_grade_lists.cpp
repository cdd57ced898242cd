// The pattern's grade-point, line-grade and made-to-measure lists: walking
// them by position, adding and deleting entries, and checking whether a
// grade-point record still describes its point.
#include <algorithm>
#include <cmath>

#include "model/mtm_axis.h"
#include "model/mtm_rule.h"
#include "model/owned_lists.h"
#include "model/pattern.h"
#include "model/style.h"

CGGradePoint* CGPattern::GetNextGradePoint(int& position) const { return Next(m_gradePoints, position); }
CGGradePoint* CGPattern::GetPrevGradePoint(int& position) const { return Prev(m_gradePoints, position); }

CGGradePoint* CGPattern::AddGradePointFirst(std::unique_ptr<CGGradePoint> record) {
    return AddOwned(m_gradePoints, std::move(record), true);
}

int CGPattern::GetGradePointIndex(const CGGradePoint* record) const { return IndexOf(m_gradePoints, record); }
int CGPattern::GetGradePointPosition(int index) const { return PositionOf(m_gradePoints, index); }

CGLineGrade* CGPattern::GetNextLineGrade(int& position) const { return Next(m_lineGrades, position); }
CGLineGrade* CGPattern::GetPrevLineGrade(int& position) const { return Prev(m_lineGrades, position); }

CGLineGrade* CGPattern::AddLineGradeFirst(std::unique_ptr<CGLineGrade> record) {
    return AddOwned(m_lineGrades, std::move(record), true);
}

int CGPattern::GetLineGradeIndex(const CGLineGrade* record) const { return IndexOf(m_lineGrades, record); }
int CGPattern::GetLineGradePosition(int index) const { return PositionOf(m_lineGrades, index); }

std::unique_ptr<CGLineGrade> CGPattern::RemoveLineGrade(CGLineGrade* record) {
    const int at = IndexOf(m_lineGrades, record);
    if (at < 0) return nullptr;
    std::unique_ptr<CGLineGrade> taken = std::move(m_lineGrades[at]);
    m_lineGrades.erase(m_lineGrades.begin() + at);
    return taken;
}

void CGPattern::DeleteLineGrade(CGLineGrade* record) { RemoveLineGrade(record); }

CGMTMPrimitive* CGPattern::GetNextMTM(int& position) const { return Next(m_mtm, position); }
CGMTMPrimitive* CGPattern::GetPrevMTM(int& position) const { return Prev(m_mtm, position); }
int CGPattern::FindMTM(const CGMTMPrimitive* primitive) const { return PositionOf(m_mtm, IndexOf(m_mtm, primitive)); }

CGMTMAxis* CGPattern::AddMTMAxis(int directionKind) {
    return static_cast<CGMTMAxis*>(AddMTM(std::make_unique<CGMTMAxis>(directionKind, this)));
}

CGMTMRule* CGPattern::AddMTMRule(int ruleType) {
    return static_cast<CGMTMRule*>(AddMTM(std::make_unique<CGMTMRule>(ruleType, this)));
}

int CGPattern::DeleteMTM(CGMTMPrimitive* primitive) {
    const int at = IndexOf(m_mtm, primitive);
    if (at < 0) return 0;
    m_mtm.erase(m_mtm.begin() + at);
    RebuildMTMRecords();
    return 1;
}

void CGPattern::DeleteMTMAxis(CGMTMAxis* axis) {
    const int at = IndexOf<CGMTMPrimitive>(m_mtm, axis);
    if (!axis || at < 0) return;
    for (const auto& m : m_mtm) {
        auto* rule = m->GetKind() == kMTMRule ? static_cast<CGMTMRule*>(m.get()) : nullptr;
        std::vector<double> proportions;
        if (rule && rule->GetAxis(proportions) == axis) rule->SetAxis(nullptr, proportions);
    }
    m_mtm.erase(m_mtm.begin() + at);
    RebuildMTMRecords();
}

// ---- Checking a grade-point record ----

int CGPattern::ApplyGradePoint(CGGradePoint* record) {
    if (!record || GetGradePointIndex(record) < 0 || !m_style) return 0;
    const int n = m_style->GetSizeCount(), b = m_style->GetBaseSize();
    const double tolerance = m_style->GetUnitsPerMM() * 0.05;
    CGDPPrimitive* element = nullptr;
    CGGradeRuleList xRules, yRules;
    double angle = 0;
    record->Get(element, xRules, yRules, angle);
    auto* point = dynamic_cast<CGDPoint*>(element);
    if (!point || b < 0 || b >= n) return 0;
    // Measured in the view as the record was made: at the record's angle.
    int inWorkArea = 0;
    CPoint offset, centre;
    double savedAngle = 0;
    GetPlacement(inWorkArea, offset, centre, savedAngle);
    SetPlacement(inWorkArea, offset, centre, angle);
    std::vector<CPoint> position(n), vector(n);
    for (int i = 0; i < n; ++i) position[i] = point->GetPosition(i);
    auto map = [&](CPoint a, CPoint o) { return PatternVectorToViewPt(a.x - o.x, a.y - o.y); };
    for (int g = 0; g < m_style->GetSizeGroupCount(); ++g) {
        const int first = m_style->GetGroupFirstSize(g), gb = first + m_style->GetGroupBaseSize(g);
        if (gb < 0 || gb >= n) continue;
        for (int k = first; k < first + m_style->GetGroupSizeCount(g) && k < n; ++k)
            if (k >= 0) vector[k] = map(position[k], position[gb]);
        vector[gb] = map(position[gb], position[b]);
    }
    bool mismatch = false;
    std::vector<int> values;
    if (!xRules.empty()) {
        record->CalcRuleValues(xRules, values);
        for (int i = 0; i < n && !mismatch; ++i)
            mismatch = i != b && std::abs(vector[i].x - values[i]) > tolerance;
    }
    if (!yRules.empty() && !mismatch) {
        record->CalcRuleValues(yRules, values);
        // The view's y axis points the other way.
        for (int i = 0; i < n && !mismatch; ++i)
            mismatch = i != b && std::abs(vector[i].y + values[i]) > tolerance;
    }
    SetPlacement(inWorkArea, offset, centre, savedAngle);
    return mismatch ? 0 : 1;
}
