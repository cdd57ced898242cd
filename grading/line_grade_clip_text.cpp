#include "grading/line_grade_clip_text.h"

#include <cerrno>
#include <cstdlib>

#include "geometry/units.h"
#include "grading/grade_clip_text.h"

std::string WriteLineGradeClipText(int unitsPerMM, int baseSize, const std::vector<CLineGradeQ>& values) {
    std::string text = std::to_string(unitsPerMM) + "," + std::to_string(values.size()) + "," +
                       std::to_string(baseSize) + ",";
    for (const CLineGradeQ& q : values)
        for (int v : q) text += std::to_string(v) + ",";
    return text;
}

int ReadLineGradeClipText(const std::string& text, int sizeCount, int baseSize, int unitsPerMM,
                          std::vector<CLineGradeQ>& values) {
    if (text.size() > kGradeClipMaxText || sizeCount <= 0 || sizeCount > kGradeClipMaxSizes || unitsPerMM <= 0)
        return 0;
    std::vector<long long> numbers;
    const std::size_t wanted = 3 + 3 * static_cast<std::size_t>(sizeCount);
    std::size_t at = 0;
    while (numbers.size() < wanted) {
        const std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) return 0;
        const std::string field = text.substr(at, comma - at);
        numbers.push_back(std::atoll(field.c_str()));
        at = comma + 1;
        // The header must name this style's sizes before any value is read.
        if (numbers.size() == 3 && (numbers[0] <= 0 || numbers[1] != sizeCount || numbers[2] != baseSize)) return 0;
    }
    const double factor = static_cast<double>(unitsPerMM) / static_cast<double>(numbers[0]);
    std::vector<CLineGradeQ> out(static_cast<std::size_t>(sizeCount));
    for (int i = 0; i < sizeCount; ++i)
        for (int q = 0; q < 3; ++q)
            out[i][q] = RoundToInt(static_cast<double>(numbers[3 + 3 * static_cast<std::size_t>(i) + q]) * factor);
    values = std::move(out);
    return 1;
}
