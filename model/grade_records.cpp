#include "model/grade_records.h"

#include "model/design_element.h"

void CGGradePoint::MarkRefsUsed() {
    if (m_point) m_point->SetUsed(1);
}
