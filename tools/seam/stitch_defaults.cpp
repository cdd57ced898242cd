#include <cmath>
#include <initializer_list>

#include "tools/seam/stitch_dialog_requests.h"

namespace {

CStitchValues MakeStitchDefaults() {
    CStitchValues v;
    v.period = 60000;
    v.amplitude = 80000;
    v.dash = 100000;
    v.gap = 30000;
    return v;
}

int StitchFromTenThousandths(int v, int upm) { return static_cast<int>(std::lround(double(v) * upm / 10000.0)); }
int StitchToTenThousandths(int v, int upm) { return upm > 0 ? static_cast<int>(std::lround(double(v) * 10000.0 / upm)) : v; }

}  // namespace

CStitchValues& StitchLineDefaults() {
    static CStitchValues defaults = MakeStitchDefaults();
    return defaults;
}

CStitchValues StitchDefaultsInUnits(int unitsPerMM) {
    CStitchValues v = StitchLineDefaults();
    for (int* x : {&v.a1, &v.b1, &v.c1, &v.a2, &v.b2, &v.c2, &v.period, &v.amplitude, &v.dash, &v.gap, &v.length})
        *x = StitchFromTenThousandths(*x, unitsPerMM);
    return v;
}

void StoreStitchDefaults(const CStitchValues& units, int unitsPerMM, bool withLength) {
    CStitchValues& d = StitchLineDefaults();
    d.lineType = units.lineType;
    d.curveType = units.curveType;
    d.stop = units.stop;
    d.a1 = StitchToTenThousandths(units.a1, unitsPerMM);
    d.b1 = StitchToTenThousandths(units.b1, unitsPerMM);
    d.c1 = StitchToTenThousandths(units.c1, unitsPerMM);
    d.period = StitchToTenThousandths(units.period, unitsPerMM);
    d.amplitude = StitchToTenThousandths(units.amplitude, unitsPerMM);
    d.dashOn = units.dashOn;
    d.dash = StitchToTenThousandths(units.dash, unitsPerMM);
    d.gap = StitchToTenThousandths(units.gap, unitsPerMM);
    if (withLength) d.length = StitchToTenThousandths(units.length, unitsPerMM);
}
