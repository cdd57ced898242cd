// The program settings that sewing templates read while they compute, draw
// and plot: the label font and the colours of the template kinds. The
// settings pages write them; the templates only read them.
#pragma once

#include "platform/types.h"

struct CTemplateSettings {
    // Font of the sewing-order labels; lfHeight in 1/10000 mm.
    LOGFONT labelFont = DefaultLabelFont();
    // Sewing-line colours; entries 0 and 1 serve needle 0 and needle 1.
    COLORREF sewColours[8] = {RGB(0, 0, 255),   RGB(255, 0, 0),   RGB(0, 128, 0),   RGB(128, 0, 128),
                              RGB(0, 128, 128), RGB(128, 128, 0), RGB(128, 0, 0),   RGB(0, 0, 128)};
    COLORREF laserColour = RGB(255, 0, 255);
    COLORREF knifeColour = RGB(0, 160, 0);
    COLORREF penColour = RGB(0, 0, 0);
    // The plot output sets this while a knife plotter (cutter) is attached.
    int knifePlotter = 0;

    static LOGFONT DefaultLabelFont() {
        LOGFONT f;
        f.lfHeight = 50000;   // 5 mm
        f.lfCharSet = DEFAULT_CHARSET;
        f.lfFaceName = "Sans";
        return f;
    }
};

// The one settings object of the templates.
CTemplateSettings& TemplateSettings();

// The label font in model units (upm units per mm), at least minHeight high.
LOGFONT TemplateLabelFont(int upm, int minHeight);
