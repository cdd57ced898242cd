// The program-wide configuration values: display switches, defaults of
// notches, drill holes, darts and pleats, what tool dialogs remember between
// uses, plot, import and export options, the database login, fonts, the
// colour palette, the display settings and the current theme.
//
// Every member is initialised to its default; ResetDefaultSettings adds the
// defaults that depend on the system (fonts, screen width, language, the
// auto-sewing folder, the ruler colours). Lengths are int in 1/10000 mm,
// angles double degrees unless noted, colours COLORREF.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/types.h"
#include "settings/device_settings.h"
#include "settings/display_settings.h"
#include "settings/theme.h"

constexpr int kPaletteSize = 64;
constexpr int kDictionaryFolderCount = 30;
constexpr int kButtonholeTypeCount = 15;

// Five dimensions remembered for one buttonhole type.
using CButtonholeDims = std::array<int, 5>;

struct CConfigValues {
    // Colours offered by the colour combo and the colour pages.
    std::array<COLORREF, kPaletteSize> Palette{
        0xADCFEF, 0x1FACF2, 0xE796A5, 0xCEB6CE, 0x9CCF9D, 0x84DFEE, 0xCFCF7B, 0x24C2D4,
        0x7BAEC7, 0x8ABFBB, 0xC27D06, 0x00FFD9, 0x9797FF, 0x8BA63F, 0xF2AFCC, 0x68AFF2,
        0xCA9CFC, 0xA39306, 0x3BB4D9, 0xD6D6AE, 0xCA98D1, 0x00FFAE, 0x6E85F3, 0xC29906,
        0xD479E0, 0x00FFC4, 0x7D7DFA, 0xF596B4, 0xF2D516, 0x8300C4, 0x00E5FF, 0xD8F098,
        0x18D8DB, 0xFFEA00, 0x4AB7EF, 0xC25E06, 0xB5A409, 0xD08FD9, 0x8ABCEB, 0x59BA90,
        0x00FF62, 0xB371FA, 0x00D0FF, 0xCFCF7B, 0xBFF2FF, 0xBBFF00, 0xF2A29E, 0xCCCCE3,
        0xFFFFFF, 0xBEBEBE, 0x949596, 0x6F7072, 0x000000, 0xFF0000, 0x0000FF, 0x00FF00,
        0xDAA500, 0x338C0A, 0x00FBFF, 0x00AAFF, 0x0055FF, 0xCD03FF, 0xFC03F4, 0x000000};

    // Main window.
    int ShowRulers = 0;
    int PatternListSide = 1;             // 0 left, 1 right, 2 top, 3 bottom
    int ShowPatternList = 1;

    // Line settings of the quick tool bar and the drawing tools.
    int CurrentLineStyle = 0;            // 0 to 3 built-in, 128 to 130 curve-library styles
    int CurrentLineWidth = 1;            // 1 or 2
    int CurveShapeKind = 1;              // 1 straight, 2 wave, 4 zigzag, 8 square wave, 16 scallop
    int CurveShapeSide = 1;              // 2 first side, 1 centred, 4 other side
    int CurveShapeLength1 = 20000;
    int CurveShapeLength2 = 20000;
    int AuxLineOutputType = 0;           // 0, 1 or 2
    int ViewCursorStyle = 0;
    int PickRadius = 10;                 // pixels
    std::string LastDesignFolder;

    // Notch defaults.
    int NotchType = 1;                   // combo index + 1
    int NotchWidth = 35000;
    int NotchDepth = 50000;
    double NotchAngle = 0.0;
    int NotchOutputCommand = 0;
    int NotchCount = 1;                  // notches of a multiple notch
    int DoubleNotchSpacing = 100000;
    int CornerNotchSeamAllowance = 100000;
    int MultiNotchOneDirection = 1;
    int ToolsChangeNotchDefaults = 0;
    int ToolsChangeDrillDefaults = 0;

    // Buttonhole dialogs.
    int ButtonholeType = 0;              // 0 to 8
    double ButtonholeAngle = 0.0;
    std::array<CButtonholeDims, kButtonholeTypeCount> ButtonholeSizes = [] {
        std::array<CButtonholeDims, kButtonholeTypeCount> sizes{};
        sizes.fill({150000, 60000, 50000, 40000, 60000});
        return sizes;
    }();

    int DrillRadius = 25000;
    int Reserved40 = 1;                  // kept for older versions of the program

