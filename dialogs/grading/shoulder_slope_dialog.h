// "肩斜线放码": the per-size distances of a point from a reference line, as
// distances or as grade steps ("档差"), with "均码" over a group and the
// choice how the graded point lies relative to its neighbouring grade
// points. The tool fills the distances before showing it and reads them and
// the alignment back after OK.
#pragma once

#include <QDialog>

#include <vector>

class CGStyle;
class CSizeValueGrid;
class QCheckBox;
class QPushButton;
class QRadioButton;

class CShoulderSlopeGradeDlg : public QDialog {
    Q_OBJECT
public:
    // Alignments of the graded point.
    enum : int { kParallelToPrevious = 0, kParallelToNext = 1, kIndependent = 2 };

    CShoulderSlopeGradeDlg(CGStyle* style, std::vector<int> distances, QWidget* parent = nullptr);

    const std::vector<int>& GetDistances() const { return m_distances; }
    const std::vector<int>& GetSteps() const { return m_steps; }
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment);

    CSizeValueGrid* Grid() const { return m_pGrid; }
    QCheckBox* StepsBox() const { return m_pSteps; }
    QCheckBox* AllGroupsBox() const { return m_pAllGroups; }

    // The "档差" switch, "均码" and OK as their controls run them.
    void ShowSteps(bool steps);
    void MakeEven();
    void accept() override;

private:
    void FillValues();
    void ReadValues();

    CGStyle* m_pStyle;
    std::vector<int> m_distances;
    std::vector<int> m_steps;
    int m_alignment = kParallelToPrevious;
    bool m_stepsShown = false;
    CSizeValueGrid* m_pGrid = nullptr;
    QCheckBox* m_pSteps = nullptr;
    QCheckBox* m_pAllGroups = nullptr;
    QRadioButton* m_pRadios[3] = {};
};
