#include "platform/text_lines.h"

namespace {

// Index of the first break at or after i, or of the last character when no
// break follows (i < size).
std::size_t FindTextBreakOrLast(const std::string& text, std::size_t i) {
    while (i + 1 < text.size() && !IsTextLineBreak(text[i])) ++i;
    return i;
}

}  // namespace

int CountTextLines(const std::string& text) {
    int n = 0;
    bool lineHasText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsTextLineBreak(text[i]) && i + 1 < text.size()) {
            ++n;
            lineHasText = false;
            if (IsTextLineBreak(text[i + 1])) ++i;
        } else {
            lineHasText = true;
        }
    }
    return lineHasText ? n + 1 : n;
}

std::string GetTextLine(const std::string& text, int n) {
    if (n < 0) return {};
    std::size_t i = 0;
    int skipped = 0;
    for (; skipped < n && i < text.size(); ++skipped) {
        std::size_t k = FindTextBreakOrLast(text, i);
        i = k + 1;
        if (IsTextLineBreak(text[k]) && i < text.size() && IsTextLineBreak(text[i])) ++i;
    }
    if (skipped < n || i >= text.size()) return {};
    std::size_t k = FindTextBreakOrLast(text, i);
    std::size_t end = IsTextLineBreak(text[k]) ? k : k + 1;
    return text.substr(i, end - i);
}
