#include "controls/grid/grid_ctrl.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>

#include "controls/grid/grid_painter.h"
#include "settings/config_values.h"

// --- Editors -------------------------------------------------------------------

CGridEdit::CGridEdit(CGridCtrl* grid, QWidget* parent) : QLineEdit(parent), m_pGrid(grid) {
    setFrame(true);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_pGrid->OnEditCommit(GridEditor::Text, text.toStdString());
        m_pGrid->Notify(kGridMsgEditChanging, m_pGrid->GetControlId(), 0);
    });
}

bool CGridEdit::event(QEvent* e) {
    // Tab belongs to the grid, not to the focus chain.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) {
        m_pGrid->OnTabKey();
        return true;
    }
    return QLineEdit::event(e);
}

void CGridEdit::keyPressEvent(QKeyEvent* e) {
    const bool noSelection = !hasSelectedText();
    switch (e->key()) {
    case Qt::Key_Left:
        if (noSelection && (cursorPosition() == 0 || text().isEmpty())) { m_pGrid->MoveLeft(); return; }
        break;
    case Qt::Key_Right:
        if (noSelection && (cursorPosition() == text().size() || text().isEmpty())) { m_pGrid->MoveRight(); return; }
        break;
    case Qt::Key_Up: m_pGrid->MoveUp(); return;
    case Qt::Key_Down: m_pGrid->MoveDown(); return;
    default: break;
    }
    QLineEdit::keyPressEvent(e);
}

void CGridEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    m_pGrid->OnEditKillFocus();
}

CGridComboBox::CGridComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

int CGridComboBox::AddString(const QString& text) {
    int index = 0;
    while (index < count() && QString::compare(itemText(index), text, Qt::CaseInsensitive) <= 0) ++index;
    insertItem(index, text);
    return index;
}

// --- The grid window -------------------------------------------------------------

