// Keys as the tools know them: virtual key codes of the classic keyboard
// interface, and the one character a key gives with no modifier held (so
// letters arrive lower case and unshifted, whatever the keyboard state).
#pragma once

class QKeyEvent;

enum : int {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_SPACE = 0x20, VK_END = 0x23, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
    VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60, VK_NUMPAD9 = 0x69, VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D, VK_F1 = 0x70, VK_F6 = 0x75,
};

// The virtual key of a Qt key event; 0 for keys without one.
int VirtualKeyOf(const QKeyEvent& event);
// The virtual key of a Qt key code (keypad keys when keypad is set).
int VirtualKeyOf(int qtKey, bool keypad);
// The character the key gives on an empty keyboard state; 0 when none.
char CharOfVirtualKey(int virtualKey);