    // Darts and pleats.
    int DartPunchTip = 150000;
    int DartPunchMiddle = 50000;
    int DartPunchBase = 50000;
    int DartProcessing = 0;              // 0 drill holes and notches, 1 none, 2 cut
    int DartOverlap = 1;                 // 0 none, 1 clockwise, 2 counter-clockwise
    int PointedDartLift = 0;
    int PleatSlantSpacing = 100000;
    int PleatSlantCount = 3;
    int PleatSlantStart = 100000;
    int PleatFoldOtherSide = 1;
    int PleatType = 1;                   // 0 knife pleat, 1 box pleat
    int KnifePleatVisible = 0;
    int BoxPleatVisible = 0;
    int PleatSlantLines = 1;             // 0 none, 1 slant lines, 2 arrows
    int PleatSpreadJoinCurves = 1;
    int DartWidthArrow = 0;

    COLORREF CurrentLineColor = 0;
    int PiecesPerPattern = 1;
    int ZoomAllMargin = 15;
    int MatchOneSize = 0;
    int PointPositionByRatio = 0;        // 0 by length, 1 by ratio

    // View switches.
    int ShowChordHeights = 0;
    int ShowStructureLines = 1;
    int ShowPatternPieces = 1;
    int FillPatterns = 1;
    int ShowOnePattern = 0;
    double ScreenWidthMm = 0.0;          // for 1:1 display; from the screen

    // Backups and saving.
    int AutoBackup = 1;
    int BackupIntervalMinutes = 10;
    int BackupEveryStep = 1;
    int BackupUnderStyleName = 1;
    int SaveOnlyToFixedFolder = 0;
    std::string FixedFolder;
    std::array<std::string, kDictionaryFolderCount> DictionaryFolders;
    int SaveCopyOnSave = 0;
    std::string SaveCopyFolder;

    int DrillOutputCommand = 0;
    int GrainLineDirection = 0;          // 0 horizontal both ways, 1 vertical both ways, 2 up, 3 down, 4 left, 5 right
    std::string LastSizeFile;

    // Grading.
    int RelativeGradeSteps = 1;
    int SizeNamesByStepType = 0;
    int AutoGradeSign = 1;
    std::string BaseSizeName = "M";      // base size of a new style
    int GradeAllSizeGroups = 0;
    int Reserved85 = 0;

    // Horizontal/vertical correction dialog.
    int HVCorrectMoveBothEnds = 0;
    int HVCorrectMoveAllPoints = 0;
    int Reserved88 = 0;
    int HVCorrectCollinear = 1;

    int PatternViewListPages = 1;
    int EditInfoAfterPick = 1;
    int ShowVariableAnnotations = 1;
    int SmoothCurves = 0;
    int LanguageIndex = 2;               // language library; from the system language
    int Reserved95 = 1;
    int AutoSeamAllowance = 1;
    int AutoSeamAllowanceWidth = 100000;
    int WalkReturnToStart = 1;
    std::string GalleryFolder;
    std::string StyleSelectFolder;

    // Custom curves.
    std::string CustomCurveLibrary;      // .clb file of the curve-shape combo
    int CustomCurveStretch = 1;
    int CustomCurveType = 1;             // 1 automatic, 2 given count, 3 given spacing
    int CustomCurveCount = 2;

    // Quilting dialog.
    int QuiltCrossing = 0;
    int QuiltLineType = 64;
    int QuiltCurveType = 2;
    int QuiltDimA = 0;
    int QuiltDimB = 0;
    int QuiltDimC = 0;
    double QuiltLineAngle = 45.0;
    double QuiltCrossAngle = 90.0;
    int QuiltCurveDim1 = 200000;
    int QuiltCurveDim2 = 0;
    int QuiltExtendToSeam = 0;

    // Stitch-line dialogs.
    int StitchExtendToBorder = 1;
    int StitchDimA = 0;
    int StitchDimB = 0;
    int StitchDimC = 0;
    int StitchLineType = 64;
    int StitchCurveType = 2;
    int StitchCurveDim1 = 60000;
    int StitchCurveDim2 = 80000;
    int StitchLineLength = 0;

    // AAMA/ASTM, TIIP and Gerber import and export.
    int AstmExportEnglishTexts = 0;
    int AstmExportNotchKind = 0;         // 0 notches, 1 notches as part of the border
    int Reserved127 = 0;
    int AstmExportSizes = 1;             // 0 base only, 1 all with rule file, 2 all without
    int AstmExportTexts = 1;
    int AstmExportNotchPoints = 1;
    int AstmImportBaseOnly = 0;
    int AstmImportSeams = 0;
    int AstmImportGrainDirection = 2;
    int TiipImportGrainDirection = 2;
    int AstmExportAddPoints = 0;
    int AstmExportNetAsAux = 0;
    int AstmExportGrainHorizontal = 0;
    int AstmExportFileType = 0;          // 0 ASTM, 1 AAMA (V6)
    int GerberFileType = 0;              // 0 model, 1 tmp, 2 zip
    std::string GerberStyleFolder;
    int GerberStyleIndex = -1;
    std::string GerberTmpFile;

