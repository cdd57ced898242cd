// Whether Caps Lock and Num Lock are on, for the status bar's indicator
// panes. Qt does not report lock states; the keyboard LEDs the kernel
// exposes under /sys/class/leds do. Tests put in a source of their own.
#pragma once

#include <filesystem>
#include <functional>

enum class EKeyLock { Caps, Num };

// True while the lock is on; false when no keyboard tells.
bool IsKeyLockOn(EKeyLock lock);
// Replaces where the states come from; an empty function restores the LEDs.
void SetKeyLockSource(std::function<bool(EKeyLock)> source);
// The LED reading itself: any "<device>::capslock" (or numlock) entry under
// the folder whose brightness is above 0.
bool ReadKeyLockLed(const std::filesystem::path& ledsFolder, EKeyLock lock);
