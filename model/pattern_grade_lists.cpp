// The pattern's grade-point, line-grade and made-to-measure lists: walking
// them by position, adding and deleting entries, and checking whether a
// grade-point record still describes its point.
#include <algorithm>
#include <cmath>

#include "model/mtm_axis.h"
#include "model/mtm_rule.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

template <class T>
T* Next(const std::vector<std::unique_ptr<T>>& list, int& position) {
    if (position <= 0 || position > static_cast<int>(list.size())) {
        position = 0;
        return nullptr;
    }
    T* entry = list[position - 1].get();
    position = position < static_cast<int>(list.size()) ? position + 1 : 0;
    return entry;
}

template <class T>
T* Prev(const std::vector<std::unique_ptr<T>>& list, int& position) {
    if (position <= 0 || position > static_cast<int>(list.size())) {
        position = 0;
        return nullptr;
    }
    T* entry = list[position - 1].get();
    --position;
    return entry;
}

template <class T>
int IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* entry) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == entry) return static_cast<int>(i);
    return -1;
}

template <class T>
int PositionOf(const std::vector<std::unique_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? index + 1 : 0;
}

}  // namespace

CGGradePoint* CGPattern::GetNextGradePoint(int& position) const { return Next(m_gradePoints, position); }
CGGradePoint* CGPattern::GetPrevGradePoint(int& position) const { return Prev(m_gradePoints, position); }

CGGradePoint* CGPattern::AddGradePointFirst(std::unique_ptr<CGGradePoint> record) {
    if (!record) return nullptr;
    m_gradePoints.insert(m_gradePoints.begin(), std::move(record));
    return m_gradePoints.front().get();
}

int CGPattern::GetGradePointIndex(const CGGradePoint* record) const { return IndexIn(m_gradePoints, record); }
int CGPattern::GetGradePointPosition(int index) const { return PositionOf(m_gradePoints, index); }

CGLineGrade* CGPattern::GetNextLineGrade(int& position) const { return Next(m_lineGrades, position); }
CGLineGrade* CGPattern::GetPrevLineGrade(int& position) const { return Prev(m_lineGrades, position); }

CGLineGrade* CGPattern::AddLineGradeFirst(std::unique_ptr<CGLineGrade> record) {
    if (!record) return nullptr;
    m_lineGrades.insert(m_lineGrades.begin(), std::move(record));
    return m_lineGrades.front().get();
}

int CGPattern::GetLineGradeIndex(const CGLineGrade* record) const { return IndexIn(m_lineGrades, record); }
int CGPattern::GetLineGradePosition(int index) const { return PositionOf(m_lineGrades, index); }

std::unique_ptr<CGLineGrade> CGPattern::RemoveLineGrade(CGLineGrade* record) {
    const int at = IndexIn(m_lineGrades, record);
    if (at < 0) return nullptr;
    std::unique_ptr<CGLineGrade> taken = std::move(m_lineGrades[at]);
    m_lineGrades.erase(m_lineGrades.begin() + at);
    return taken;
}

void CGPattern::DeleteLineGrade(CGLineGrade* record) { RemoveLineGrade(record); }

CGMTMPrimitive* CGPattern::GetNextMTM(int& position) const { return Next(m_mtm, position); }
CGMTMPrimitive* CGPattern::GetPrevMTM(int& position) const { return Prev(m_mtm, position); }
int CGPattern::FindMTM(const CGMTMPrimitive* primitive) const { return PositionOf(m_mtm, IndexIn(m_mtm, primitive)); }

CGMTMAxis* CGPattern::AddMTMAxis(int directionKind) {
    return static_cast<CGMTMAxis*>(AddMTM(std::make_unique<CGMTMAxis>(directionKind, this)));
}

CGMTMRule* CGPattern::AddMTMRule(int ruleType) {
    return static_cast<CGMTMRule*>(AddMTM(std::make_unique<CGMTMRule>(ruleType, this)));
}

int CGPattern::DeleteMTM(CGMTMPrimitive* primitive) {
    const int at = IndexIn(m_mtm, primitive);
    if (at < 0) return 0;
    m_mtm.erase(m_mtm.begin() + at);
    RebuildMTMRecords();
    return 1;
}

void CGPattern::DeleteMTMAxis(CGMTMAxis* axis) {
    const int at = IndexIn<CGMTMPrimitive>(m_mtm, axis);
    if (!axis || at < 0) return;
    for (const auto& m : m_mtm) {
        auto* rule = m->GetKind() == kMTMRule ? static_cast<CGMTMRule*>(m.get()) : nullptr;
        std::vector<double> proportions;
        if (rule && rule->GetAxis(proportions) == axis) rule->SetAxis(nullptr, proportions);
    }
    m_mtm.erase(m_mtm.begin() + IndexIn<CGMTMPrimitive>(m_mtm, axis));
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
