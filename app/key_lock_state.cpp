#include "app/key_lock_state.h"

#include <fstream>
#include <string>
#include <system_error>

namespace {

std::function<bool(EKeyLock)>& Source() {
    static std::function<bool(EKeyLock)> source;
    return source;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool ReadKeyLockLed(const std::filesystem::path& ledsFolder, EKeyLock lock) {
    const std::string suffix = lock == EKeyLock::Caps ? "::capslock" : "::numlock";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ledsFolder, error)) {
        if (!EndsWith(entry.path().filename().string(), suffix)) continue;
        std::ifstream file(entry.path() / "brightness");
        int brightness = 0;
        if (file >> brightness && brightness > 0) return true;
    }
    return false;
}

bool IsKeyLockOn(EKeyLock lock) {
    if (Source()) return Source()(lock);
    return ReadKeyLockLed("/sys/class/leds", lock);
}

void SetKeyLockSource(std::function<bool(EKeyLock)> source) { Source() = std::move(source); }
