#include "controls/pickers/dict_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

CDictComboBox::CDictComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);   // the completion below is the only one
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CDictComboBox::OnTextEdited);
}

void CDictComboBox::OnTextEdited(const QString& text) {
    QLineEdit* edit = lineEdit();
    const int caret = edit->cursorPosition();
    if (text.isEmpty()) {
        hidePopup();
        edit->clear();
        m_armed = true;
        return;
    }
    if (!m_armed) {
        m_armed = true;
        return;
    }
    QString completed = text;
    const int found = findText(text, Qt::MatchStartsWith);
    if (found >= 0) completed = itemText(found);
    edit->setText(completed);
    edit->setCursorPosition(caret);
    if (found >= 0) showPopup();
    else hidePopup();
    // Opening the list may select the item's text: keep the typed caret.
    edit->setText(completed);
    edit->setCursorPosition(caret);
}

bool CDictComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QString text = lineEdit()->text();
            hidePopup();
            lineEdit()->setText(text);
            lineEdit()->setCursorPosition(text.size());
            return true;   // not the dialog's default button
        }
        if (key->key() == Qt::Key_Backspace || key->text() == ".") m_armed = false;
        else if (!key->text().isEmpty()) m_armed = true;
    }
    return QComboBox::eventFilter(watched, event);
}
