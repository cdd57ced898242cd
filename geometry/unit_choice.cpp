#include "geometry/unit_choice.h"

#include "geometry/units.h"

namespace {

bool IsDecimalPrecision(int p) { return p == 1 || p == 10 || p == 100 || p == 1000 || p == 10000; }

bool FractionList(const CUnitChoice& c) { return c.choice == kUnitChoiceInch && c.fraction; }

}  // namespace

CUnitChoice UnitChoiceOf(int unit, int precision) {
    CUnitChoice c;
    switch (unit) {
    case geometry_units::kCentimetre: c.choice = kUnitChoiceCm; break;
    case geometry_units::kMillimetre: c.choice = kUnitChoiceMm; break;
    case geometry_units::kInchFraction:
    case geometry_units::kInchDecimal: c.choice = kUnitChoiceInch; break;
    case geometry_units::kCun: c.choice = kUnitChoiceCun; break;
    default: c.choice = -1; break;
    }
    // A power of two above 1 is a fraction denominator.
    c.fraction = !IsDecimalPrecision(precision) && precision >= 2 && precision <= 2048 &&
                 (precision & (precision - 1)) == 0;
    c.workingPrecision = precision;
    return c;
}

void ChooseUnitRadio(CUnitChoice& c, int choice) {
    c.choice = choice;
    switch (choice) {
    case kUnitChoiceCm:
    case kUnitChoiceCun: c.workingPrecision = 1000; break;
    case kUnitChoiceMm: c.workingPrecision = 100; break;
    case kUnitChoiceInch: c.workingPrecision = c.fraction ? 16 : 100; break;
    default: break;
    }
}

std::vector<std::string> UnitPrecisionEntries(const CUnitChoice& c) {
    if (FractionList(c)) {
        std::vector<std::string> out = {"1"};
        for (int d = 2; d <= 2048; d *= 2) out.push_back("1/" + std::to_string(d));
        return out;
    }
    if (c.choice == kUnitChoiceCm) return {"1", "0.1", "0.01", "0.001"};
    if (c.choice == kUnitChoiceMm) return {"1", "0.1", "0.01"};
    return {"1", "0.1", "0.01", "0.001", "0.0001"};
}

int UnitPrecisionSelection(const CUnitChoice& c) {
    const int count = static_cast<int>(UnitPrecisionEntries(c).size());
    int index = 0;
    if (FractionList(c)) {
        // 32 and every value that is no entry select "1/32".
        index = 5;
        for (int i = 0, d = 1; i < count; ++i, d *= 2)
            if (d == c.workingPrecision && d != 32) index = i;
    } else {
        const int p = c.workingPrecision;
        index = p == 1 ? 0 : p == 10 ? 1 : p == 1000 ? 3 : p == 10000 ? 4 : 2;
    }
    // A list without that entry (mm has nothing finer than 0.01) takes "0.01".
    return index < count ? index : 2;
}

int UnitCodeOf(const CUnitChoice& c) {
    switch (c.choice) {
    case kUnitChoiceCm: return geometry_units::kCentimetre;
    case kUnitChoiceMm: return geometry_units::kMillimetre;
    case kUnitChoiceInch: return c.fraction ? geometry_units::kInchFraction : geometry_units::kInchDecimal;
    case kUnitChoiceCun: return geometry_units::kCun;
    default: return -1;
    }
}

int UnitPrecisionOf(const CUnitChoice& c, int selectedEntry) {
    if (selectedEntry < 0) selectedEntry = 0;
    int p = 1;
    for (int i = 0; i < selectedEntry; ++i) p *= FractionList(c) ? 2 : 10;
    return p;
}