    // Picture recognition (photo and scan input).
    int RecognitionPictureType = 1;      // 1 pattern drawing, 0 structure drawing
    double RecognitionFrameLength1 = 1000.0;  // mm
    double RecognitionFrameLength2 = 1000.0;  // mm
    int RecognitionSquares1 = 4;
    int RecognitionSquares2 = 4;         // shown number minus 4
    int RecognitionDpi = 300;
    int RecognitionDpiCopy = 300;
    std::string RecognitionLastPicture;
    int Reserved152 = 1;                 // also kept by the photo-input settings
    int RecognitionMarksFound = 0;
    std::vector<CPoint> PhotoInputPoints;
    int RecognitionManual = 0;

    int ExactInchComparison = 1;
    int TiipImportTexts = 1;
    int AstmImportTexts = 1;
    int DxfImportUnit = 1;               // 0 mm, 1 cm, 2 inch
    int DxfImportTexts = 0;
    int DxfImportType = 0;               // 0 pattern pieces, 1 structure lines

    // Interlining slant lines.
    int InterliningSlantLines = 0;
    int InterliningSlantCount = 3;
    int InterliningSlantSpacing = 200000;
    double InterliningSlantAngle = 60.0;

    int AngleGradingReference = 0;       // 0 none, 1 tangent before, 2 tangent after

    // Screen fonts, heights in pixels.
    LOGFONT ToolHintFont;
    LOGFONT TextElementFont;
    LOGFONT SystemDisplayFont;

    int ArrangeAllowRotation = 1;

    // Print-patterns dialog; margins in mm.
    double PrintMarginTop = 0.0;
    double PrintMarginBottom = 0.0;
    double PrintMarginLeft = 0.0;
    double PrintMarginRight = 0.0;
    int PrintSizesOverlap = 1;
    int PrintSelectedOnly = 0;
    int PrintSizeMode = 1;               // 0 1:1, 1 fit on one page, 2 print scale
    double PrintScale = 1.0;
    int PrintFrame = 1;

    int WheelZoom = 0;
    int NotchMakeControlPoint = 0;
    int NotchMakeGradePoint = 0;
    int MaterialColorsFromTable = 0;     // recolour materials from MaterialColor.dat on open

    // Sewing templates.
    int TemplateSlotWidth = 30000;
    int TemplateStartBlank = 50000;
    int TemplateEndBlank = 50000;
    int TemplateRoundCorners = 0;
    int TemplateSpacingTop = 0;
    int TemplateSpacingBottom = 0;
    int TemplateSpacingLeft = 0;
    int TemplateSpacingRight = 0;
    int TemplateCornerRadius = 0;
    int Reserved194 = 0;

    // Style database.
    std::string DatabaseServer;
    std::string DatabaseUser;
    // Kept in the desktop key store, never in the file.
    std::string DatabasePassword;
    int DbExportAreaPerimeter = 0;
    int DbExportMaterials = 0;
    int DbExportSizes = 0;
    int DbCheckPatternCode = 0;

    // Zipper-window dialog.
    int ZipperWindow1Dim1 = 100000;
    int ZipperWindow1Dim2 = 30000;
    int ZipperWindow2Dim1 = 100000;
    int ZipperWindow2Dim2 = 100000;

    // Line grading bar and options.
    int LineGradeEqualQ = 1;
    int LineGradeAllLines = 0;
    int LineGradeEvenSizes = 1;
    int LineGradeAllPatterns = 0;
    int ShowGradingLines = 1;
    int LineGradeOpenAux = 1;
    int LineGradeClosedAux = 1;
    int LineGradeBorders = 1;
    int LineGradeButtonholes = 1;
    int LineGradeDrills = 1;

    // Custom dashes of the quilting and stitch-line dialogs; also the
    // height and spacing of the custom curve dialog.
    int CustomDashes = 0;
    int CustomDashLength = 100000;
    int CustomDashGap = 30000;

    int PlotPageBeforeCut = 1;
    std::string LastExportFolder;

    // Picture export dialog.
    std::string PictureExportFolder;
    int PictureExportOnePerPattern = 0;
    int PictureExportWidth = 1000;       // pixels
    int PictureExportHeight = 1000;      // pixels
    int PictureExportPatterns = 2;       // 0 selected, 1 work area, 2 all
    int PictureExportBaseOnly = 1;

