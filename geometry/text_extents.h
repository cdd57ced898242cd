// Measuring texts that may span several lines and carry a rotation: the
// extent of a multi-line text on a drawing context, the size and turned
// corners of a text box for a font in model units (the lines of a text are
// platform/text_lines.h).
#pragma once

#include <string>

#include "platform/drawing_context.h"
#include "platform/text_lines.h"
#include "platform/types.h"

// (widest line, line count * height of the tallest character) in the
// context's selected font, measured character by character; the context's
// character extra counts between characters, not after a line's last one.
// An empty line counts as a line of width 0. lineCount may be null.
CSize GetMultilineTextExtent(CDrawContext& dc, const std::string& text, int* lineCount);
// GetMultilineTextExtent without the line count.
CSize GetTextExtentEx(CDrawContext& dc, const std::string& text);
// GetTextExtentEx on the screen measuring context in the font lf, unturned
// (escapement 0), its height and width taken as they are.
CSize GetFontTextExtent(const LOGFONT& lf, const std::string& text);

// Size (w, h) in model units of the text in the font lf, whose height and
// width are in model units; scale is model units per pixel of the measuring
// font. The box hangs from origin towards positive y: cornerX = origin +
// (w, 0), cornerY = origin + (0, h), cornerXY = origin + (w, h), all turned
// about origin by the font's escapement. A scale that is not positive
// measures nothing: (0, 0), every corner at origin.
CSize GetRotatedTextBox(const LOGFONT& lf, const std::string& text, const CPoint& origin,
                        CPoint& cornerY, CPoint& cornerX, CPoint& cornerXY, double scale);
// The same box standing on origin towards negative y: cornerUp = origin +
// (0, -h), cornerUpX = origin + (w, -h), cornerX = origin + (w, 0), turned.
CSize GetRotatedTextBoxUp(const LOGFONT& lf, const std::string& text, CPoint& cornerUp,
                          const CPoint& origin, CPoint& cornerUpX, CPoint& cornerX, double scale);
