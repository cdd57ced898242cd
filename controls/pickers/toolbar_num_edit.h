// The small number box over the tool-bar button "等份数" (number of equal
// parts): digits only, every change reported to the design view, Enter handed
// on to the view, and a two-pixel sunken frame of its own.
#pragma once

#include <QLineEdit>

// The tool-bar command the box stands for, and the view command it sends.
inline constexpr int kEqualPartsCommand = 24500;
inline constexpr int kEqualPartsChangedCommand = 24503;

class CToolbarNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CToolbarNumEdit(QWidget* parent = nullptr, int commandId = 1);

    void SetAcceptAll(int value) { m_bAcceptAll = value; }
    int GetAcceptAll() const { return m_bAcceptAll; }
    void SetCommandId(int id) { m_nCommandId = id; }
    int GetCommandId() const { return m_nCommandId; }

signals:
    // Command 24503 for the view: the text changed (only for command 24500).
    void viewCommand(int commandId);
    // Enter was pressed: the view takes the focus and handles the key.
    void enterForView();
    // The box took the focus: the view stops taking it back on mouse moves.
    void focusTaken();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_bAcceptAll = 0;
    int m_nCommandId = 1;
};
