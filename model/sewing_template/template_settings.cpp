#include "model/sewing_template/template_settings.h"

#include <algorithm>

#include "geometry/units.h"

CTemplateSettings& TemplateSettings() {
    static CTemplateSettings settings;
    return settings;
}

LOGFONT TemplateLabelFont(int upm, int minHeight) {
    LOGFONT font = TemplateSettings().labelFont;
    font.lfHeight = std::max(RoundToInt(font.lfHeight / 10000.0 * upm), minHeight);
    font.lfWidth = 0;
    return font;
}
