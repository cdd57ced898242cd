#include "geometry/units.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kMmPerInch = 25.4;

// Decimal places for the precisions the unit settings offer; -1 for others.
int DecimalsForPrecision(int precision) {
    static constexpr int kPrecisions[] = {1, 10, 100, 1000, 10000};
    for (int i = 0; i < 5; ++i)
        if (kPrecisions[i] == precision) return i;
    return -1;
}

// Fixed-point text with the given decimals, independent of the C locale so a
// UI that sets a comma locale still writes full stops.
std::string FormatFixed(double x, int decimals) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return {};
    return std::string(buf, res.ptr);
}

std::string FormatDecimal(double x, int precision) {
    int decimals = DecimalsForPrecision(precision);
    if (decimals < 0) return {};
    std::string text = FormatFixed(x, decimals);
    TrimTrailingZeros(text);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the leading decimal number of s (sign, digits, one full stop,
// exponent), 0 when there is none.
std::size_t DecimalPrefixLength(const std::string& s, std::size_t from) {
    std::size_t i = from;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i - from;
}

}  // namespace

double LeadingDecimalNumber(const std::string& s) {
    std::size_t from = 0;
    while (from < s.size() && (s[from] == ' ' || s[from] == '\t' || s[from] == '\n' ||
                               s[from] == '\r' || s[from] == '\v' || s[from] == '\f'))
        ++from;
    std::size_t len = DecimalPrefixLength(s, from);
    if (len == 0) return 0.0;
    const char* first = s.data() + from;
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    double v = 0.0;
    auto res = std::from_chars(first, s.data() + from + len, v);
    if (res.ec == std::errc::result_out_of_range) v = HUGE_VAL;
    return negative ? -v : v;
}

namespace {

std::string WithoutSpaces(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != ' ') s.push_back(c);
    return s;
}

// A run of digits from i: its value, and i moved past it.
double ReadDigits(const std::string& s, std::size_t& i) {
    std::size_t from = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return LeadingDecimalNumber(s.substr(from, i - from));
}

// At a fraction bar at i: the number after it when only digits follow (at
// least one); false otherwise.
bool ReadDenominator(const std::string& s, std::size_t i, double& den) {
    ++i;  // the bar
    if (i >= s.size() || !IsDigit(s[i])) return false;
    den = ReadDigits(s, i);
    return i == s.size();
}

// Sign handling shared by the inch and fraction readers: a leading minus
// makes the value negative, a leading plus is skipped.
std::size_t SkipSign(const std::string& s, bool& negative) {
    negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        return 1;
    }
    return 0;
}

// The digits after an inch separator: a default-denominator count, a decimal
// fraction, or a numerator over a denominator.
double ReadInchFraction(const std::string& s, std::size_t i, int useDefaultDenominator,
                        int denominator, bool& ok) {
    ok = false;
    if (i >= s.size() || !IsDigit(s[i])) return 0.0;
    std::size_t from = i;
    double digits = ReadDigits(s, i);
    if (i == s.size()) {
        if (useDefaultDenominator) {
            if (denominator <= 0) return 0.0;
            ok = true;
            return digits / denominator;
        }
        ok = true;
        return LeadingDecimalNumber("0." + s.substr(from));
    }
    if (s[i] != '/') return 0.0;
    double den = 0.0;
    if (!ReadDenominator(s, i, den) || den == 0.0) return 0.0;
    ok = true;
    return digits / den;
}

}  // namespace

int RoundToInt(double v) {
    if (std::isnan(v)) return -2147483647;
    double r = v >= 0 ? v + 0.5 : v - 0.5;
    if (r > 2147483647.0) return 2147483646;
    if (r < -2147483648.0) return -2147483647;
    return static_cast<int>(r);
}

std::string FormatLength(int value, int unitsPerMM, int unit, int precision) {
    if (unitsPerMM == 0) return {};
    const double v = value;
    switch (unit) {
    case geometry_units::kInchFraction:
    case geometry_units::kInchDecimal:
        return FormatLengthInch(value, unitsPerMM, unit, precision);
    case geometry_units::kCentimetre: return FormatDecimal(v / unitsPerMM / 10, precision);
    case geometry_units::kMillimetre: return FormatDecimal(v / unitsPerMM, precision);
    case geometry_units::kCun: return FormatDecimal(v / unitsPerMM / 1000 * 30, precision);
    default: return {};
    }
}

std::string FormatLengthInch(int value, int unitsPerMM, int unit, int precision) {
    if (unitsPerMM == 0) return {};
    const double x = static_cast<double>(value) / unitsPerMM / kMmPerInch;
    if (unit == geometry_units::kInchDecimal) return FormatDecimal(x, precision);
    if (unit != geometry_units::kInchFraction || precision <= 0) return {};

    double w = std::trunc(x);
    const double n = std::floor(precision * std::fabs(x - w) + 0.5);
    int numerator = 0;
    int denominator = precision;
    if (n >= precision) {
        w += value >= 0 ? 1 : -1;
    } else {
        const int g = Gcd(static_cast<int>(n), precision);
        numerator = static_cast<int>(n) / g;
        denominator = precision / g;
    }
    const bool fraction = numerator != 0;
    std::string text;
    if (w != 0)
        text = std::to_string(static_cast<long long>(w)) + (fraction ? "\"" : "");
    else if (!fraction)
        text = "0";
    else if (value < 0)
        text = "-";
    if (fraction) text += std::to_string(numerator) + "/" + std::to_string(denominator);
    return text;
}

