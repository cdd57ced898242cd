// The display settings: units and precision, screen and plot line settings,
// grain-line texts, view switches and the colours of lines drawn over the
// pieces. They live in glibconfig.dat, and a copy of most of them rides in
// config.dat for the case that glibconfig.dat is missing.
#pragma once

#include <array>
#include <string>

#include "platform/types.h"

struct CDisplaySettings {
    // Length display and input.
    int DisplayUnit = 2;                 // 0 inch with fractions, 1 decimal inch, 2 cm, 3 mm, 4 cun
    int DisplayPrecision = 100;          // 10^k for decimal units, fraction denominator for inch fractions
    int PrecisionAsDenominator = 1;      // a typed fraction without denominator uses the display precision

    // Point marks on screen, pixels.
    int PointMarkSize1 = 2;
    int PointMarkSize2 = 5;
    int PointMarkSize3 = 6;
    float ScreenLineThickness = 0.4f;    // slider position / 100

    // Plotting and cutting; lengths in 1/10000 mm.
    int PlotLineWidth = 3500;
    int PlotPointRadius = 10000;
    int PlotDash1 = 30000;
    int PlotDash2 = 20000;
    int PlotDash3 = 80000;
    int CutOutline = 1;
    int FixedSegmentLength = 30000;
    int CutSegmentLength = 80000;
    int PlotLineStyle = 0;               // 0 plotter line type, 1 software dashes, 2 circle dashes
    int PlotPictureLength1 = 10000;
    int PlotPictureLength2 = 10000;
    int PlotGrainLine = 1;
    int PlotNetNotches = 1;
    int PlotNetOutline = 1;
    int InnerOutlineDashed = 0;
    int OuterOutlineDashed = 1;
    int OuterNotchesOneType = 0;
    int OuterNotchType = 1;              // 1 T, 2 V, 3 U, 4 I, 5 box
    int CutNotchMarks = 0;
    int CutNotchMarkRadius = 80000;

    // Pattern error check.
    int CheckPatternErrors = 1;
    int ErrorCheckTypes = -1;            // bit set; all by default

    COLORREF AnnotationColor = 0x7B7B7B;

    // Grain line.
    LOGFONT GrainLineFont;               // height in 1/10000 mm
    std::string GrainLineTextAbove = "&P";
    std::string GrainLineTextBelow = "&M";
    int ShowPatternInfoOnGrainLine = 1;
    int ScaleGrainLineTexts = 1;         // texts scale with the pattern when plotting
    int MultipleSizeNamesOnGrainLine = 0;
    int GrainLineMaximumMode = 1;        // 1 a given maximum length, 0 automatic
    int GrainLineMaxLength = 1000000;
    int GrainLineSecondLength = 150000;

    // View switches and fonts.
    int ShowSeamLines = 1;
    int ShowSeamAmounts = 1;
    LOGFONT SizeVariableFont;
    int ShowGradePoints = 1;
    int ShowNonGradePoints = 1;
    int ShowAssistantLines = 1;
    int ShowTempAssistantLines = 1;
    COLORREF TempAssistantLineColor = 0x808080;
    COLORREF DatumLineColor = 0x808080;
    int ShowStitchLines = 1;
    int ShowQuiltingLines = 1;
    int ShowDatumLines = 1;
    LOGFONT SeamAmountFont;
    COLORREF ShadowColor = 0x808080;
    int Reserved58 = 1;                  // kept for older versions of the program
    int Reserved59 = 0;                  // likewise; older files store the opposite of Reserved58
    int ShowGradingAnnotations = 0;      // starts off after every load of config.dat
    LOGFONT GradeStepFont;
    int StructureTextHeight = 300000;    // always 300000 after a load
    int Reserved63 = 300000;             // always 300000 after a load

    // Line colours of templates, cut lines and line grading.
    COLORREF SewingTemplateColor1 = 0xFF0000;
    COLORREF HorizontalCutColor = 0xFF0000;
    COLORREF VerticalCutColor = 0x004080;
    COLORREF SlantCutColor = 0xFF00FF;
    COLORREF LineGradeAlignColor = 0xFFFF00;

    int SelectLargeSizes = 0;            // grade-point selection works on the large sizes

    // Symmetric pattern dialog.
    int SymmetryKind = 0;
    int SymmetrySign = 1;
    int SymmetryStartNotch = 1;
    int SymmetryEndNotch = 1;
    int ShadowStructureCurves = 1;       // structure curves over a shadow drawn in the shadow colour

    // Held in glibconfig.dat only.
    int SymmetryMoveGrainLine = 0;
    int PlotShadowPatterns = 0;
    int SaveShadowsToMarker = 0;
    std::array<COLORREF, 7> SewingTemplateColors{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000,
                                                 0xFF0000, 0xFF0000, 0xFF0000};  // lines 2 to 8
    COLORREF LaserTemplateColor = 0xFF0000;
    COLORREF KnifeTemplateColor = 0xFF0000;
    COLORREF PenTemplateColor = 0xFF0000;
    int ShowGrainLines = 1;

    friend bool operator==(const CDisplaySettings&, const CDisplaySettings&) = default;
};
