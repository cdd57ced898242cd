// How code without a window tells the user something or asks a question.
// The program installs a notifier that shows message boxes with the product
// caption; tests install a recorder.
#pragma once

#include <string>
#include <vector>

// Message box styles and answers, as the callers pass and test them.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class INotifier {
public:
    virtual ~INotifier() = default;
    // Shows text (UTF-8) and returns the button chosen (IDOK, IDYES, ...).
    virtual int MessageBox(const std::string& text, unsigned type) = 0;
};

// The notifier in use; never null (the default one answers IDOK and IDYES
// without showing anything, for code that runs headless).
INotifier& Notifier();
// Installs a notifier (not owned); null puts the default back.
void SetNotifier(INotifier* notifier);

// Shorthand for Notifier().MessageBox(text, type).
int NotifyUser(const std::string& text, unsigned type = MB_OK);

// Records every message and answers with a preset reply; for tests.
class CRecordingNotifier : public INotifier {
public:
    struct Message { std::string text; unsigned type; };
    std::vector<Message> messages;
    int reply = IDOK;

    int MessageBox(const std::string& text, unsigned type) override {
        messages.push_back({text, type});
        return reply;
    }
};

// Installs a notifier for the lifetime of a scope and puts the previous back.
class CScopedNotifier {
public:
    explicit CScopedNotifier(INotifier& n);
    ~CScopedNotifier();
    CScopedNotifier(const CScopedNotifier&) = delete;
    CScopedNotifier& operator=(const CScopedNotifier&) = delete;
private:
    INotifier* m_previous;
};
