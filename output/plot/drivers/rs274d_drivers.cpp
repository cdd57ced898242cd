#include "output/plot/drivers/rs274d_drivers.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

const std::pair<const char*, CRs274dProfile> kRs274dProfiles[] = {
    {"GGT_XLC7000_RS274D",
     {"TAC", 10.0, true, {"H1*", "G71*", nullptr}, "M0*", {"M15*M43X%dY%d*", "M15*M44X%dY%d*", "M15*M45X%dY%d*"},
      false, false, "M31*X%dY%d*%s*", "M15*X%dY%d*M01*", "N%d*", 0, false, false}},
    {"TAC_RS274D",
     {"TAC", 10.0, true, {"H1*", "G71*", nullptr}, "M0*",
      {"M15*X%dY%d*M43*X%dY%d*", "M15*X%dY%d*M44*X%dY%d*", "M15*X%dY%d*M45*X%dY%d*"}, true, false, nullptr,
      "M15*X%dY%d*M01*", "N%d*", 0, false, false}},
    {"QM_RS274D",
     {"QM", 10.0, true, {"H1*G71*M70*", "M15*", nullptr}, "M0*", {"M15*X%dY%d*M43*", "M15*X%dY%d*M44*", "M15*X%dY%d*M45*"},
      false, false, nullptr, "M15*X%dY%d*M01*", "N%d*", 1, false, true}},
    {"PCAM_RS274D",
     {"PCAM", 10.0, true, {"H1*M70*", "G71*", nullptr}, "M15*M00*", {"P81*X%dY%d*", nullptr, nullptr}, false, true,
      nullptr, "M15*X%dY%d*M01*", "N%d*D2*", 0, true, false}},
    {"GGT_RS274D",
     {"GGT", 100 / 25.4, true, {"H1*G70*M70*", "M15*", nullptr}, "M0*",
      {"M15*X%dY%d*M43*", "M15*X%dY%d*M44*", "M15*X%dY%d*M45*"}, false, false, nullptr, "M15*X%dY%d*M01*", "N%d*", 1,
      false, false}},
    {"LCT_RS274D",
     {"GGT", 100 / 25.4, false, {"H1*G70*M70*", "M15*", nullptr}, "M0*",
      {"M15*X%dY%d*M43*", "M15*X%dY%d*M44*", "M15*X%dY%d*M45*"}, false, false, "M31*X%dY%d*%s*", "M15*X%dY%d*M01*",
      "N%d*", 1, false, false}},
    {"ASSYST_RS274D",
     {"ASSYST", 240.0 / 61, false, {"H1*", nullptr, nullptr}, "M0*", {"M43*X%dY%d*", "M43*X%dY%d*", "M45*X%dY%d*"},
      false, false, "M31*X%dY%d*%s*", nullptr, "N%d*", 0, false, false}},
};

}  // namespace

const CRs274dProfile* Rs274dProfileOf(const std::string& typeName) {
    for (const auto& [name, profile] : kRs274dProfiles)
        if (typeName == name) return &profile;
    return nullptr;
}

void CRs274dDriver::Line(const std::string& text) { Put(profile.crlf ? text + "\r\n" : text); }

std::string CRs274dDriver::Format(const char* format, int a, int b) const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, a, b);
    return buffer;
}

void CRs274dDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    for (const char* text : profile.begin)
        if (text) Line(text);
    if (profile.markerRecord) {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "M20*%s /L=%.1fcm /W=%.1fcm*", scratch.c_str(), markerLengthCM,
                      markerWidthCM);
        Line(buffer);
    }
    frameOffsetX = rollLength;
    rollLength += w;
}

int CRs274dDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    frameOffsetX = rollLength;
    rollLength += w;
    return n;
}

void CRs274dDriver::PenUpTo(int x, int y) {
    Line(Format("M15*X%dY%d*", x + frameOffsetX, y));
    knifePos = CPoint(x, y);
    knifeLifted = 1;
}

void CRs274dDriver::PenDownTo(int x, int y) {
    if (profile.immediateNotches) {
        Line(Format(knifeLifted ? "M14*X%dY%d*" : "X%dY%d*", x + frameOffsetX, y));
        knifeLifted = 0;
        knifePos = CPoint(x, y);
        return;
    }
    if (!notches.empty()) {
        const double tolerance = 0.5 * GetUnitsPerMM();
        std::vector<CPlotNotchRecord> passed, kept;
        for (CPlotNotchRecord n : notches) {
            CPoint snapped;
            if (SnapToSegment(n.p[0], tolerance, knifePos, CPoint(x, y), &snapped)) {
                n.p[0] = snapped;
                passed.push_back(n);
            } else {
                kept.push_back(n);
            }
        }
        notches = std::move(kept);
        auto distance = [&](const CPlotNotchRecord& n) {
            return std::hypot(double(n.p[0].x) - knifePos.x, double(n.p[0].y) - knifePos.y);
        };
        while (!passed.empty()) {
            std::size_t best = 0;
            for (std::size_t i = 1; i < passed.size(); ++i)
                if (distance(passed[i]) <= distance(passed[best])) best = i;
            const CPlotNotchRecord n = passed[best];
            passed.erase(passed.begin() + static_cast<std::ptrdiff_t>(best));
            Line(Format("M14*X%dY%d*", n.p[0].x + frameOffsetX, n.p[0].y));
            Line(Format("M19*X%dY%d*", n.p[1].x + frameOffsetX, n.p[1].y));
            Line(Format("M15*X%dY%d*", n.p[0].x + frameOffsetX, n.p[0].y));
        }
    }
    Line(Format("M14*X%dY%d*", x + frameOffsetX, y));
    knifePos = CPoint(x, y);
}

void CRs274dDriver::DrillAt(int x, int y, int kind, int) {
    const char* format = profile.drillAnyKind ? profile.drill[0]
                         : kind == 2          ? profile.drill[0]
                         : kind == 3          ? profile.drill[1]
                         : kind == 5          ? profile.drill[2]
                                              : nullptr;
    if (format) Line(Format(format, x + frameOffsetX, y));
}

void CRs274dDriver::AddNotch(int kind, const CPoint* six) {
    if (!profile.immediateNotches) {
        CPlotNotchRecord n{kind, {}};
        for (int i = 0; i < 6; ++i) n.p[i] = six[i];
        notches.push_back(n);
        return;
    }
    const int off = frameOffsetX;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "M15*V15*P16*PL*X%dY%d*M14*X%dY%d*M15*PR*X%dY%d*M14*X%dY%d*M15*P17*V10*", six[2].x + off, six[2].y,
                  six[1].x + off, six[1].y, six[3].x + off, six[3].y, six[1].x + off, six[1].y);
    Line(buffer);
}

void CRs274dDriver::CutterText(int x, int y, const std::string& text) {
    if (!profile.cutterText) return;
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, profile.cutterText, x + frameOffsetX, y, text.c_str());
    Line(buffer);
}

void CRs274dDriver::PauseAt(int x, int y) {
    if (profile.pause) Line(Format(profile.pause, x + frameOffsetX, y));
}

void CRs274dDriver::PieceNumber(int number) {
    Line(Format(profile.pieceNumber, number, 0));
    notches.clear();
}

void CRs274dDriver::KnifeUp() {
    if (profile.knifeUp == 1) Line("M15*");
    else Line(Format("M15*X%dY%d*", knifePos.x + frameOffsetX, knifePos.y));
}
