#include "output/plot/drivers/dmpl_drivers.h"

#include <utility>

namespace {

constexpr const char* kDmplTypesCrLf[4] = {"L0,\r\n", "L5,\r\n", "L2,\r\n", "L7,\r\n"};
constexpr const char* kDmplTypesComma[4] = {"L0,", "L5,", "L2,", "L7,"};

const std::pair<const char*, CDmplProfile> kDmplProfiles[] = {
    {"DMPL", {40.0, false, 1, false, {kDmplTypesCrLf[0], kDmplTypesCrLf[1], kDmplTypesCrLf[2], kDmplTypesCrLf[3]},
              ";:ECNA\r\n", "@\r\n", "UF%i\r\n", "U%i,%i,\r\n", "D%i,%i,\r\n"}},
    {"DMPL_DOT", {40.0, false, 2, false, {kDmplTypesCrLf[0], kDmplTypesCrLf[1], kDmplTypesCrLf[2], kDmplTypesCrLf[3]},
                  ";:ECNA\r\n", "@\r\n", "UF%i\r\n", "U%i,%i,\r\n", "D%i,%i,\r\n"}},
    {"DMPL_PCUT", {40.0, true, 3, false, {nullptr, nullptr, nullptr, nullptr}, ";:H A L0 ECN U V10 ", "U%i,%i F @ ",
                   nullptr, "U%i,%i ", "D%i,%i "}},
    {"DMPL_SNARTRAC_IS",
     {40.0, true, 0, true, {kDmplTypesCrLf[0], kDmplTypesCrLf[1], kDmplTypesCrLf[2], kDmplTypesCrLf[3]},
      ";:H A L0 ECN U V10 ", "U%i,%i F @ ", nullptr, "U%i,%i ", "D%i,%i "}},
    {"DMPL_IS110_CUTTER",
     {40.0, true, 0, true, {kDmplTypesCrLf[0], kDmplTypesCrLf[1], kDmplTypesCrLf[2], kDmplTypesCrLf[3]},
      ";:H A L0 ECN U V10 ", "U%i,%i F%i H@", nullptr, "U%i,%i ", "D%i,%i "}},
    {"DMPL_ZLL", {1000 / 25.4, true, 3, false, {nullptr, nullptr, nullptr, nullptr}, ";:H A L0 EC1 U V10 ",
                  "U%i,%i F @ ", nullptr, "U%i,%i ", "D%i,%i "}},
    {"DMPL_SB", {1000 / 25.4, false, 1, false, {kDmplTypesComma[0], kDmplTypesComma[1], kDmplTypesComma[2], kDmplTypesComma[3]},
                 ";:H A L0 EC1 U,", "@", "UF,", "U%i,%i,", "D%i,%i,"}},
};

}  // namespace

const CDmplProfile* DmplProfileOf(const std::string& typeName) {
    for (const auto& [name, profile] : kDmplProfiles)
        if (typeName == name) return &profile;
    return nullptr;
}

void CDmplDriver::SelectCutTool(int p, int t, double w, double l) {
    if (!profile.cutToolWritesType) {
        CPlotterDriver::SelectCutTool(p, t, w, l);
        return;
    }
    Put(t != 0 ? "L2,\r\n" : "L0,\r\n");
    cutToolSelected = 1;
}

void CDmplDriver::SelectPen(int p, int t, double w, double l) {
    if (p < 0) return;
    const bool known = t >= 0 && t <= 3;
    if (profile.penRule == 0 && known) Put(profile.lineTypes[t]);
    if (profile.penRule == 1 && known && t != lineType) Put(profile.lineTypes[t]);
    if (profile.penRule == 2) Put("L1,\r\n");
    RecordPen(p, t, w, l);
}

void CDmplDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    if (!profile.roll) {
        Put(profile.header);
        return;
    }
    if (pageCounter == firstPage) Put(profile.header);
    frameOffsetX = rollLength;
    rollLength += w;
}

int CDmplDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    if (profile.roll) {
        frameOffsetX = rollLength;
        rollLength += w;
    }
    return n;
}

void CDmplDriver::FrameAdvance() {
    if (!profile.roll) {
        PutF(profile.advance, frameSize.cx);
        return;
    }
    if (!option14) return;
    for (int i = 0; i < 8; ++i) PutF("U%i,%i ", rollLength, i % 2 ? frameSize.cy : 0);
}

void CDmplDriver::EndPlot() {
    if (!profile.roll) {
        PutF(profile.advance, frameSize.cx);
        Put(profile.end);
        return;
    }
    if (pageCounter == lastPage) PutF(profile.end, rollLength, 0, rollLength);
}
