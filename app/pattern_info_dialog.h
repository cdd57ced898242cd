// "纸样资料": the modeless window that shows and edits what the program
// knows of the current piece apart from its geometry (name, description,
// code, knife loss, maximum tilt, grain direction, folding, left/right
// positioning, flipping) with its perimeter and area in a chosen size.
// Apply writes the fields in one undo step and can step on to the next
// piece. The material count table edits the piece's materials with their
// piece counts, applied in the same step.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "app/pattern_info_materials.h"

class CGPattern;
class CGStyle;
class CMaterialGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The name may be given to the piece cut from `materials`: empty, or no
// other listed piece of the style has it together with a material of the
// same name.
bool IsPatternNameUnique(const CGStyle& style, const CGPattern* pattern, const std::string& name,
                         const std::vector<CPatternMaterial>& materials);

class CPatternInfoDlg : public QDialog {
    Q_OBJECT
public:
    struct Host {
        std::function<CGStyle*()> style;
        std::function<CGPattern*()> currentPattern;   // the pattern list's current line
        std::function<void()> saveUndo;
        std::function<void(CGPattern*)> stepToNext;   // after Apply, with the piece applied
        std::function<void()> changed;                // repaint the view and the list
    };
    explicit CPatternInfoDlg(Host host, QWidget* parent = nullptr);

    // Shows the current pattern; nothing changes when there is none.
    void ShowPattern();
    void DisableApply();
    // The style is about to go: the piece shown is forgotten.
    void ForgetPattern();
    // Writes the fields into the piece; false when it refused or had no piece.
    bool Apply();
    CGPattern* GetPattern() const { return m_pPattern; }
    // Apply steps on to the next piece (off while opened on one piece).
    bool m_bStepToNext = true;

    QComboBox* NameBox() const { return m_pName; }
    QComboBox* DescriptionBox() const { return m_pDescription; }
    QLineEdit* CodeEdit() const { return m_pCode; }
    QLineEdit* KnifeLossEdit() const { return m_pKnifeLoss; }
    QLineEdit* MaxTiltEdit() const { return m_pMaxTilt; }
    QLineEdit* PerimeterEdit() const { return m_pPerimeter; }
    QComboBox* SizeBox() const { return m_pSize; }
    QCheckBox* CutLineBox() const { return m_pCutLine; }
    QCheckBox* PairBox() const { return m_pPair; }
    QButtonGroup* GrainGroup() const { return m_pGrain; }
    QButtonGroup* PositionGroup() const { return m_pPosition; }
    QPushButton* ApplyButton() const { return m_pApply; }
    // The material count table and the two boxes that choose its layout.
    CMaterialGrid* MaterialTable() const { return m_pTable; }
    QCheckBox* CountsPerSizeBox() const { return m_pCountsPerSize; }
    QCheckBox* CountsLeftRightBox() const { return m_pCountsLeftRight; }
    // The working materials: the piece's when shown, the table's after a
    // layout change or an Apply (also a refused one).
    const std::vector<CPatternMaterial>& GetWorkingMaterials() const { return m_materials; }
    // "...": the full form (size, positioning and folding data) or the
    // short one; the choice is kept in the settings.
    void SetExpanded(bool full);
    bool IsExpanded() const { return m_bExpanded; }
    QPushButton* ExpandButton() const { return m_pExpand; }
    QWidget* FullPart() const { return m_pFullPart; }
    // Moves the window beside its piece inside the view.
    void PlaceBesidePattern(QWidget* view);

protected:
    void reject() override;

private:
    void Measure();
    void EnablePairControls(bool pair);
    void SaveDictionaries();
    void OnPair(bool on);
    // Reads the table in the layout it shows and builds it in `next`.
    void RelayoutMaterialTable(CMaterialTableLayout next);
    CMaterialTableLayout CheckedTableLayout() const;

    Host m_host;
    CGPattern* m_pPattern = nullptr;
    QComboBox* m_pName;
    QComboBox* m_pDescription;
    QLineEdit* m_pCode;
    QLineEdit* m_pKnifeLoss;
    QLineEdit* m_pMaxTilt;
    QButtonGroup* m_pGrain;
    QCheckBox* m_pFoldUpDown;
    QCheckBox* m_pFoldLeftRight;
    QComboBox* m_pSize;
    QLineEdit* m_pPerimeter;
    QLabel* m_pLengthUnit;
    QLineEdit* m_pArea;
    QLabel* m_pAreaUnit;
    QCheckBox* m_pCutLine;
    QButtonGroup* m_pPosition;
    QCheckBox* m_pPair;
    QCheckBox* m_pAllowFlip;
    QPushButton* m_pApply;
    QPushButton* m_pExpand = nullptr;
    QWidget* m_pFullPart = nullptr;
    bool m_bExpanded = false;
    CMaterialGrid* m_pTable = nullptr;
    QCheckBox* m_pCountsPerSize = nullptr;
    QCheckBox* m_pCountsLeftRight = nullptr;
    std::vector<CPatternMaterial> m_materials;
    CMaterialTableLayout m_tableLayout;   // the layout the table shows
    bool m_bLeftCountsValid = false;
};