CGridCtrl::CGridCtrl(QWidget* parent, int id) : QAbstractScrollArea(parent) {
    SetControlId(id);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_wndEdit = new CGridEdit(this, viewport());
    m_wndListCombo = new CGridComboBox(viewport());
    m_wndLabelCombo = new CGridComboBox(viewport());
    for (CGridComboBox* combo : {m_wndListCombo, m_wndLabelCombo}) {
        const GridEditor kind = combo == m_wndListCombo ? GridEditor::ListCombo : GridEditor::LabelCombo;
        connect(combo, &QComboBox::editTextChanged, this, [this, combo, kind] {
            combo->m_bChanged = 1;
            CommitCombo(combo, kind);
        });
        connect(combo, &QComboBox::activated, this, [this, combo, kind] {
            combo->m_bChanged = 1;
            CommitCombo(combo, kind);
        });
    }
    m_wndEdit->hide();
    m_wndListCombo->hide();
    m_wndLabelCombo->hide();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { IsTransposed() ? OnLineBar(v) : OnColumnBar(v); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { IsTransposed() ? OnColumnBar(v) : OnLineBar(v); });
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CGridCtrl::~CGridCtrl() = default;

void CGridCtrl::CommitCombo(CGridComboBox* combo, GridEditor editor) {
    if (!combo->isVisible() || !combo->m_bChanged) return;
    OnEditCommit(editor, combo->currentText().toStdString());
    combo->m_bChanged = 0;
    Notify(kGridMsgEditChanging, GetControlId(), 0);
}

void CGridCtrl::Invalidate() { viewport()->update(); }

void CGridCtrl::Notify(int message, long long wParam, long long lParam) { emit gridNotify(message, wParam, lParam); }

void CGridCtrl::ShowMessage(int stringId) {
    QMessageBox::warning(this, QApplication::applicationDisplayName(), QString::fromUtf8(GridCommandMessage(stringId)));
}

bool CGridCtrl::PickColor(COLORREF initial, COLORREF* chosen) {
    const QColor c = QColorDialog::getColor(GridQColor(initial), this);
    if (!c.isValid()) return false;
    *chosen = RGB(c.red(), c.green(), c.blue());
    return true;
}

void CGridCtrl::ScrollBarsChanged() {
    m_bSyncingBars = true;
    QScrollBar* columnBar = IsTransposed() ? verticalScrollBar() : horizontalScrollBar();
    QScrollBar* lineBar = IsTransposed() ? horizontalScrollBar() : verticalScrollBar();
    columnBar->setRange(0, GetColumnBarMax());
    columnBar->setPageStep(1);
    columnBar->setValue(GetFirstColumn() - 2);
    lineBar->setRange(0, GetLineBarMax());
    lineBar->setPageStep(1);
    lineBar->setValue(GetFirstLine() - 1);
    m_bSyncingBars = false;
}

void CGridCtrl::OnColumnBar(int value) {
    if (m_bSyncingBars) return;
    ScrollColumns(ThumbTrack, value);
    if (IsEditing()) {
        int r, c, l;
        GetEditCell(&r, &c, &l);
        const CGridRow* row = GetRow(r);
        const CGridCell* cell = row ? row->Cell(c, l) : nullptr;
        if (!cell || cell->GetRect().bottom <= 0) HideEditors();
        else ShowEditor(GetOpenEditor(), cell->GetRect(), GetEditorText());
    }
}

void CGridCtrl::OnLineBar(int value) {
    if (m_bSyncingBars) return;
    ScrollLines(ThumbTrack, value);
    OnColumnBar(GetFirstColumn() - 2);
}

void CGridCtrl::scrollContentsBy(int, int) {}

void CGridCtrl::ShowEditor(GridEditor editor, const CRect& rect, const std::string& text) {
    CGridModel::ShowEditor(editor, rect, text);
    const QString t = QString::fromStdString(text);
    if (editor == GridEditor::Text) {
        m_wndListCombo->hide();
        m_wndLabelCombo->hide();
        m_wndEdit->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        m_wndEdit->setText(t);
        m_wndEdit->show();
        m_wndEdit->raise();
        m_wndEdit->setFocus();
        m_wndEdit->selectAll();
        return;
    }
    CGridComboBox* combo = editor == GridEditor::ListCombo ? m_wndListCombo : m_wndLabelCombo;
    CGridComboBox* other = editor == GridEditor::ListCombo ? m_wndLabelCombo : m_wndListCombo;
    if (editor == GridEditor::None) return;
    other->hide();
    m_wndEdit->hide();
    const QSignalBlocker block(combo);
    combo->setGeometry(rect.left, rect.top, rect.Width(), std::min(rect.Height(), 200));
    combo->setEditText(t);
    combo->m_bChanged = 0;
    combo->show();
    combo->raise();
    combo->setFocus();
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
}

void CGridCtrl::HideEditors() {
    CGridModel::HideEditors();
    const bool hadFocus = m_wndEdit->hasFocus() || m_wndListCombo->hasFocus() || m_wndLabelCombo->hasFocus();
    m_wndEdit->hide();
    m_wndListCombo->hide();
    m_wndLabelCombo->hide();
    if (hadFocus) setFocus();
}

void CGridCtrl::PaintGrid(QPainter& p) {
    p.fillRect(QRect(QPoint(0, 0), viewport()->size()), GridQColor(kGridBackground));
    SetLabelCellsRaised();
    const int mode = GetDrawMode();
    const CRect clip(0, 0, viewport()->width(), viewport()->height());
    for (int r = 0; r < GetRowCount(); ++r)
        if (const CGridRow* row = GetRow(r)) DrawGridRow(p, *row, r == 0, r == GetMarkedRow(), mode, clip);
    if (IsCurrentLabelCell()) {
        int r, c, l;
        GetCurrentCell(&r, &c, &l);
        DrawGridLabelCell(p, *GetRow(r), c, l, r == GetMarkedRow(), mode);
    }
    DrawGridOverlays(p, *this);
}

void CGridCtrl::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    PaintGrid(p);
}

QImage CGridCtrl::RenderToImage() {
    QImage image(viewport()->size(), QImage::Format_RGB32);
    QPainter p(&image);
    PaintGrid(p);
    return image;
}

void CGridCtrl::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    SetClientSize(viewport()->width(), viewport()->height());
    RecalcLayout();
}

void CGridCtrl::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        OnLButtonDown(pt.x(), pt.y());
    } else if (e->button() == Qt::RightButton) {
        ShowContextMenu(pt.x(), pt.y());
    } else if (e->button() == Qt::MiddleButton) {
        if (horizontalScrollBar()->isVisible() && verticalScrollBar()->isVisible()) m_bWheelHorz = !m_bWheelHorz;
    }
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    OnMouseMove(pt.x(), pt.y(), e->buttons() & Qt::LeftButton);
    viewport()->setCursor(IsResizing() || IsOverColumnBorder(pt.x(), pt.y()) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    OnLButtonUp(pt.x(), pt.y());
}

