#include "controls/pickers/toolbar_num_edit.h"

#include <QKeyEvent>
#include <QPainter>

CToolbarNumEdit::CToolbarNumEdit(QWidget* parent, int commandId) : QLineEdit(parent), m_nCommandId(commandId) {
    setFrame(false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_nCommandId == kEqualPartsCommand) emit viewCommand(kEqualPartsChangedCommand);
    });
}

void CToolbarNumEdit::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_nCommandId == kEqualPartsCommand) {
        emit enterForView();
        return;
    }
    const QString text = event->text();
    const bool character = text.size() == 1 && text[0].isPrint();
    if (character && !m_bAcceptAll && !text[0].isDigit()) return;
    QLineEdit::keyPressEvent(event);
}

void CToolbarNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit focusTaken();
}

void CToolbarNumEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter p(this);
    const QRect r0 = rect().adjusted(0, 0, -1, -1);
    const QRect r1 = r0.adjusted(1, 1, -1, -1);
    const QPalette& pal = palette();
    auto frame = [&p](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    // A two-pixel sunken frame along the window's edge.
    frame(r1, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
    frame(r0, pal.color(QPalette::Dark), pal.color(QPalette::Light));
}
