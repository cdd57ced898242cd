#include "geometry/units.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(RoundToInt, HalfAwayFromZeroWithClamp) {
    struct Case {
        double v;
        int expected;
    };
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {2.4999, 2},
        {-2.4999, -2},
        {0.0, 0},
        {0.5, 1},
        {-0.5, -1},
        {1e10, 2147483646},
        {-1e10, -2147483647},
        {2147483646.5, 2147483647},
        {2147483647.0, 2147483646},  // 2147483647.5 is above the int range
        {-2147483647.5, -2147483647 - 1},  // r = -2147483648.0 itself is in range
        {-2147483648.5, -2147483647},
        {std::numeric_limits<double>::infinity(), 2147483646},
        {-std::numeric_limits<double>::infinity(), -2147483647},
        {std::numeric_limits<double>::quiet_NaN(), -2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.v), c.expected) << c.v;
}

struct FormatCase {
    int value;
    int unitsPerMM;
    int unit;
    int precision;
    const char* text;
};

TEST(FormatLength, DecimalUnitsTrimZeros) {
    const FormatCase cases[] = {
        {12345, 100, 3, 100, "123.45"},
        {12340, 100, 3, 100, "123.4"},
        {12300, 100, 3, 100, "123"},
        {12300, 100, 3, 1, "123"},
        {-1, 100, 3, 10, "-0"},
        {12345, 100, 3, 16, ""},
        {3333, 100, 4, 100, "1"},
        {12345, 100, 2, 1000, "12.345"},
        {12345, 100, 2, 10000, "12.345"},
        {254000, 100, 1, 100, "100"},
        {12345, 100, 5, 100, ""},
        {12345, 100, -1, 100, ""},
        {12345, 0, 3, 100, ""},  // no resolution: no text rather than a division by zero
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatLength(c.value, c.unitsPerMM, c.unit, c.precision), c.text)
            << c.value << " unit " << c.unit << " precision " << c.precision;
}

// 80 units per mm makes a sixteenth of an inch exactly 127 units.
constexpr int kSixteenth = 127;

TEST(FormatLength, InchFractions) {
    const FormatCase cases[] = {
        {40 * kSixteenth, 80, 0, 16, "2\"1/2"},
        {-40 * kSixteenth, 80, 0, 16, "-2\"1/2"},
        {12 * kSixteenth, 80, 0, 16, "3/4"},
        {-12 * kSixteenth, 80, 0, 16, "-3/4"},
        {48 * kSixteenth, 80, 0, 16, "3"},
        {2, 80, 0, 16, "0"},  // 0.001 inch
        {-2030, 80, 0, 16, "-1"},  // -0.999 inch rounds to a whole inch away from zero
        {2030, 80, 0, 16, "1"},
        {2 * 2032 - 1, 80, 0, 8, "2"},  // 1.9995 inch at eighths
        {17 * kSixteenth + 1, 80, 0, 8, "1\"1/8"},  // a hair above 1 1/16: half a step goes up
        {40 * kSixteenth, 80, 0, 0, ""},  // no denominator
        {40 * kSixteenth, 80, 0, -4, ""},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatLength(c.value, c.unitsPerMM, c.unit, c.precision), c.text)
            << c.value << " precision " << c.precision;
}

TEST(FormatLengthD, AreaInSquareDisplayUnits) {
    // 1 cm^2 at 100 units per mm is 1e6 square units.
    EXPECT_EQ(FormatLengthD(1e6, 100, 2, 100), "1");
    EXPECT_EQ(FormatLengthD(2.5e6, 100, 2, 100), "2.5");
    EXPECT_EQ(FormatLengthD(1e4, 100, 3, 100), "1");  // 1 mm^2
    EXPECT_EQ(FormatLengthD(1e6, 100, 7, 100), "");
}

