// The program settings that piece marks read while they compute, draw and
// plot: view and plot switches, notch and point plot options and the
// grain-line settings. The settings pages and the view commands write them;
// the marks only read them. Lengths are 1/10000 mm unless said otherwise.
#pragma once

#include <string>

#include "platform/types.h"

struct CMarkSettings {
    COLORREF shadowColour = 0x808080;   // "影子颜色": elements of a shadow copy
    // Notches and points on the plot.
    int plotNetNotches = 1;             // "绘制净样轮廓线剪口"
    int markNotchesOnCut = 0;           // "切割纸样时在剪口处做标记"
    int notchMarkRadius = 80000;        // 8 mm
    int plotPointSize = 10000;          // half of "点大小(直径)"
    int pointDotRadius = 2;             // pixels
    // Grain line.
    int showGrainLines = 1;             // "显示布纹线"
    int plotGrainLines = 1;             // "绘制布纹线"
    int grainLineInfoText = 1;          // "在布纹线上或下显示纸样信息"
    int grainLineTextScaled = 1;        // "布纹线上的文字按比例显示,绘图"
    int grainLineFixedSize = 1;         // 1 "给定最大布纹线", 0 "自动生成布纹线大小"
    int grainLineLength = 1000000;      // 100 mm
    int grainLineArrowLength = 150000;  // 15 mm
    std::string grainLineText1 = "&P";  // label above the line
    std::string grainLineText2 = "&M";  // label below the line
    LOGFONT grainLineFont = DefaultGrainLineFont();   // "布纹线字体"; height and width 1/10000 mm

    static LOGFONT DefaultGrainLineFont() {
        LOGFONT f;
        f.lfHeight = 50000;   // 5 mm
        f.lfCharSet = DEFAULT_CHARSET;
        f.lfFaceName = "Sans";
        return f;
    }
};

// The one settings object of the marks.
CMarkSettings& MarkSettings();
