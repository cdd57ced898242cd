// A drop-down combo box whose edit field completes what the user types from
// its own items: the first item that begins with the text (any case) fills
// the field, the caret stays where the user typed and the list opens.
// Backspace and "." do not complete at once; Enter takes the text without
// closing the surrounding dialog.
#pragma once

#include <QComboBox>

class CDictComboBox : public QComboBox {
public:
    explicit CDictComboBox(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextEdited(const QString& text);

    bool m_armed = true;   // the next edit is completed
};