std::string FormatLengthD(double area, int unitsPerMM, int unit, int precision) {
    if (unitsPerMM == 0) return {};
    double a = 0.0;
    switch (unit) {
    case geometry_units::kInchFraction:
    case geometry_units::kInchDecimal: a = area / unitsPerMM / kMmPerInch; break;
    case geometry_units::kCentimetre: a = area / unitsPerMM / 10; break;
    case geometry_units::kMillimetre: a = area / unitsPerMM; break;
    case geometry_units::kCun: a = area / unitsPerMM / 1000 * 30; break;
    default: return {};
    }
    return FormatLength(RoundToInt(a), unitsPerMM, unit, precision);
}

int ParseLength(const std::string& text, int unitsPerMM, int unit, int useDefaultDenominator,
                int precision) {
    if (unit == geometry_units::kInchFraction)
        return RoundToInt(ParseInchText(text, useDefaultDenominator, precision) * 2.54 * 10 *
                          unitsPerMM);
    return UnitToInternal(LeadingDecimalNumber(text), unitsPerMM, unit);
}

double ParseInchText(const std::string& text, int useDefaultDenominator, int denominator) {
    const std::string s = WithoutSpaces(text);
    bool negative = false;
    std::size_t i = SkipSign(s, negative);
    if (i >= s.size() || !IsDigit(s[i])) return 0.0;
    const double whole = ReadDigits(s, i);
    const double sign = negative ? -1.0 : 1.0;
    if (i == s.size()) return sign * whole;

    const char c = s[i];
    if (c == '"' || c == '\'' || c == '.') {
        if (i + 1 == s.size()) return sign * whole;
        bool ok = false;
        double fraction = ReadInchFraction(s, i + 1, useDefaultDenominator, denominator, ok);
        return ok ? sign * (whole + fraction) : 0.0;
    }
    if (c == '/') {
        double den = 0.0;
        if (!ReadDenominator(s, i, den) || den == 0.0) return 0.0;
        return sign * whole / den;
    }
    return 0.0;
}

double ParseFraction(const std::string& text) {
    const std::string s = WithoutSpaces(text);
    bool negative = false;
    std::size_t i = SkipSign(s, negative);
    if (i >= s.size() || !IsDigit(s[i])) return 0.0;
    const std::size_t from = i;
    while (i < s.size() && (IsDigit(s[i]) || s[i] == '.')) ++i;
    const double number = LeadingDecimalNumber(s.substr(from, i - from));
    const double sign = negative ? -1.0 : 1.0;
    if (i == s.size()) return sign * number;
    if (s[i] != '/') return 0.0;
    double den = 0.0;
    if (!ReadDenominator(s, i, den) || den == 0.0) return 0.0;
    return sign * number / den;
}

std::string GetUnitName(int unit) {
    static const char* const kNames[] = {"in.", "in.", "cm", "mm", "\xE5\xAF\xB8"};  // cun sign
    if (unit < 0 || unit > 4) return {};
    return kNames[unit];
}

int UnitToInternal(double value, int unitsPerMM, int unit) {
    switch (unit) {
    case geometry_units::kInchFraction:
    case geometry_units::kInchDecimal: return RoundToInt(value * 2.54 * 10 * unitsPerMM);
    case geometry_units::kCentimetre: return RoundToInt(unitsPerMM * value * 10);
    case geometry_units::kMillimetre: return RoundToInt(unitsPerMM * value);
    case geometry_units::kCun: return RoundToInt(value / 30 * 1000 * unitsPerMM);
    default: return 0;
    }
}

double InternalToUnit(int value, int unitsPerMM, int unit) {
    if (unitsPerMM == 0) return 0.0;
    const double mm = static_cast<double>(value) / unitsPerMM;
    switch (unit) {
    case geometry_units::kInchFraction:
    case geometry_units::kInchDecimal: return mm / kMmPerInch;
    case geometry_units::kCentimetre: return mm / 10;
    case geometry_units::kMillimetre: return mm;
    case geometry_units::kCun: return mm / 1000 * 30;
    default: return 0.0;
    }
}

int Gcd(int a, int b) {
    // Wide arithmetic so that a stray negative or INT_MIN argument cannot trap.
    long long small = a < b ? a : b;
    long long large = a < b ? b : a;
    if (small == 0 || large == 0) return 1;
    while (small != 0) {
        long long r = large % small;
        large = small;
        small = r;
    }
    return static_cast<int>(large < 0 ? -large : large);
}

void TrimTrailingZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

int UnitsFromTenThousandths(int v, int unitsPerMM) { return RoundToInt(unitsPerMM * (v / 10000.0)); }

int UnitsToTenThousandths(int v, int unitsPerMM) {
    return unitsPerMM > 0 ? RoundToInt(static_cast<double>(v) / unitsPerMM * 10000) : 0;
}