void CGridCtrl::wheelEvent(QWheelEvent* e) {
    const bool h = horizontalScrollBar()->isVisible(), v = verticalScrollBar()->isVisible();
    if (!h && !v) return;
    if (h && !v) m_bWheelHorz = 1;
    if (v && !h) m_bWheelHorz = 0;
    const bool forward = e->angleDelta().y() < 0;
    QScrollBar* bar = m_bWheelHorz ? horizontalScrollBar() : verticalScrollBar();
    bar->setValue(bar->value() + (forward ? 1 : -1));
}

void CGridCtrl::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace) { OnBackspaceKey(); return; }
    if (e->key() == Qt::Key_Delete) { OnDeleteKey(); return; }
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_C) { CopyCells(); return; }
        if (e->key() == Qt::Key_V) { PasteCells(); return; }
    }
    const QString text = e->text();
    if (text.size() == 1 && text[0].unicode() < 128) OnTypedChar(static_cast<char>(text[0].unicode()));
    QAbstractScrollArea::keyPressEvent(e);
}

int CGridCtrl::CopyCells() {
    CGridModel::CopyCells();
    if (IsCopyPasteEnabled() && BlockCorners().size() >= 2)
        QApplication::clipboard()->setText(QString::fromStdString(ClipboardAsText()));
    return 1;
}

int CGridCtrl::PasteCells() {
    const QString text = QApplication::clipboard()->text();
    if (IsCopyPasteEnabled() && !text.isEmpty()) SetClipboardFromText(text.toStdString());
    CGridModel::PasteCells();
    Invalidate();
    return 1;
}

QMenu* CGridCtrl::CreateValueMenu(QWidget* parent) const {
    const CDisplaySettings& display = Config().Display;
    const int popup = ChooseValuePopup(display.DisplayUnit, display.DisplayPrecision);
    auto* menu = new QMenu(parent);
    for (int id : PopupCommands(popup)) {
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(MenuItemLabel(id)));
        action->setData(id);
    }
    return menu;
}

void CGridCtrl::RunValueCommand(int commandId) {
    OnMenuSelect(commandId);
    OnValueMenuCommand(commandId, m_wndEdit->text().toStdString());
}

void CGridCtrl::ShowContextMenu(int x, int y) {
    int r, c, l;
    HitTest(0, x, y, &r, &c, &l);
    m_nCurRow = r; m_nCurCol = c; m_nCurLine = l;
    if (!GetRow(r)) return;
    if (!IsValidCell(r, c, l)) {
        m_nCurRow = m_nCurCol = m_nCurLine = -1;
        m_nEditRow = m_nEditCol = m_nEditLine = -1;
        return;
    }
    if (!IsCopyPasteEnabled()) return;
    bool show = false;
    const CGridCell* cell = GetRow(r)->Cell(c, l);
    if (r > 0 && cell && cell->GetEditType() == kGridEditText && c >= 2 && !IsProtectedCell(r, l)) {
        ShowEditor(GridEditor::Text, cell->GetRect(), cell->GetText());
        m_nEditRow = r; m_nEditCol = c; m_nEditLine = l;
        show = true;
    } else if (r == 0 && c >= 2 && c < GetColumnCount() && l == 0 && GetHeaderEditType(c) == kGridEditNone &&
               GetHeadSelectsColumn()) {
        const int last = GetRowCount() - 1;
        if (SetBlock({{1, c, 0}, {last, c, GetLineCount(last) - 1}})) {
            EditCell(0, 0, 0);
            show = true;
        }
    }
    Invalidate();
    if (!show) return;
    QMenu* menu = CreateValueMenu(this);
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    const auto own = OwnContextCommands();
    for (const auto& [id, text] : own) {
        auto* action = new QAction(text, menu);
        action->setData(id);
        menu->insertAction(first, action);
    }
    if (!own.empty() && first) menu->insertSeparator(first);
    int chosen = 0;
    connect(menu, &QMenu::triggered, menu, [&chosen](QAction* a) { chosen = a->data().toInt(); });
    menu->exec(viewport()->mapToGlobal(QPoint(x, y)));
    delete menu;
    if (chosen && !RunOwnContextCommand(chosen)) RunValueCommand(chosen);
}
