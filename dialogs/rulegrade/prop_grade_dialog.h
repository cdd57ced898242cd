// "比例放码": proportional grading of the chosen pieces. The table holds per
// size how much wider (dX) and higher (dY) a piece is than in the base
// size, measured from the first piece of the scope when the dialog opens.
// Each of the four buttons applies the table to the scope's pieces at once,
// as one undo step of its own, and remembers the scope and border choice.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class CGPattern;
class CGStyle;
class CSizeValueGrid;
class QCheckBox;
class QRadioButton;

class CPropGradeDlg : public QDialog {
    Q_OBJECT
public:
    struct Host {
        std::function<std::vector<CGPattern*>()> selection;   // the selected pieces
        std::function<void()> saveUndo;
        std::function<void()> changed;                        // redraw the view
    };

    CPropGradeDlg(CGStyle& style, Host host, QWidget* parent = nullptr);

    CSizeValueGrid* Grid() const { return m_pGrid; }
    QRadioButton* ScopeRadio(int scope) const { return m_pScope[scope]; }
    QCheckBox* BorderBox() const { return m_pBorder; }
    const std::vector<int>& GetDX() const { return m_dX; }
    const std::vector<int>& GetDY() const { return m_dY; }

    // The buttons "均 码", "非均码", "X清零" and "Y清零".
    void OnEvenSizes();
    void OnUnevenSizes();
    void OnClearX();
    void OnClearY();

private:
    void FillGrid();
    void GridToValues();
    void ValuesToGrid();
    // Control values into the fields, the table into the arrays.
    void TakeControls();
    void ApplyToScope();
    int Scope() const;

    CGStyle& m_style;
    Host m_host;
    CSizeValueGrid* m_pGrid = nullptr;
    QRadioButton* m_pScope[3] = {};
    QCheckBox* m_pBorder = nullptr;
    std::vector<int> m_dX, m_dY;
};
