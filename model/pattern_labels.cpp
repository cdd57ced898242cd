// Label codes of the grain-line texts: "&" and a letter stand for data of the
// pattern, its style or one size. Codes are replaced one letter after the
// other, so a replacement that holds a later code is expanded in turn.
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "geometry/units.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

void ReplaceAll(std::string& text, const std::string& key, const std::string& with) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + with.size()))
        text.replace(at, key.size(), with);
}

std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string Percent(double ratio) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%4.4f", ratio * 100.0);
    std::string text = Trimmed(buffer);
    TrimTrailingZeros(text);
    return text + "%";
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

int CountAt(const std::vector<int>& counts, int size) {
    return size >= 0 && size < static_cast<int>(counts.size()) ? counts[size] : 0;
}

// The size's name, or, while several names are wanted, every shown size's.
std::string SizeNames(const CGStyle& style, int size, const CModelSettings& settings, bool everyShownSize) {
    const bool all = settings.showSeveralSizeNames && (everyShownSize || size == -1);
    if (!all) {
        const CGSizeItem* item = style.GetSize(size);
        return item ? item->GetName() : std::string();
    }
    std::string names;
    for (int s = 0; s < style.GetSizeCount(); ++s)
        if (style.GetSize(s)->IsShown()) names += (names.empty() ? "" : ",") + style.GetSize(s)->GetName();
    return names;
}

// "Cotton X 2 + Lining": each material with its piece count where above 0.
std::string MaterialList(const std::vector<CPatternMaterial>& materials, int size) {
    std::string list;
    for (const CPatternMaterial& m : materials) {
        std::string entry = m.name;
        const int count = CountAt(m.pieceCounts, size);
        if (count > 0) entry += " X " + std::to_string(count);
        list += (list.empty() ? "" : " + ") + entry;
    }
    return list;
}

// "CottonX1X1": each material with its left and right counts.
std::string LeftRightList(const std::vector<CPatternMaterial>& materials, int size) {
    std::string list;
    for (const CPatternMaterial& m : materials) {
        const int second = CountAt(m.secondCounts, size);
        const std::string entry =
            m.name + "X" + std::to_string(second) + "X" + std::to_string(CountAt(m.pieceCounts, size) - second);
        list += (list.empty() ? "" : " + ") + entry;
    }
    return list;
}

}  // namespace

std::string CGPattern::ExpandLabelCodes(std::string text, int size, bool everyShownSize) {
    if (!m_style) return Trimmed(text);
    const CModelSettings& settings = ModelSettings();
    const int units = m_style->GetUnitsPerMM();
    const int unit = settings.displayUnit;
    const int precision = settings.displayPrecision;
    const std::string unitName = GetUnitName(unit);
    const bool hasL = text.find("&L") != std::string::npos || text.find("&l") != std::string::npos;
    const bool leftRight = (m_positioning & 4) != 0;

    auto widthHeight = [&] {
        CGPPrimitive* outline = nullptr;
        if (!FindSizeElementByType(m_style->GetBaseSize(), kOutline, outline)) return std::string();
        const CRect r = outline->GetSizeRect(size);
        return FormatLength(r.Width(), units, unit, precision) + unitName + " * " +
               FormatLength(r.Height(), units, unit, precision) + unitName;
    };
    auto area = [&](int cut) {
        return FormatLengthD(GetArea(size, cut), units, unit, precision) + unitName + "^2";
    };
    auto perimeter = [&](int cut) {
        return FormatLength(RoundToInt(GetPerimeter(size, cut)), units, unit, precision) + unitName;
    };

    const std::pair<char, std::function<std::string()>> codes[] = {
        {'S', [&] { return SizeNames(*m_style, size, settings, everyShownSize); }},
        {'T', [&] { return m_style->GetStyleName(); }},
        {'P', [&] { return m_name; }},
        {'U', [&] { return m_style->GetCustomerName(); }},
        // With the left/right counts shown, the material list is left out.
        {'M', [&] { return leftRight && hasL ? std::string() : MaterialList(m_materials, size); }},
        {'O', [&] { return m_style->GetOrderNumber(); }},
        {'C', [&] { return m_description; }},
        {'D', [&] { return m_code; }},
        {'N', [&] { return std::to_string(GetPieceCount(size)); }},
        {'W', widthHeight},
        {'X', [&] { return Percent(m_xRatio); }},
        {'Y', [&] { return Percent(m_yRatio); }},
        {'A', [&] { return area(0); }},
        {'E', [&] { return area(1); }},
        {'G', [&] { return perimeter(0); }},
        {'H', [&] { return perimeter(1); }},
        {'R', Today},
        {'L', [&] { return leftRight ? LeftRightList(m_materials, size) : std::string(); }},
    };
    static_assert(sizeof codes / sizeof codes[0] == 18);

    for (bool lower : {false, true}) {
        for (const auto& [letter, replacement] : codes) {
            const char c = lower ? static_cast<char>(letter - 'A' + 'a') : letter;
            const std::string key{'&', c};
            const size_t k = text.find(key);
            if (k == std::string::npos) continue;
            // "&&P" keeps the code as literal text, everywhere in the text.
            if (k > 0 && text[k - 1] == '&') {
                text.erase(k - 1, 1);
                continue;
            }
            ReplaceAll(text, key, replacement());
        }
    }
    return Trimmed(text);
}
