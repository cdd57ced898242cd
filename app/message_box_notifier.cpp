#include "app/message_box_notifier.h"

#include <QApplication>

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

int CMessageBoxNotifier::MessageBox(const std::string& text, unsigned type) {
    QMessageBox box(MessageBoxIcon(type), QString::fromUtf8(kProductName), QString::fromStdString(text),
                    MessageBoxButtons(type), QApplication::activeWindow());
    return MessageBoxAnswer(box.exec());
}
