// The options dialog of the AutoCAD DXF output ("输出AutoCAD DXF 文件"):
// pattern pieces or structure lines, which pieces, how the sizes of a piece
// are laid out and whether notches become bumps of the edge line.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

// What the dialog edits; the program keeps it between runs.
struct CDxfExportChoices {
    int content = 0;        // 0 pattern pieces, 1 structure lines
    int pieceRange = 2;     // 0 selected pieces, 1 pieces in the work area, 2 all
    int sizeLayout = 1;     // 0 side by side, 1 overlaid
    bool notchBumps = false;
};

class CDxfExportDlg : public QDialog {
    Q_OBJECT
public:
    CDxfExportDlg(const CDxfExportChoices& choices, QWidget* parent = nullptr);

    CDxfExportChoices GetChoices() const;

    QButtonGroup* ContentGroup() const { return m_content; }
    QButtonGroup* RangeGroup() const { return m_range; }
    QButtonGroup* LayoutGroup() const { return m_layout; }
    QCheckBox* BumpsBox() const { return m_bumps; }

private:
    // The range, layout and notch options apply to pattern pieces only.
    void EnablePatternOptions(bool enable);

    QButtonGroup* m_content = nullptr;
    QButtonGroup* m_range = nullptr;
    QButtonGroup* m_layout = nullptr;
    QCheckBox* m_bumps = nullptr;
};
