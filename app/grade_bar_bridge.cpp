#include "app/grade_bar_bridge.h"

#include <QLineEdit>

#include "dialogs/grading/point_grade_bar.h"

void CGradeBarBridge::SelectionChanged(const std::vector<CGDPoint*>& points) {
    if (m_pPointBar) m_pPointBar->SetSelectedPoints(points);
}

void CGradeBarBridge::GradeDataChanged() {
    if (m_refresh) m_refresh();
}

bool CGradeBarBridge::IsAngleGrading() const { return AngleGrading() != 0; }

double CGradeBarBridge::GetBarAngle() const {
    bool ok = false;
    const double angle = m_pPointBar ? m_pPointBar->AngleEdit()->text().toDouble(&ok) : 0.0;
    return ok ? angle : 0.0;
}

void CGradeBarBridge::SetReferenceCellText(int isX, const std::string& text) {
    if (m_pPointBar) m_pPointBar->SetReferenceCellText(isX, text);
}

void CGradeBarBridge::MakeEqualFromReference(int mode) {
    if (m_pPointBar) m_pPointBar->MakeEqualFromReference(mode);
}
