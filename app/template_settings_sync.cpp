#include "app/template_settings_sync.h"

#include "settings/config_values.h"
#include "templates/board/template_defaults.h"

namespace {

// Copies each value one way or the other.
template <class Config, class Defaults> void TransferTemplateSettings(Config& c, Defaults& d, bool toDefaults) {
    auto pass = [toDefaults](auto& config, auto& value) {
        if (toDefaults) value = config;
        else config = value;
    };
    pass(c.TemplateSlotWidth, d.slotWidth);
    pass(c.TemplateStartBlank, d.startBlank);
    pass(c.TemplateEndBlank, d.endBlank);
    pass(c.TemplateRoundCorners, d.roundEnds);
    pass(c.StitchLengths, d.stitchLengths);
    pass(c.TemplateBackTackStart, d.startTackOn);
    pass(c.TemplateBackTackEnd, d.endTackOn);
    pass(c.BackTackStartCount, d.startTackStitches);
    pass(c.BackTackEndCount, d.endTackStitches);
    pass(c.TemplateSewingSpeed, d.speed);
    pass(c.TemplateSpacingTop, d.boardTop);
    pass(c.TemplateSpacingBottom, d.boardBottom);
    pass(c.TemplateSpacingLeft, d.boardLeft);
    pass(c.TemplateSpacingRight, d.boardRight);
    pass(c.TemplateCornerRadius, d.boardRadius);
    pass(c.RegularTemplateWidth, d.regularWidth);
    pass(c.RegularTemplateHeight, d.regularHeight);
    pass(c.RegularTemplateA, d.regularA);
    pass(c.RegularTemplateB, d.regularB);
    pass(c.RegularTemplateC, d.regularC);
    pass(c.RegularTemplateD, d.regularD);
}

}  // namespace

void LoadTemplateDefaults() { TransferTemplateSettings(Config(), TemplateDefaults(), true); }

void StoreTemplateDefaults() { TransferTemplateSettings(Config(), TemplateDefaults(), false); }
