#include "templates/board/template_defaults.h"

#include "templates/board/board_geometry.h"

CTemplateDefaults& TemplateDefaults() {
    static CTemplateDefaults defaults;
    return defaults;
}

CTemplateParams MarkParamsFromDefaults(const CTemplateDefaults& d, int mode, int upm, int sizeCount) {
    CTemplateParams p;
    p.mode = mode;
    p.slot = 1;
    p.slotWidth = UnitsFromTenThousandths(d.slotWidth, upm);
    p.startBlank = UnitsFromTenThousandths(d.startBlank, upm);
    p.endBlank = UnitsFromTenThousandths(d.endBlank, upm);
    p.roundEnds = d.roundEnds;
    p.stitchLengths.clear();
    for (int length : d.stitchLengths) p.stitchLengths.push_back(UnitsFromTenThousandths(length, upm));
    p.startExtendMode = kExtendByLength;
    p.endExtendMode = kExtendByLength;
    p.startExtend.assign(sizeCount > 0 ? sizeCount : 0, 0);
    p.endExtend.assign(sizeCount > 0 ? sizeCount : 0, 0);
    p.startTackTimes = 0;
    p.endTackTimes = 0;
    p.startTackStitches = d.startTackStitches;
    p.endTackStitches = d.endTackStitches;
    p.startTackStep = 0;
    p.endTackStep = 0;
    p.reversed = 0;
    p.linkIndex = -1;
    p.slotOffset = 0;
    p.needle = 0;
    p.speed = d.speed;
    p.presserMode = d.presserValue1;
    p.presserLength = UnitsFromTenThousandths(d.presserValue2, upm);
    p.presserAngle = 0.0;
    return p;
}
