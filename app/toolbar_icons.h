// The pictures of the tool-bar buttons, drawn by the program: a small glyph
// per command, the corner mark of a button that heads a group, and the
// checkered form of a disabled button.
#pragma once

#include <QIcon>
#include <QImage>

#include "platform/types.h"

inline constexpr int kToolImageWidth = 28;
inline constexpr int kToolImageHeight = 24;
// Colour of the group-head mark and the tint of disabled pictures.
inline constexpr COLORREF kGroupHeadMarkColor = 0x332579;
inline constexpr COLORREF kDisabledTint = 0xC8D0D4;

// The 28 x 24 picture of a command; a command without a glyph of its own
// shows the first character of its tool tip.
QImage ToolBarImage(int command);
// A copy with the mark in the bottom-right corner: the last 4, 3, 2 and 1
// pixels of the four bottom rows.
QImage MarkGroupHeadImage(const QImage& image, COLORREF colour);
// The disabled form: every other pixel, in a checkerboard that starts with
// the tint at the top-left pixel, becomes the tint; the others and the
// transparency stay as they were.
QImage MakeDisabledIcon(const QImage& image, COLORREF tint);
inline QImage MakeDisabledImage(const QImage& image, COLORREF tint) { return MakeDisabledIcon(image, tint); }
// Normal and disabled forms together, marked when the command heads a group.
QIcon ToolBarIcon(int command, bool groupHead);
