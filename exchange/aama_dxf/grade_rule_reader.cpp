#include "exchange/aama_dxf/grade_rule_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "exchange/dxf_common/dxf_line_reader.h"
#include "exchange/dxf_common/import_text.h"

CPoint CGradeRuleTable::Delta(int rule, int size) const {
    auto it = deltas.find(rule);
    if (it == deltas.end() || size < 0 || size >= static_cast<int>(it->second.size())) return CPoint(0, 0);
    return it->second[size];
}

namespace {

bool StartsNoCase(const std::string& line, const char* key) {
    const std::string k(key);
    return line.size() >= k.size() && EqualsNoCase(line.substr(0, k.size()), k);
}

bool IsRuleLine(const std::string& line) {
    return line.find("RULE") != std::string::npos && line.find("DELTA") != std::string::npos;
}

std::string ValueAfterColon(const std::string& line) {
    const std::size_t colon = line.find(':');
    return colon == std::string::npos ? std::string() : TrimBlanks(line.substr(colon + 1));
}

// Splits off the first blank-separated name of text.
std::string TakeName(std::string& text) {
    text = TrimBlanks(text);
    const std::size_t blank = text.find_first_of(" \t");
    std::string name = text.substr(0, blank);
    text = blank == std::string::npos ? std::string() : TrimBlanks(text.substr(blank));
    return name;
}

CPoint RuleDelta(double x, double y, double scale, bool lectra) {
    if (lectra) {
        if (std::fabs(x) > 1000) x = 0;
        if (std::fabs(y) > 1000) y = 0;
    }
    return CPoint(TruncToInt(x * scale), -TruncToInt(y * scale));
}

}  // namespace

RuleFileResult ParseGradeRules(std::string bytes, double scale, bool lectra, CGradeRuleTable& out,
                               std::string& error) {
    out = CGradeRuleTable();
    CDxfLineReader reader;
    reader.OpenBytes(std::move(bytes));
    int count = 0;
    bool reachedRules = false;
    // Header pass.
    while (!reader.AtEnd()) {
        const std::string line = TrimBlanks(reader.ReadLine());
        if (IsRuleLine(line)) {
            reachedRules = true;
            break;
        }
        if (StartsNoCase(line, "UNITS")) continue;
        if (StartsNoCase(line, "SAMPLE SIZE") && line.find(':') != std::string::npos) {
            out.sampleSize = ValueAfterColon(line);
            out.sampleGiven = true;
            for (int i = 0; i < static_cast<int>(out.sizes.size()); ++i)
                if (EqualsNoCase(out.sizes[i], out.sampleSize)) {
                    out.baseIndex = i;
                    break;
                }
        } else if (StartsNoCase(line, "NUMBER OF SIZES")) {
            count = AtoiSafe(ValueAfterColon(line));
            if (count <= 1) return RuleFileResult::kNone;
            if (count > kMaxRuleSizes) {
                error = "放码规则文件的号型太多";
                return RuleFileResult::kBad;
            }
        } else if (StartsNoCase(line, "SIZE LIST")) {
            out.sizes.clear();
            std::string rest = ValueAfterColon(line);
            auto add = [&](const std::string& name) {
                out.sizes.push_back(name);
                if (out.sampleGiven && EqualsNoCase(name, out.sampleSize))
                    out.baseIndex = static_cast<int>(out.sizes.size()) - 1;
            };
            if (count > 0) {
                while (static_cast<int>(out.sizes.size()) < count) {
                    if (rest.empty()) {
                        if (reader.AtEnd()) {
                            error = "放码规则文件的号型数超出所列号型";
                            return RuleFileResult::kBad;
                        }
                        rest = TrimBlanks(reader.ReadLine());
                        if (rest.empty()) {
                            if (!out.sizes.empty()) add(out.sizes.back());
                            continue;
                        }
                    }
                    add(TakeName(rest));
                }
            } else {
                while (!rest.empty()) {
                    add(TakeName(rest));
                    if (static_cast<int>(out.sizes.size()) > kMaxRuleSizes) {
                        error = "放码规则文件的号型太多";
                        return RuleFileResult::kBad;
                    }
                }
            }
            if (out.sizes.size() < 2) return RuleFileResult::kNone;
        }
    }
    if (!reachedRules || out.sizes.size() < 2) return RuleFileResult::kNone;
    if (out.sampleGiven && out.baseIndex < 0) {
        out.sizes[0] = out.sampleSize;
        out.baseIndex = 0;
    }
    const int sizes = static_cast<int>(out.sizes.size());
    // Values pass, from the first rule line on.
    reader.Rewind();
    while (!reader.AtEnd()) {
        const std::string line = TrimBlanks(reader.ReadLine());
        if (!IsRuleLine(line)) continue;
        const std::size_t a = line.find('A');
        if (a == std::string::npos) continue;
        std::string numberText = TrimBlanks(line.substr(a + 1));
        // The number must be there: a rule line without one is a damaged file.
        if (numberText.empty() || !(std::isdigit(static_cast<unsigned char>(numberText[0])) || numberText[0] == '-' ||
                                    numberText[0] == '+')) {
            error = "放码规则编号错误: " + line;
            return RuleFileResult::kBad;
        }
        const long long rule = std::strtoll(numberText.c_str(), nullptr, 10);
        if (rule < 0 || rule >= kMaxRuleNumber) {
            error = "放码规则编号超出范围: " + std::to_string(rule);
            return RuleFileResult::kBad;
        }
        std::vector<CPoint>& row = out.deltas[static_cast<int>(rule)];
        row.assign(sizes, CPoint(0, 0));
        double x = 0, y = 0;
        if (reader.ScanPair(x, y)) {
            for (int s = 0; s < sizes; ++s) {
                row[s] = RuleDelta(x, y, scale, lectra);
                reader.ScanPair(x, y);   // keeps the last pair when none follows
            }
        } else {
            const std::size_t blank = numberText.find_first_of(" \t");
            std::string rest = blank == std::string::npos ? std::string() : numberText.substr(blank);
            std::vector<double> values;
            while (!(rest = TrimBlanks(rest)).empty() && static_cast<int>(values.size()) < 2 * sizes) {
                std::string token = TakeName(rest);
                if (!token.empty() && token.back() == ',') token.pop_back();
                values.push_back(AtofSafe(token));
            }
            for (int s = 0; s < sizes; ++s) {
                const double vx = 2 * s < static_cast<int>(values.size()) ? values[2 * s] : 0.0;
                const double vy = 2 * s + 1 < static_cast<int>(values.size()) ? values[2 * s + 1] : 0.0;
                row[s] = RuleDelta(vx, vy, scale, false);
            }
        }
    }
    return RuleFileResult::kRead;
}

std::string RuleFilePathBeside(const std::string& dxfPath, const std::string& tableName) {
    std::string name = TrimBlanks(tableName);
    const std::size_t slash = name.find_last_of("/\\:");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    if (name.empty() || name == "." || name == "..") return std::string();
    const std::size_t dirEnd = dxfPath.find_last_of('/');
    const std::string folder = dirEnd == std::string::npos ? std::string() : dxfPath.substr(0, dirEnd + 1);
    return folder + name + ".rul";
}
