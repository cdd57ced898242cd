#include "platform/notifier.h"

namespace {

class CSilentNotifier : public INotifier {
public:
    int MessageBox(const std::string&, unsigned type) override {
        unsigned buttons = type & 0xF;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
};

CSilentNotifier g_silent;
INotifier* g_currentNotifier = &g_silent;

}  // namespace

INotifier& Notifier() { return *g_currentNotifier; }

void SetNotifier(INotifier* notifier) { g_currentNotifier = notifier ? notifier : &g_silent; }

int NotifyUser(const std::string& text, unsigned type) { return Notifier().MessageBox(text, type); }

CScopedNotifier::CScopedNotifier(INotifier& n) : m_previous(g_currentNotifier) { SetNotifier(&n); }
CScopedNotifier::~CScopedNotifier() { SetNotifier(m_previous); }
