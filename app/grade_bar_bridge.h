// The grading bars as the grade-point selection tool sees them: the point
// grading table bar and the arrow-key grading bar of the main window.
#pragma once

#include <functional>

#include "tools/grading/grade_bar_link.h"

class CGradeDialog;

class CGradeBarBridge : public IGradeBarLink {
public:
    // pointBar: the point grading table; refresh: every bar reads its
    // points again; visible: the point bar is shown.
    CGradeBarBridge(CGradeDialog* pointBar, std::function<void()> refresh, std::function<bool()> visible)
        : m_pPointBar(pointBar), m_refresh(std::move(refresh)), m_visible(std::move(visible)) {}

    void SelectionChanged(const std::vector<CGDPoint*>& points) override;
    void GradeDataChanged() override;
    bool IsPointBarVisible() const override { return m_visible && m_visible(); }
    bool IsAngleGrading() const override;
    double GetBarAngle() const override;
    void SetReferenceCellText(int isX, const std::string& text) override;
    void MakeEqualFromReference(int mode) override;

private:
    CGradeDialog* m_pPointBar;
    std::function<void()> m_refresh;
    std::function<bool()> m_visible;
};
