// Shows the messages and questions of code without a window as message boxes
// with the product caption, on top of the active window.
#pragma once

#include <QMessageBox>

#include "platform/notifier.h"

// The product caption of every message box and of the main window.
inline constexpr const char* kProductName = "QM-KVT";

class CMessageBoxNotifier : public INotifier {
public:
    int MessageBox(const std::string& text, unsigned type) override;
};

// The buttons and icon a message box style asks for.
QMessageBox::StandardButtons MessageBoxButtons(unsigned type);
QMessageBox::Icon MessageBoxIcon(unsigned type);
// The answer (IDOK, IDCANCEL, IDYES, IDNO) for the button that closed a box.
int MessageBoxAnswer(int button);
