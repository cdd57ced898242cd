#include "app/message_box_notifier.h"

#include <QApplication>
#include <QPointer>

namespace {

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

constexpr ButtonAnswer kAnswers[] = {
    {QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL},
    {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO},
};

}  // namespace

QMessageBox::StandardButtons MessageBoxButtons(unsigned type) {
    switch (type & 0xF) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon MessageBoxIcon(unsigned type) {
    switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int MessageBoxAnswer(int button) {
    for (const ButtonAnswer& a : kAnswers) {
        if (a.button == button) return a.answer;
    }
    return IDCANCEL;
}

namespace {

// The window a box goes on top of: the active one, but not a splash picture,
// which closes by itself after a moment and would take the box with it.
QWidget* BoxParent() {
    QWidget* active = QApplication::activeWindow();
    while (active && active->windowType() == Qt::SplashScreen)
        active = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    return active;
}

}  // namespace

int CMessageBoxNotifier::MessageBox(const std::string& text, unsigned type) {
    // On the heap: should the parent go while the box waits, it deletes the
    // box, which must not be an object of this frame then.
    QPointer<QMessageBox> box = new QMessageBox(MessageBoxIcon(type), QString::fromUtf8(kProductName),
                                                QString::fromStdString(text), MessageBoxButtons(type), BoxParent());
    const int answer = MessageBoxAnswer(box->exec());
    delete box;
    return answer;
}