    int AutoSavePatternName = 1;
    int PatternInfoWide = 0;
    int ShowPatternCodes = 0;
    std::vector<int> PatternListRemembered;

    // AutoCAD DXF export, proportional grading, parallel design.
    int DxfExportSizesSeparate = 1;
    int DxfExportConvexNotches = 0;
    int DxfExportPatterns = 2;
    int PropGradePatterns = 1;
    int PropGradeBorders = 1;
    int ParallelJoinLines = 0;
    int PrintToPicture = 0;
    int Reserved239 = 150;
    std::string Reserved240;

    // Inch-fraction menu and the arrow-key grading steps.
    std::vector<std::string> InchFractions{"1/8", "1/16", "1/32", "1/64"};
    int InchFractionIndex = 0;
    std::vector<std::string> ArrowSteps{"2", "1", "0.5", "0.1"};
    int ArrowStepIndex = 0;

    // Automatic sewing output.
    std::string AutoStitchFolder;        // AutoStitch in the data folder
    std::string AutoStitchExtension = ".DSR";
    int AutoStitchTrimJumps = 3;
    int AutoStitchUniformLength = 0;
    int PickKeepElements = 0;            // element kinds kept when a pattern is replaced, bit mask
    int TemplateBackTackStart = 0;
    int BackTackStartCount = 3;
    int AutoStitchUniformStartTack = 0;
    int AstmExportUnfoldSymmetric = 0;

    // Regular-template dialog.
    int RegularTemplateWidth = 4200000;
    int RegularTemplateHeight = 5600000;
    int RegularTemplateA = 0;
    int RegularTemplateB = 0;
    int RegularTemplateC = 0;
    int RegularTemplateD = 0;

    std::vector<int> StitchLengths{25000};
    int TemplateRememberedLength = 0;
    std::string ShortcutSchemeFile;
    int AllowEqualPatternNames = 0;
    int FileOpenPreview = 1;

    // HPGL open dialog.
    int HpglDataUnit = 0;                // 0 0.025, 1 0.01, 2 0.0254
    std::string HpglMinSizeGap = "50";
    int HpglGapUnit = 0;                 // 0 mm, 1 cm, 2 inch

    int MaterialQueryBoth = 0;
    int MaterialQueryByCount = 0;        // 0 by fabric name, 1 by fabric count

    // Sewing-template dialog: back-tacks, speeds, laser steps.
    int TemplateBackTackEnd = 0;
    int BackTackEndCount = 4;
    int TemplateSewingSpeed = 0;
    int TemplateLaserStep1 = 8000;
    int TemplateLaserStep2 = 30000;
    int TemplateLaserStep3 = 30000;
    int AutoStitchUniformEndTack = 0;
    int TemplateLaserSpeed1 = 0;
    int TemplateLaserSpeed2 = 0;
    int TemplateLaserSpeed3 = 0;
    int AstmExportSkipNoMaterial = 0;
    int BackTackStartRepeats = 2;
    int BackTackEndRepeats = 3;
    int RecognitionInputDevice = 2;      // 0 camera with marks, 1 scanner, 2 camera without marks
    int BackTackStartStep = 25000;
    int BackTackEndStep = 25000;
    int BackTackSameStep = 1;
    int Reserved291 = 0;
    int Reserved292 = 0;
    double Reserved293 = 100.0;
    int Reserved294 = 0;
    int DxfExportStructureLines = 0;
    int PressLineOn = 0;
    int PressLineLength = 500000;
    int PlotStructureLines = 1;
    int PlotPatternPieces = 1;

    // Adjust-and-compensate dialog of the stitch-step attributes.
    int PitchSide1On = 1;
    int PitchSide1Increment = 0;
    int PitchSide1Stitches = 1;
    int PitchSide2On = 0;
    int PitchSide2Increment = 0;
    int PitchSide2Stitches = 1;
    int LengthCompensationKind = 0;
    int CompensationLength = 0;
    int AngleCompensationKind = 0;
    double AngleBeforeCompensation = 0.0;  // radians
    int PositionOffset1 = 0;
    int PositionOffset2 = 0;

    int RecognitionCancelled = 0;
    int NoUndoSteps = 0;

    CDisplaySettings Display;
    CThemeValues Theme;
    // Kept in DigiConfig.dat and OPRConfig.dat, not in config.dat.
    CDigitizerSettings Digitizer;
    CPhotoInputSettings PhotoInput;

    friend bool operator==(const CConfigValues&, const CConfigValues&) = default;
};

// The values the program runs with.
CConfigValues& Config();
