#include "app/seam_tool_defaults_sync.h"

#include <type_traits>

#include "settings/config_values.h"
#include "tools/seam/quilt_dialog_request.h"
#include "tools/seam/stitch_dialog_requests.h"
#include "tools/seam/stitch_runs.h"

namespace {

// The dash values as they were read, to tell which tool changed them.
struct CSeamDashMemory {
    int on = 0, dash = 0, gap = 0;
};

CSeamDashMemory& LoadedSeamDashes() {
    static CSeamDashMemory loaded;
    return loaded;
}

template <class Values> bool DashesDiffer(const Values& v, const CSeamDashMemory& m) {
    return v.dashOn != m.on || v.dash != m.dash || v.gap != m.gap;
}

// Copies each value one way or the other (lengths in 1/10000 mm on both sides).
template <class Config> void TransferSeamToolDefaults(Config& c, CStitchValues& s, CQuiltValues& q, bool toDefaults) {
    auto pass = [toDefaults](auto& config, auto& value) {
        if (toDefaults) value = static_cast<std::remove_reference_t<decltype(value)>>(config);
        else config = value;
    };
    // The settings file keeps the stitch lines' stop flag under "延长到边线".
    pass(c.StitchExtendToBorder, s.stop);
    pass(c.StitchDimA, s.a1);
    pass(c.StitchDimB, s.b1);
    pass(c.StitchDimC, s.c1);
    pass(c.StitchLineType, s.lineType);
    pass(c.StitchCurveType, s.curveType);
    pass(c.StitchCurveDim1, s.period);
    pass(c.StitchCurveDim2, s.amplitude);
    pass(c.StitchLineLength, s.length);
    pass(c.QuiltCrossing, q.crossing);
    pass(c.QuiltLineType, q.lineType);
    pass(c.QuiltCurveType, q.curveType);
    pass(c.QuiltDimA, q.a);
    pass(c.QuiltDimB, q.b);
    pass(c.QuiltDimC, q.c);
    pass(c.QuiltLineAngle, q.lineAngle);
    pass(c.QuiltCrossAngle, q.crossAngle);
    pass(c.QuiltCurveDim1, q.period);
    pass(c.QuiltCurveDim2, q.amplitude);
    pass(c.QuiltExtendToSeam, q.extend);
}

}  // namespace

void LoadSeamToolDefaults() {
    CConfigValues& c = Config();
    CStitchValues& stitch = StitchLineDefaults();
    CQuiltValues& quilt = QuiltDefaults();
    TransferSeamToolDefaults(c, stitch, quilt, true);
    LoadedSeamDashes() = {c.CustomDashes, c.CustomDashLength, c.CustomDashGap};
    for (auto* v : {&stitch.dashOn, &quilt.dashOn}) *v = c.CustomDashes;
    for (auto* v : {&stitch.dash, &quilt.dash}) *v = c.CustomDashLength;
    for (auto* v : {&stitch.gap, &quilt.gap}) *v = c.CustomDashGap;
}

void StoreSeamToolDefaults() {
    CConfigValues& c = Config();
    CStitchValues& stitch = StitchLineDefaults();
    CQuiltValues& quilt = QuiltDefaults();
    TransferSeamToolDefaults(c, stitch, quilt, false);
    const CSeamDashMemory& loaded = LoadedSeamDashes();
    if (DashesDiffer(stitch, loaded)) {
        c.CustomDashes = stitch.dashOn;
        c.CustomDashLength = stitch.dash;
        c.CustomDashGap = stitch.gap;
    } else if (DashesDiffer(quilt, loaded)) {
        c.CustomDashes = quilt.dashOn;
        c.CustomDashLength = quilt.dash;
        c.CustomDashGap = quilt.gap;
    }
}
