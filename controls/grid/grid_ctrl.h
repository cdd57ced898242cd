// The spreadsheet grid window behind every table of the program: the grid
// model (rows of lines of cells, both layouts, the programming interface)
// painted into a scroll area, with three in-place editors, mouse, keyboard,
// the context menu with its value popups, block copy and paste through the
// system clipboard, and workbook exchange.
//
// The parent learns of the user's changes through gridNotify, which carries
// the message numbers of grid_model.h (WM_USER+2 a cell's text changed, +3 a
// click made a cell current, ...) with their two parameters.
#pragma once

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <utility>
#include <vector>

#include "controls/grid_model/grid_model.h"

class CGridCtrl;
class QMenu;

// The in-place text editor: arrow keys at the ends of its text and Tab move
// the grid's current cell.
class CGridEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CGridEdit(CGridCtrl* grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CGridCtrl* m_pGrid;
};

// The in-place combo boxes (label combo, list combo): sorted items.
class CGridComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CGridComboBox(QWidget* parent);
    // Adds the text at its sorted place; returns the index.
    int AddString(const QString& text);
    int m_bChanged = 0;
};

class CGridCtrl : public QAbstractScrollArea, public CGridModel {
    Q_OBJECT
public:
    explicit CGridCtrl(QWidget* parent = nullptr, int id = 201);
    ~CGridCtrl() override;

    void AddComboString(const QString& text) { m_wndListCombo->AddString(text); }
    void ResetComboContent() { m_wndListCombo->clear(); }
    void AddLabelComboString(const QString& text) { m_wndLabelCombo->AddString(text); }
    void ResetLabelComboContent() { m_wndLabelCombo->clear(); }
    // Ends any in-place editing (the owners of derived tables call it too).
    void HideEditors() override;

    // The context menu at a point of the viewport; derived grids replace it.
    virtual void ShowContextMenu(int x, int y);
    // Commands (id, text) a derived grid puts before the value popup of the
    // context menu, and runs when they are chosen.
    virtual std::vector<std::pair<int, QString>> OwnContextCommands() const { return {}; }
    virtual bool RunOwnContextCommand(int command) { (void)command; return false; }
    // The value popup for the display unit in force, its actions carrying
    // the command ids; the caller owns it.
    QMenu* CreateValueMenu(QWidget* parent) const;
    void RunValueCommand(int commandId);

    int CopyCells() override;
    int PasteCells() override;

    // Workbook exchange: 1 on success, 0 with the reason in LastExcelError.
    virtual int ExportToExcelFile(const QString& path);
    virtual int ImportFromExcelFile(const QString& path);
    QString LastExcelError() const { return m_strExcelError; }

    // Renders the whole grid as the window shows it.
    QImage RenderToImage();

    CGridEdit* TextEditor() const { return m_wndEdit; }
    CGridComboBox* LabelCombo() const { return m_wndLabelCombo; }
    CGridComboBox* ListCombo() const { return m_wndListCombo; }

signals:
    void gridNotify(int message, qlonglong wParam, qlonglong lParam);

protected:
    void Invalidate() override;
    void Notify(int message, long long wParam, long long lParam) override;
    void ShowMessage(int stringId) override;
    bool PickColor(COLORREF initial, COLORREF* chosen) override;
    void ScrollBarsChanged() override;
    void ShowEditor(GridEditor editor, const CRect& rect, const std::string& text) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class CGridEdit;
    void PaintGrid(QPainter& painter);
    void OnColumnBar(int value);
    void OnLineBar(int value);
    void CommitCombo(CGridComboBox* combo, GridEditor editor);

    CGridEdit* m_wndEdit;
    CGridComboBox* m_wndListCombo;
    CGridComboBox* m_wndLabelCombo;
    bool m_bSyncingBars = false;
    QString m_strExcelError;
};
