#include "exchange/dxf_common/import_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/text_encoding.h"

void TrimBlanksInPlace(std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (e < s.size()) s.erase(e);
    if (b > 0) s.erase(0, b);
}

std::string TrimBlanks(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string ToUpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
    return ToUpperAscii(text).find(ToUpperAscii(part)) != std::string::npos;
}

int AtoiSafe(const std::string& s) {
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double AtofSafe(const std::string& s) {
    const double v = std::strtod(s.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

int TruncToInt(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > kMaxImportCoordinate) return kMaxImportCoordinate;
    if (v < -kMaxImportCoordinate) return -kMaxImportCoordinate;
    return static_cast<int>(v);
}

int RoundImport(double v) {
    if (!std::isfinite(v)) return 0;
    return TruncToInt(v >= 0 ? v + 0.5 : v - 0.5);
}

CPoint FileToModelPoint(double x, double y, double scale) { return CPoint(TruncToInt(x * scale), -TruncToInt(y * scale)); }

std::string FileTextToUtf8(const std::string& bytes) { return IsAscii(bytes) ? bytes : LocalToUtf8(bytes); }

bool SplitKeyValue(const std::string& text, std::string& key, std::string& value) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    key = ToUpperAscii(TrimBlanks(text.substr(0, colon)));
    value = TrimBlanks(text.substr(colon + 1));
    return true;
}
