// The bases of the tools' small modal dialogs. A tool dialog opens beside
// the cursor on the side that faces the middle of the view, inside the
// view's screen rectangle. A calculator dialog adds a calculator button; on
// this desktop the button sits inside the dialog (at its top right) rather
// than in the window's caption, which the window manager draws.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class QToolButton;

// The top-left corner of a dialog of that size beside the cursor: on the
// side facing the middle of the view, offset pixels away, the far edge kept
// inside the view.
QPoint PlaceToolDialog(const QRect& view, QPoint cursor, QSize size, int offset = 20);

class CToolDlg : public QDialog {
    Q_OBJECT
public:
    // view: the widget whose screen rectangle the dialog stays in (the
    // parent when null).
    explicit CToolDlg(QWidget* parent = nullptr, QWidget* view = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_view;
    int m_nOffset = 20;
};

class CCalcToolDlg : public CToolDlg {
    Q_OBJECT
public:
    explicit CCalcToolDlg(QWidget* parent = nullptr, QWidget* view = nullptr);
    // The calculator button (disabled: the program has no calculator yet).
    QToolButton* CalculatorButton() const { return m_calculator; }

protected:
    // Puts the button into the dialog's top-right corner.
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_calculator;
};
