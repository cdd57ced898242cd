// The rows of config.dat and glibconfig.dat, in file order, with the first
// file version that holds each row. One walk serves the reader and the
// writer (row_stream.h); the adjustments made after reading a row sit at
// their place in the walk.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "settings/config_values.h"
#include "settings/row_stream.h"

namespace config_rows {

// Where the display settings are stored: the block inside config.dat holds
// all but the last rows; glibconfig.dat holds them all.
enum EDisplayForm { kConfigBlock, kDisplayFile };

// A remembered path that names neither an existing file nor an existing
// folder part (up to its last separator) is forgotten.
inline void ForgetMissingPath(std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return;
    const std::size_t cut = path.find_last_of("/\\");
    if (cut != std::string::npos && std::filesystem::exists(path.substr(0, cut + 1), ec)) return;
    path.clear();
}

template <class Io>
void WalkDisplay(Io& io, CDisplaySettings& d, EDisplayForm form) {
    io(d.DisplayUnit);
    io(d.DisplayPrecision);
    io(d.PrecisionAsDenominator);
    io(d.PointMarkSize1);
    io(d.PointMarkSize2);
    io(d.PointMarkSize3);
    io(d.ScreenLineThickness);
    io(d.PlotLineWidth);
    io(d.PlotPointRadius);
    io(d.PlotDash1);
    io(d.PlotDash2);
    io(d.PlotDash3);
    io(d.CutOutline);
    io(d.FixedSegmentLength);
    io(d.CutSegmentLength);
    io(d.PlotLineStyle, 140);
    io(d.PlotPictureLength1, 147);
    io(d.PlotPictureLength2, 147);
    io(d.PlotGrainLine);
    io(d.PlotNetNotches);
    io(d.PlotNetOutline);
    io(d.InnerOutlineDashed);
    io(d.OuterOutlineDashed);
    io(d.OuterNotchesOneType);
    io(d.OuterNotchType);
    io(d.CutNotchMarks, 155);
    io(d.CutNotchMarkRadius, 155);
    io(d.CheckPatternErrors, 156);
    io(d.ErrorCheckTypes, 163);
    io(d.AnnotationColor);
    io(d.GrainLineFont);
    io(d.GrainLineTextAbove);
    io(d.GrainLineTextBelow);
    io(d.ShowPatternInfoOnGrainLine, 106);
    io(d.ScaleGrainLineTexts, 108);
    io(d.MultipleSizeNamesOnGrainLine, 116);
    io(d.GrainLineMaximumMode);
    io(d.GrainLineMaxLength);
    io(d.GrainLineSecondLength);
    io(d.ShowSeamLines);
    io(d.ShowSeamAmounts);
    io(d.SizeVariableFont);
    io(d.ShowGradePoints);
    io(d.ShowNonGradePoints);
    io(d.ShowAssistantLines);
    io(d.ShowTempAssistantLines);
    io(d.TempAssistantLineColor);
    io(d.DatumLineColor, 119);
    io(d.ShowStitchLines, 118);
    io(d.ShowQuiltingLines, 118);
    io(d.ShowDatumLines, 119);
    io(d.SeamAmountFont);
    io(d.ShadowColor);
    io(d.Reserved58, 122);
    io(d.Reserved59, 142);
    if (io.Loading() && !io.Has(142)) d.Reserved59 = !d.Reserved58;
    io(d.ShowGradingAnnotations, 127);
    // Grading annotations start hidden unless glibconfig.dat says otherwise.
    if (io.Loading() && form == kConfigBlock) d.ShowGradingAnnotations = 0;
    io(d.GradeStepFont, 128);
    io(d.StructureTextHeight, 128);
    io(d.Reserved63, 128);
    if (io.Loading()) {
        d.StructureTextHeight = 300000;
        d.Reserved63 = 300000;
    }
    io(d.SewingTemplateColor1, 130);
    io(d.HorizontalCutColor, 135);
    io(d.VerticalCutColor, 135);
    io(d.SlantCutColor, 135);
    io(d.LineGradeAlignColor, 135);
    io(d.SelectLargeSizes, 164);
    io(d.SymmetryKind, 166);
    io(d.SymmetrySign, 166);
    io(d.SymmetryStartNotch, 166);
    io(d.SymmetryEndNotch, 166);
    io(d.ShadowStructureCurves, 166);
    if (form == kConfigBlock) return;

    io(d.SymmetryMoveGrainLine, 189);
    io(d.PlotShadowPatterns, 190);
    io(d.SaveShadowsToMarker, 190);
    io(d.SewingTemplateColors, 193);
    io(d.LaserTemplateColor, 193);
    io(d.KnifeTemplateColor, 193);
    io(d.PenTemplateColor, 193);
    // Files with one template line colour give it to every template line.
    if (io.Loading() && io.Has(130, 193)) {
        d.SewingTemplateColors.fill(d.SewingTemplateColor1);
        d.LaserTemplateColor = d.KnifeTemplateColor = d.PenTemplateColor = d.SewingTemplateColor1;
    }
    io(d.ShowGrainLines, 195);
}

// config.dat after its header (magic, version and two reserved ints).
template <class Io>
void WalkConfig(Io& io, CConfigValues& v) {
    WalkDisplay(io, v.Display, kConfigBlock);
    io.CountedArray(v.Palette);
    // Before themes existed the interface colours followed the palette.
    if (io.Has(kEveryVersion, 113))
        for (int i = 0; i < 15; ++i) io.Value(v.Theme.Colors[static_cast<std::size_t>(i)]);

    io(v.ShowRulers);
    io(v.PatternListSide);
    io(v.ShowPatternList);
    io(v.CurrentLineStyle);
    io(v.CurrentLineWidth);
    // A wide line is always drawn solid.
    if (io.Loading() && v.CurrentLineWidth > 1) {
        v.CurrentLineStyle = 0;
        v.CurrentLineWidth = 2;
    }
    io(v.CurveShapeKind);
    io(v.CurveShapeSide);
    io(v.CurveShapeLength1);
    io(v.CurveShapeLength2);
    io(v.AuxLineOutputType);
    io(v.ViewCursorStyle);
    io(v.PickRadius);
    io(v.LastDesignFolder);
    if (io.Loading()) ForgetMissingPath(v.LastDesignFolder);
    // Digitizer and free edit area settings, kept in their own files since.
    io.template Skip<std::int32_t>(42, 131);
    io.template Skip<std::string>(56, 131);

    io(v.NotchType);
    io(v.NotchWidth);
    io(v.NotchDepth);
    io(v.NotchAngle);
    io(v.NotchOutputCommand);
    io(v.NotchCount);
    io(v.DoubleNotchSpacing);
    io(v.CornerNotchSeamAllowance);
    io(v.MultiNotchOneDirection, 123);
    io(v.ToolsChangeNotchDefaults, 141);
    io(v.ToolsChangeDrillDefaults, 141);
    io(v.ButtonholeType);
    io(v.ButtonholeAngle);
    io(v.ButtonholeSizes);
    io(v.DrillRadius);
    io(v.Reserved40);
    io(v.DartPunchTip);
    io(v.DartPunchMiddle);
    io(v.DartPunchBase);
    io(v.DartProcessing);
    io(v.DartOverlap);
    io(v.PointedDartLift);
    io(v.PleatSlantSpacing);
    io(v.PleatSlantCount);
    io(v.PleatSlantStart);
    io(v.PleatFoldOtherSide);
    io(v.PleatType);
    io(v.KnifePleatVisible);
    io(v.BoxPleatVisible);
    io(v.PleatSlantLines);
    io(v.PleatSpreadJoinCurves, 126);
    io(v.DartWidthArrow, 153);
    io(v.CurrentLineColor);
    io(v.PiecesPerPattern);
    io(v.ZoomAllMargin);
    // The plot paper boundary switch (no longer kept) and the digitizer
    // notch point type (kept by the digitizer settings since).
    io.template Skip<std::int32_t>(1, 109);
    io.template Skip<std::int32_t>(1, 131);

    io(v.MatchOneSize);
    io(v.PointPositionByRatio);
    io(v.ShowChordHeights);
    io(v.ShowStructureLines);
    io(v.ShowPatternPieces);
    io(v.FillPatterns);
    io(v.ShowOnePattern);
    io(v.ScreenWidthMm);
    io(v.AutoBackup);
    io(v.BackupIntervalMinutes);
    io(v.BackupEveryStep);
    io(v.BackupUnderStyleName, 110);
    io(v.SaveOnlyToFixedFolder);
    io(v.FixedFolder);
    io(v.DictionaryFolders);
    io(v.SaveCopyOnSave, 120);
    io(v.SaveCopyFolder, 120);
    io(v.DrillOutputCommand);
    io(v.GrainLineDirection);
    // Older files keep this display setting here.
    if (io.Has(kEveryVersion, 106)) io.Value(v.Display.ShowPatternInfoOnGrainLine);

    io(v.LastSizeFile);
    io(v.RelativeGradeSteps);
    io(v.SizeNamesByStepType, 121);
    io(v.AutoGradeSign, 118);
    io(v.BaseSizeName);
    io(v.GradeAllSizeGroups);
    io(v.Reserved85);
    io(v.HVCorrectMoveBothEnds);
    io(v.HVCorrectMoveAllPoints);
    io(v.Reserved88);
    io(v.HVCorrectCollinear, 101);
    io(v.PatternViewListPages);
    io(v.EditInfoAfterPick);
    io(v.ShowVariableAnnotations);
    io(v.SmoothCurves);
    io(v.LanguageIndex);
    io(v.Reserved95);
    io(v.AutoSeamAllowance);
    io(v.AutoSeamAllowanceWidth);
    io(v.WalkReturnToStart);
    io(v.GalleryFolder);
    io(v.StyleSelectFolder, 109);
    io(v.CustomCurveLibrary, 150);
    if (io.Loading()) ForgetMissingPath(v.CustomCurveLibrary);
    io(v.CustomCurveStretch, 150);
    io(v.CustomCurveType, 159);
    io(v.CustomCurveCount, 159);

    io(v.QuiltCrossing);
    io(v.QuiltLineType);
    io(v.QuiltCurveType);
    io(v.QuiltDimA);
    io(v.QuiltDimB);
    io(v.QuiltDimC);
    io(v.QuiltLineAngle);
    io(v.QuiltCrossAngle);
    io(v.QuiltCurveDim1);
    io(v.QuiltCurveDim2);
    io(v.QuiltExtendToSeam);
    io(v.StitchExtendToBorder);
    io(v.StitchDimA);
    io(v.StitchDimB);
    io(v.StitchDimC);
    io(v.StitchLineType);
    io(v.StitchCurveType);
    io(v.StitchCurveDim1);
    io(v.StitchCurveDim2);
    io(v.StitchLineLength);

    io(v.AstmExportEnglishTexts);
    io(v.AstmExportNotchKind, 149);
    io(v.Reserved127);
    io(v.AstmExportSizes);
    io(v.AstmExportTexts);
    io(v.AstmExportNotchPoints, 112);
    io(v.AstmImportBaseOnly, 124);
    io(v.AstmImportSeams, 124);
    io(v.AstmImportGrainDirection, 144);
    io(v.TiipImportGrainDirection, 144);
    io(v.AstmExportAddPoints, 145);
    io(v.AstmExportNetAsAux, 146);
    io(v.AstmExportGrainHorizontal, 151);
    io(v.AstmExportFileType, 158);
    io(v.GerberFileType, 133);
    io(v.GerberStyleFolder, 133);
    io(v.GerberStyleIndex, 133);
    io(v.GerberTmpFile, 133);
    std::int32_t alwaysOne = 1;  // written as 1, ignored when read
    io(alwaysOne, 102);

    io(v.RecognitionPictureType, 102);
    io.template Skip<std::int32_t>(1, 107);
    io(v.RecognitionFrameLength1, 102);
    io(v.RecognitionFrameLength2, 102);
    io.template Skip<double>(3, 107);
    io(v.RecognitionSquares1, 107);
    io(v.RecognitionSquares2, 107);
    io(v.RecognitionDpi, 102);
    io(v.RecognitionDpiCopy, 102);
    io(v.RecognitionLastPicture, 102);
    io(v.Reserved152, 103);
    io(v.RecognitionMarksFound, 124);
    io.List(v.PhotoInputPoints, 124);
    io(v.RecognitionManual, 124);

    io(v.ExactInchComparison, 102);
    io(v.TiipImportTexts, 104);
    io(v.AstmImportTexts, 104);
    io(v.DxfImportUnit, 125);
    io(v.DxfImportTexts, 125);
    io(v.DxfImportType, 136);
    io(v.InterliningSlantLines, 105);
    io(v.InterliningSlantCount, 105);
    io(v.InterliningSlantSpacing, 105);
    io(v.InterliningSlantAngle, 105);
    io(v.AngleGradingReference, 111);
    io(v.ToolHintFont);
    io(v.TextElementFont);
    io(v.SystemDisplayFont);
    io(v.ArrangeAllowRotation, 114);

    io(v.PrintMarginTop, 115);
    io(v.PrintMarginBottom, 115);
    io(v.PrintMarginLeft, 115);
    io(v.PrintMarginRight, 115);
    io(v.PrintSizesOverlap, 115);
    io(v.PrintSelectedOnly, 115);
    io(v.PrintSizeMode, 115);
    io(v.PrintScale, 115);
    io(v.PrintFrame, 115);
    io(v.WheelZoom, 117);
    io(v.NotchMakeControlPoint, 129);
    io(v.NotchMakeGradePoint, 129);
    io(v.MaterialColorsFromTable, 152);

    io(v.TemplateSlotWidth, 130);
    io(v.TemplateStartBlank, 130);
    io(v.TemplateEndBlank, 130);
    io(v.TemplateRoundCorners, 161);
    io(v.TemplateSpacingTop, 161);
    io(v.TemplateSpacingBottom, 161);
    io(v.TemplateSpacingLeft, 161);
    io(v.TemplateSpacingRight, 161);
    io(v.TemplateCornerRadius, 161);
    // The regular-template margins start from the generation spacings;
    // files that have their own read them later.
    if (io.Loading() && io.Has(161)) {
        v.RegularTemplateA = v.TemplateSpacingTop;
        v.RegularTemplateB = v.TemplateSpacingBottom;
        v.RegularTemplateC = v.TemplateSpacingLeft;
        v.RegularTemplateD = v.TemplateSpacingRight;
    }
    io(v.Reserved194, 132);

    io(v.DatabaseServer, 134);
    io(v.DatabaseUser, 134);
    // The password lives in the key store: the row is written empty. A text
    // found here comes from an older program that kept it in the file.
    std::string storedPassword;
    io(storedPassword, 134);
    if (io.Loading()) v.DatabasePassword = storedPassword;
    io(v.DbExportAreaPerimeter, 134);
    io(v.DbExportMaterials, 134);
    io(v.DbExportSizes, 143);
    io(v.DbCheckPatternCode, 155);
    io(v.ZipperWindow1Dim1, 134);
    io(v.ZipperWindow1Dim2, 134);
    io(v.ZipperWindow2Dim1, 134);
    io(v.ZipperWindow2Dim2, 134);

    io(v.LineGradeEqualQ, 135);
    io(v.LineGradeAllLines, 135);
    io(v.LineGradeEvenSizes, 135);
    io(v.LineGradeAllPatterns, 135);
    io(v.ShowGradingLines, 135);
    io(v.LineGradeOpenAux, 135);
    io(v.LineGradeClosedAux, 135);
    io(v.LineGradeBorders, 135);
    io(v.LineGradeButtonholes, 135);
    io(v.LineGradeDrills, 135);
    io(v.CustomDashes, 137);
    io(v.CustomDashLength, 137);
    io(v.CustomDashGap, 137);
    io(v.PlotPageBeforeCut, 138);
    io(v.LastExportFolder, 139);
    io(v.PictureExportFolder, 139);
    io(v.PictureExportOnePerPattern, 139);
    io(v.PictureExportWidth, 139);
    io(v.PictureExportHeight, 139);
    io(v.PictureExportPatterns, 139);
    io(v.PictureExportBaseOnly, 139);
    io(v.AutoSavePatternName, 143);
    io(v.PatternInfoWide, 144);
    io(v.ShowPatternCodes, 148);
    io.List(v.PatternListRemembered, 148);
    io(v.DxfExportSizesSeparate, 151);
    io(v.DxfExportConvexNotches, 151);
    io(v.DxfExportPatterns, 152);
    io(v.PropGradePatterns, 154);
    io(v.PropGradeBorders, 154);
    io(v.ParallelJoinLines, 157);
    io(v.PrintToPicture, 160);
    io(v.Reserved239, 160);
    io(v.Reserved240, 160);
    io.List(v.InchFractions, 162);
    io(v.InchFractionIndex, 162);
    io.List(v.ArrowSteps, 162);
    io(v.ArrowStepIndex, 162);

    // Before the stitch-length list existed the file kept one length.
    std::int32_t firstStitchLength = v.StitchLengths.empty() ? 25000 : v.StitchLengths.front();
    io(firstStitchLength, 165);
    if (io.Loading() && io.Has(165, 172)) v.StitchLengths.assign(1, firstStitchLength);
    io(v.AutoStitchFolder, 165);
    io(v.AutoStitchExtension, 165);
    io(v.AutoStitchTrimJumps, 165);
    io(v.AutoStitchUniformLength, 165);
    io(v.PickKeepElements, 167);
    io(v.TemplateBackTackStart, 168);
    io(v.BackTackStartCount, 168);
    io(v.AutoStitchUniformStartTack, 168);
    // The back-tack settings at the end start from those at the start;
    // files that have their own read them later.
    if (io.Loading() && io.Has(168)) {
        v.TemplateBackTackEnd = v.TemplateBackTackStart;
        v.AutoStitchUniformEndTack = v.AutoStitchUniformStartTack;
        v.BackTackEndCount = v.BackTackStartCount + 1;
    }
    io(v.AstmExportUnfoldSymmetric, 169);
    io(v.RegularTemplateWidth, 170);
    io(v.RegularTemplateHeight, 170);
    io(v.RegularTemplateA, 171);
    io(v.RegularTemplateB, 171);
    io(v.RegularTemplateC, 171);
    io(v.RegularTemplateD, 171);
    io.List(v.StitchLengths, 172);
    io(v.TemplateRememberedLength, 173);
    io(v.ShortcutSchemeFile, 174);
    io(v.AllowEqualPatternNames, 175);
    io(v.FileOpenPreview, 176);
    io(v.HpglDataUnit, 177);
    io(v.HpglMinSizeGap, 177);
    io(v.HpglGapUnit, 177);
    io(v.MaterialQueryBoth, 178);
    io(v.MaterialQueryByCount, 179);

    io(v.TemplateBackTackEnd, 180);
    io(v.BackTackEndCount, 180);
    io(v.TemplateSewingSpeed, 180);
    io(v.TemplateLaserStep1, 180);
    io(v.TemplateLaserStep2, 180);
    io(v.TemplateLaserStep3, 180);
    io(v.AutoStitchUniformEndTack, 180);
    io(v.TemplateLaserSpeed1, 180);
    io(v.TemplateLaserSpeed2, 180);
    io(v.TemplateLaserSpeed3, 180);
    io(v.AstmExportSkipNoMaterial, 181);
    io(v.BackTackStartRepeats, 182);
    io(v.BackTackEndRepeats, 182);
    io(v.RecognitionInputDevice, 183);
    io(v.BackTackStartStep, 184);
    io(v.BackTackEndStep, 184);
    io(v.BackTackSameStep, 184);
    io(v.Reserved291, 186);
    io(v.Reserved292, 186);
    io(v.Reserved293, 186);
    io(v.Reserved294, 186);
    io(v.DxfExportStructureLines, 187);
    io(v.PressLineOn, 188);
    io(v.PressLineLength, 188);
    io(v.PlotStructureLines, 190);
    io(v.PlotPatternPieces, 190);

    io(v.PitchSide1On, 191);
    io(v.PitchSide1Increment, 191);
    io(v.PitchSide1Stitches, 191);
    io(v.PitchSide2On, 191);
    io(v.PitchSide2Increment, 191);
    io(v.PitchSide2Stitches, 191);
    io(v.LengthCompensationKind, 191);
    io(v.CompensationLength, 191);
    io(v.AngleCompensationKind, 191);
    io(v.AngleBeforeCompensation, 191);
    io(v.PositionOffset1, 191);
    io(v.PositionOffset2, 191);
    io(v.RecognitionCancelled, 192);
    io(v.NoUndoSteps, 194);
}

}  // namespace config_rows
