#include "app/stitch_tool_memory_sync.h"

#include "settings/config_values.h"
#include "tools/templates/stitch_dialog_requests.h"

namespace {

// Both directions copy the same pairs.
template <class Config, class Memory>
void CopyStitchToolMemory(Config& c, Memory& m, bool toMemory) {
    const auto pair = [toMemory](auto& config, auto& memory) {
        if (toMemory) memory = config;
        else config = memory;
    };
    pair(c.PressLineOn, m.presserGlobalMode);
    pair(c.PressLineLength, m.presserGlobalLength);
    pair(c.PitchSide1On, m.pitchSide1On);
    pair(c.PitchSide1Increment, m.pitchSide1Increment);
    pair(c.PitchSide1Stitches, m.pitchSide1Stitches);
    pair(c.PitchSide2On, m.pitchSide2On);
    pair(c.PitchSide2Increment, m.pitchSide2Increment);
    pair(c.PitchSide2Stitches, m.pitchSide2Stitches);
    pair(c.LengthCompensationKind, m.compensationSide);
    pair(c.CompensationLength, m.compensationLength);
    pair(c.AngleCompensationKind, m.angleForm);
    pair(c.AngleBeforeCompensation, m.angle);
    pair(c.PositionOffset1, m.offsetX);
    pair(c.PositionOffset2, m.offsetY);
}

}  // namespace

void LoadStitchToolMemory(const CConfigValues& config) {
    CConfigValues copy = config;
    CopyStitchToolMemory(copy, StitchToolMemory(), true);
}

void StoreStitchToolMemory(CConfigValues& config) { CopyStitchToolMemory(config, StitchToolMemory(), false); }
