// The style information dialog: the style's name, description, order number
// and customer (offered from their dictionaries), its picture file, its
// materials with their colours, and three marker-making values that its
// "设定" buttons write into every piece at once. OK writes the rest into
// the style as one undo step.
#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

#include "controls/derived_grids/info_dialog_grids.h"
#include "model/style_records.h"

class CGStyle;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The material table of the dialog; the colour chooser can be answered
// without the colour dialog (tests).
class CStyleMaterialGrid : public CDictListGrid {
    Q_OBJECT
public:
    using CDictListGrid::CDictListGrid;
    std::function<QColor()> colorChooser;

protected:
    QColor AskColor() override { return colorChooser ? colorChooser() : CDictListGrid::AskColor(); }
};

class CStyleInfoDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr COLORREF kEmptyRowColour = 0xFFFFFF;

    // `saveUndo` records the undo step that OK's changes go into.
    CStyleInfoDlg(CGStyle& style, std::function<void()> saveUndo, QWidget* parent = nullptr);

    CStyleMaterialGrid* GetMaterialTable() const { return m_pTable; }
    // The four text combos: style name, description, order number, customer.
    QComboBox* GetTextCombo(int index) const { return m_pCombos[index]; }
    QLineEdit* GetPicturePathEdit() const { return m_pPicture; }
    QLineEdit* GetKnifeLossEdit() const { return m_pKnifeLoss; }
    QLineEdit* GetMaxTiltEdit() const { return m_pMaxTilt; }
    // Grain direction radios: 0 one-way, 1 two-way, 2 four-way, 3 any; -1 none.
    void SetGrainChoice(int choice);

    // Writes everything into the style: 1, or 0 when two materials share a
    // name (the user is told and nothing is written).
    int SaveToStyle();
    // The "设定" buttons: into every piece that is not a linked twin.
    void OnSetGrainDirection();
    void OnSetKnifeLoss();
    void OnSetMaxTilt();

    // The materials table's rows as {name, colour}, the empty ones left out.
    CNamedColorList GetMaterialRows() const;

    // Runs the dialogs the buttons open (exec by default; tests answer them).
    std::function<int(QDialog&)> dialogRunner;
    // "设定" beside the materials: the material every piece gets at OK.
    void OnChooseMaterial();
    const QStringList& GetMaterialsForPieces() const { return m_piecesMaterials; }
    // The dictionary buttons: of a text combo (in the order of
    // GetTextCombo) and of the material names.
    void OnEditDictionary(int combo);
    void OnEditMaterialDictionary();
    // "辅料(&A)": the accessories, kept at OK.
    void OnAccessories();
    // "...": the style picture, chosen with a preview.
    void OnBrowsePicture();

public slots:
    void accept() override;

private:
    void BuildLayout();
    QToolButton* DictionaryButton(const QString& name, const std::function<void()>& run);
    void LoadFromStyle();
    void OnTableNotify(int message);
    void OnTableEndEdit();
    void OnTableEditChange();
    void TidyMaterialRows();
    // Colours the row's colour cell after the material name; a known name
    // also becomes the row's default colour.
    void ColourRowByName(int row, const QString& name, bool remember);
    bool IsBlankRow(int row) const;
    void AddEmptyRow();
    void FillMaterialEditorList();
    COLORREF RowDefaultColour(int row) const;
    int MaterialRowCount() const;

    CGStyle& m_style;
    std::function<void()> m_saveUndo;
    QComboBox* m_pCombos[4] = {};
    QLineEdit* m_pPatternCount = nullptr;
    QLineEdit* m_pPicture = nullptr;
    QLineEdit* m_pKnifeLoss = nullptr;
    QLineEdit* m_pMaxTilt = nullptr;
    QButtonGroup* m_pGrain = nullptr;
    CStyleMaterialGrid* m_pTable = nullptr;
    CNamedColorList m_materialColours;          // the remembered material colours
    std::vector<COLORREF> m_rowColours;         // entry r - 1: default colour of row r
    CAccessoryList m_accessories;
    QStringList m_piecesMaterials;              // chosen with the materials' "设定"
};

// Every piece (linked twins too) gets one material per name, with the
// piece counts of its first material before (1 a size when it had none).
void ApplyMaterialToPatterns(CGStyle& style, const QStringList& names);
