#include "app/key_codes.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys whose codes do not follow from their character.
constexpr KeyPair kSpecialKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Space, VK_SPACE}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, 0x24}, {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22}, {Qt::Key_Escape, 0x1B},
    {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    // The punctuation keys of a US keyboard, by their unshifted character.
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Equal, 0xBB}, {Qt::Key_Comma, 0xBC}, {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE}, {Qt::Key_Slash, 0xBF}, {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};

// Shifted characters of a US keyboard and the key that gives them: the key
// code is the same with or without Shift.
constexpr char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
constexpr char kUnshifted[] = "1234567890-=[]\\;',./`";

// The unshifted characters of the punctuation keys.
constexpr KeyPair kPunctuationChars[] = {
    {0xBA, ';'}, {0xBB, '='}, {0xBC, ','}, {0xBD, '-'}, {0xBE, '.'}, {0xBF, '/'},
    {0xC0, '`'}, {0xDB, '['}, {0xDC, '\\'}, {0xDD, ']'}, {0xDE, '\''},
};

int UnshiftedQtKey(int key) {
    const char* p = std::find(std::begin(kShifted), std::end(kShifted) - 1, static_cast<char>(key));
    if (key < 0x80 && p != std::end(kShifted) - 1) return kUnshifted[p - kShifted];
    return key;
}

int KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
    if (key == Qt::Key_Plus) return VK_ADD;
    if (key == Qt::Key_Minus) return VK_SUBTRACT;
    if (key == Qt::Key_Asterisk) return 0x6A;
    if (key == Qt::Key_Slash) return 0x6F;
    if (key == Qt::Key_Period) return 0x6E;
    return 0;
}

}  // namespace

int VirtualKeyOf(int qtKey, bool keypad) {
    if (keypad) {
        if (int vk = KeypadKey(qtKey)) return vk;
    }
    for (const KeyPair& k : kSpecialKeys) {
        if (k.qt == qtKey) return k.vk;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    int key = UnshiftedQtKey(qtKey);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    if (key != qtKey) return VirtualKeyOf(key, false);
    return 0;
}

int VirtualKeyOf(const QKeyEvent& event) {
    return VirtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

char CharOfVirtualKey(int vk) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<char>(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    if (vk == VK_SPACE) return ' ';
    if (vk == VK_BACK) return '\b';
    if (vk == VK_TAB) return '\t';
    if (vk == VK_RETURN) return '\r';
    if (vk == 0x1B) return 0x1B;
    if (vk == VK_ADD) return '+';
    if (vk == VK_SUBTRACT) return '-';
    if (vk == 0x6A) return '*';
    if (vk == 0x6F) return '/';
    if (vk == 0x6E) return '.';
    for (const KeyPair& k : kPunctuationChars) {
        if (k.qt == vk) return static_cast<char>(k.vk);
    }
    return 0;
}