TEST(ParseInchText, Table) {
    struct Case {
        const char* text;
        int flag;
        int denominator;
        double expected;
    };
    const Case cases[] = {
        {"3\"5/8", 0, 16, 3.625},  {"3\"5/8", 1, 16, 3.625},   {"-3\"5/8", 0, 16, -3.625},
        {"3'5/8", 1, 4, 3.625},    {"3.5/8", 0, 16, 3.625},    {"3.5", 1, 16, 3.3125},
        {"3.5", 0, 16, 3.5},       {"3\"", 1, 16, 3.0},        {"5/8", 0, 16, 0.625},
        {"-5/8", 1, 16, -0.625},   {"3 5/8", 0, 16, 4.375},    {"5/0", 0, 16, 0.0},
        {"3\"5/", 0, 16, 0.0},     {".5", 0, 16, 0.0},         {"+7", 0, 16, 7.0},
        {"-", 0, 16, 0.0},         {"", 0, 16, 0.0},           {"3\"x", 0, 16, 0.0},
        {"3\"5/8x", 0, 16, 0.0},   {"3x", 0, 16, 0.0},         {"3\"5/0", 0, 16, 0.0},
        {"-3.5", 1, 16, -3.3125},  {"3.25", 0, 16, 3.25},      {"3.5", 1, 0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseInchText(c.text, c.flag, c.denominator), c.expected) << c.text;
}

TEST(ParseFraction, Table) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {{"1.5/2", 0.75}, {"-3/4", -0.75}, {"3/", 0.0},  {"2.25", 2.25},
                          {"1/2x", 0.0},   {"", 0.0},       {"x", 0.0},   {"+ 1 / 4", 0.25},
                          {"3/0", 0.0},    {"1.5x", 0.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseFraction(c.text), c.expected) << c.text;
}

TEST(ParseLength, UnitsAndRounding) {
    EXPECT_EQ(ParseLength("12.5", 100, 2, 0, 100), 12500);
    EXPECT_EQ(ParseLength("1", 100, 4, 0, 100), 3333);
    EXPECT_EQ(ParseLength("12.345mm", 100, 3, 0, 100), 1235);  // leading number only
    EXPECT_EQ(ParseLength("1", 100, 1, 0, 100), 2540);
    EXPECT_EQ(ParseLength("1\"1/2", 100, 0, 0, 16), 3810);
    EXPECT_EQ(ParseLength("abc", 100, 2, 0, 100), 0);
    EXPECT_EQ(ParseLength("0x10", 100, 3, 0, 100), 0);  // no hexadecimal
    EXPECT_EQ(ParseLength("1e2", 100, 3, 0, 100), 10000);
    EXPECT_EQ(ParseLength("1", 100, 9, 0, 100), 0);
}

TEST(FormatAndParse, RoundTripInEveryUnit) {
    const int precisions[] = {16, 100, 100, 100, 100};
    for (int unit = 0; unit <= 4; ++unit) {
        const std::string text = FormatLength(25400, 100, unit, precisions[unit]);
        const int back = ParseLength(text, 100, unit, 0, precisions[unit]);
        EXPECT_NEAR(back, 25400, 20) << "unit " << unit << " text " << text;
    }
}

TEST(UnitConversion, BothWays) {
    EXPECT_EQ(UnitToInternal(1.0, 100, 0), 2540);
    EXPECT_EQ(UnitToInternal(1.0, 100, 2), 1000);
    EXPECT_EQ(UnitToInternal(1.0, 100, 3), 100);
    EXPECT_EQ(UnitToInternal(3.0, 100, 4), 10000);
    EXPECT_EQ(UnitToInternal(1.0, 100, 5), 0);
    EXPECT_DOUBLE_EQ(InternalToUnit(2540, 100, 1), 1.0);
    EXPECT_DOUBLE_EQ(InternalToUnit(1000, 100, 2), 1.0);
    EXPECT_DOUBLE_EQ(InternalToUnit(10000, 100, 4), 3.0);
    EXPECT_DOUBLE_EQ(InternalToUnit(1000, 0, 2), 0.0);
}

TEST(UnitNames, Table) {
    EXPECT_EQ(GetUnitName(0), "in.");
    EXPECT_EQ(GetUnitName(1), "in.");
    EXPECT_EQ(GetUnitName(2), "cm");
    EXPECT_EQ(GetUnitName(3), "mm");
    EXPECT_EQ(GetUnitName(4), "\xE5\xAF\xB8");
    EXPECT_EQ(GetUnitName(5), "");
    EXPECT_EQ(GetUnitName(-1), "");
}

TEST(Gcd, Table) {
    EXPECT_EQ(Gcd(0, 16), 1);
    EXPECT_EQ(Gcd(16, 0), 1);
    EXPECT_EQ(Gcd(12, 16), 4);
    EXPECT_EQ(Gcd(16, 12), 4);
    EXPECT_EQ(Gcd(7, 16), 1);
    EXPECT_EQ(Gcd(16, 16), 16);
}

TEST(TrimTrailingZeros, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.500", "12.5"}, {"12.000", "12"}, {"100", "100"}, {"0.0", "0"}, {"-0.0", "-0"}, {"", ""}};
    for (const auto& [in, out] : cases) {
        std::string s = in;
        TrimTrailingZeros(s);
        EXPECT_EQ(s, out) << in;
    }
}

}  // namespace
