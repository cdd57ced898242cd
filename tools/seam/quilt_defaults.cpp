#include <cmath>
#include <initializer_list>

#include "tools/seam/quilt_dialog_request.h"

namespace {

int QuiltFromTenThousandths(int v, int upm) { return static_cast<int>(std::lround(double(v) * upm / 10000.0)); }
int QuiltToTenThousandths(int v, int upm) { return upm > 0 ? static_cast<int>(std::lround(double(v) * 10000.0 / upm)) : v; }

bool IsTwoLineCode(int code) { return code >= 4 && code <= 32; }
bool IsThreeLineCode(int code) { return code >= 64 && code <= 8192; }

}  // namespace

bool AreQuiltValuesRefused(const CQuiltValues& v) {
    if (v.lineType == 0 && v.curveType == 0) return true;
    if (IsTwoLineCode(v.lineType) && v.a == 0) return true;
    if (IsThreeLineCode(v.lineType) && (v.a == 0 || v.b == 0)) return true;
    return v.curveType != 0 && (v.period == 0 || v.amplitude == 0);
}

CQuiltValues& QuiltDefaults() {
    static CQuiltValues defaults = [] {
        CQuiltValues v;
        v.a = v.b = 30000;
        v.c = 100000;
        v.period = 60000;
        v.amplitude = 60000;
        v.dash = 100000;
        v.gap = 30000;
        return v;
    }();
    return defaults;
}

CQuiltValues QuiltDefaultsInUnits(int unitsPerMM) {
    CQuiltValues v = QuiltDefaults();
    for (int* x : {&v.a, &v.b, &v.c, &v.period, &v.amplitude, &v.dash, &v.gap}) *x = QuiltFromTenThousandths(*x, unitsPerMM);
    return v;
}

void StoreQuiltDefaults(const CQuiltValues& units, int unitsPerMM) {
    CQuiltValues v = units;
    for (int* x : {&v.a, &v.b, &v.c, &v.period, &v.amplitude, &v.dash, &v.gap}) *x = QuiltToTenThousandths(*x, unitsPerMM);
    QuiltDefaults() = v;
}
