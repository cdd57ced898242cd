#include "dialogs/tools/tool_dlg.h"

#include <QCursor>
#include <QResizeEvent>
#include <QShowEvent>
#include <QToolButton>

QPoint PlaceToolDialog(const QRect& view, QPoint cursor, QSize size, int offset) {
    const QPoint middle(view.left() + view.width() / 2, view.top() + view.height() / 2);
    int left = 0, top = 0;
    const int right = view.left() + view.width();
    const int bottom = view.top() + view.height();
    if (cursor.x() < middle.x()) {
        left = cursor.x() + offset;
        if (left + size.width() > right) left = right - size.width();
    } else {
        left = cursor.x() - offset - size.width();
        if (left < view.left()) left = view.left();
    }
    if (cursor.y() < middle.y()) {
        top = cursor.y() + offset;
        if (top + size.height() > bottom) top = bottom - size.height();
    } else {
        top = cursor.y() - offset - size.height();
        if (top < view.top()) top = view.top();
    }
    return {left, top};
}

CToolDlg::CToolDlg(QWidget* parent, QWidget* view) : QDialog(parent), m_view(view ? view : parent) {}

void CToolDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_view) return;
    const QRect screenRect(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
    move(PlaceToolDialog(screenRect, QCursor::pos(), frameGeometry().size(), m_nOffset));
}

CCalcToolDlg::CCalcToolDlg(QWidget* parent, QWidget* view) : CToolDlg(parent, view) {
    m_calculator = new QToolButton(this);
    m_calculator->setObjectName("CalculatorButton");
    m_calculator->setText(QString::fromUtf8("计算器"));
    m_calculator->setToolTip(QString::fromUtf8("计算器"));
    m_calculator->setEnabled(false);
}

void CCalcToolDlg::resizeEvent(QResizeEvent* event) {
    CToolDlg::resizeEvent(event);
    m_calculator->adjustSize();
    m_calculator->move(width() - m_calculator->width() - 4, 4);
    m_calculator->raise();
}
