#include "tools/templates/step_length_text.h"

#include "geometry/units.h"
#include "tools/base/tool_settings.h"

namespace {

std::string TrimStepText(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::vector<int> ParseStepLengthText(const std::string& text, int upm) {
    static const char* const kSeparators[] = {",", ";", "+", "，", "；", "＋"};
    const int minimum = RoundToInt(upm * 0.1), maximum = RoundToInt(upm * 25.5);
    std::vector<int> out;
    std::string rest = TrimStepText(text);
    while (!rest.empty()) {
        std::string token = rest;
        for (const char* sep : kSeparators) {
            const auto at = rest.find(sep);
            if (at == std::string::npos) continue;
            token = rest.substr(0, at);
            rest.erase(0, at + std::char_traits<char>::length(sep));
            break;
        }
        if (token == rest) rest.clear();
        const int value = ParseToolLength(token, upm);
        if (value >= minimum && value <= maximum) out.push_back(value);
    }
    if (out.empty()) out.push_back(RoundToInt(upm * 2.5));
    return out;
}

std::string FormatStepLengthText(const std::vector<int>& lengths, int upm) {
    std::string text;
    for (int v : lengths) {
        if (!text.empty()) text += ",";
        text += FormatLength(v, upm, ToolSettings().lengthUnit, ToolSettings().lengthPrecision);
    }
    return text;
}
