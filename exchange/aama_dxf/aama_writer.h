// The AAMA/ASTM DXF writer: the pieces of a style as one BLOCK per piece (in
// the base size, or in every size), their lines, points, notches, holes and
// texts on the numbered layers of the exchange format, and a grade-rule file
// (".rul") beside the DXF file when only the base size is written and the
// grading travels as rules. The writer works on a private copy of the style:
// the style it is given is never changed, whether the export works or not.
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/dxf_common/dxf_text_writer.h"
#include "model/marks/notch.h"
#include "model/seam/size_outline_points.h"
#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGPPrimitive;
class CGPCurve;
class CGDPoint;
class CGDCurve;
class CGDCtrlPoint;
class CGPCtrlPoint;
class CGPAssistantLine;

// What the options dialog edits; the defaults are those of a new program.
struct CAamaWriterOptions {
    // 0 base size only, no rule file; 1 base size plus the rule file; 2 one
    // block per size, no rule file.
    int outputMode = 1;
    bool notchInOutline = false;    // notches cut into the outline, not notch points
    bool asciiText = false;         // texts reduced to plain ASCII
    bool notchCtrlPoints = true;    // control points at notch positions
    bool pieceTexts = true;         // text elements and the piece annotation
    bool addCtrlPoints = false;     // further control points along curves
    bool seamAsInternal = false;    // the sew line on layer 8 instead of 14
    bool grainHorizontal = false;   // pieces turned so that the grain line is horizontal
    bool unfoldSymmetric = false;   // symmetric pieces unfolded before writing
    bool skipNoMaterial = false;    // pieces without a material name left out
    bool aamaStandard = false;      // the AAMA layout instead of the ASTM layout
    bool inches = false;            // the file in inches (the display unit is an inch unit)
    // The drill-hole radius of the program settings in 1/10000 mm: the
    // diameter written for a hole whose own radius is 0.
    int drillRadius = 25000;
    // The notch depth and width of the program settings in 1/10000 mm: the
    // bump of a convex notch that has none of its own.
    int notchDepth = 50000;
    int notchWidth = 35000;
    // The chosen pieces (one flag per piece that is not a linked twin, in
    // style order) and sizes (one flag per size): 1 chosen. An empty list,
    // or one that does not fit the style, chooses everything. The base size
    // stays in the base-size modes, whose blocks are written in it.
    std::vector<int> pieceFlags;
    std::vector<int> sizeFlags;
};

// Text sizes and positions of the file, in file units.
constexpr float kAamaTextHeightMM = 3.0f;
constexpr float kAamaTextHeightInch = 0.14f;
constexpr float kAamaLineStepMM = 4.0f;
constexpr float kAamaLineStepInch = 0.16f;
// Texts of the header and of the pieces are cut to this many bytes.
constexpr std::size_t kAamaMaxTextBytes = 240;

// The shape of one notch for its convex bump: angle from the normal in
// degrees, depth and width in internal units, and, when the notch has a
// drawn shape in the base size, its position and its tip there.
struct CNotchShapeRec {
    double dAngle = 0.0;
    int nDepth = 0;
    int nWidth = 0;
    CPoint ptNotch;
    CPoint ptShape;
    bool bShaped = false;
};

// The notch shape a linked dart or pleat gives its notches, and whether
// they are of the kind that follows a paired curve.
struct CLinkedNotchShape {
    int command = -1, kind = 0, depth = 0, width = 0;
    bool linkedClass = false;
};

// The two files of one export, as their bytes.
struct CAamaExportFiles {
    std::string dxf;
    std::string rul;      // empty unless the output mode is 1
    bool hasRuleFile = false;
};

// CheckPieces result bits.
constexpr int kAamaCheckHoleCounts = 1;   // drill or button hole counts differ between sizes
constexpr int kAamaCheckStitching = 2;    // quilting or stitch lines that mode 1 cannot write

class CAamaWriter {
public:
    explicit CAamaWriter(const CAamaWriterOptions& options);
    ~CAamaWriter();

    // Builds both files from a copy of the style; dxfPath names the rule
    // file in the header. now is the creation time written (UTC).
    bool Build(const CGStyle& style, const std::string& dxfPath, std::time_t now, CAamaExportFiles& out,
               std::string& error);

    // Which problems mode 1 has with the style (kAamaCheck... bits); the
    // texts list the numbers of the pieces concerned (pieces that are not
    // linked twins, from 1), joined by the list separator.
    static int CheckPieces(const CGStyle& style, std::string& holePieces, std::string& stitchPieces);
    // The warning CheckPieces' result gives (strings of the string table).
    static std::string CheckMessage(int result, const std::string& holePieces, const std::string& stitchPieces);
    // The UTF-8 text with every character beyond ASCII as '_' (the
    // plain-ASCII text option).
    static std::string ToAscii(const std::string& utf8);
    // The text without carriage returns and line feeds.
    static std::string RemoveLineBreaks(const std::string& s);
    // The nearest point of the polyline to p (p itself for an empty polyline).
    static CPoint ProjectOnPolyline(const CPointList& polyline, CPoint p);
    // The angle in degrees from the bisector of the closed outline's corner
    // at the point (its inner side on a counter-clockwise outline) to the
    // direction from the point to toward.
    static double AngleToOutlineBisector(const CPointList& outline, CPoint at, CPoint toward);
    // A point on the bisector of the closed outline's angle at h, on its
    // inner side (inside or on the outline), as far from h as the vertex one
    // millimetre back along the outline.
    static CPoint InwardBisectorPoint(const CPointList& outline, CPoint h, int unitsPerMM);
    // The angle in degrees from that inward bisector at h to the direction
    // from h to x: the direction of a linked dart's or pleat's notch.
    static double InwardNotchAngle(const CPointList& outline, CPoint h, CPoint x, int unitsPerMM);

private:
    struct RuleEntry {
        int number = 0;
        std::vector<CPoint> positions;   // per size
    };

    bool LabelsDue(int size) const;
    void ToFileUnits(CPoint p, float& fx, float& fy) const;
    std::string OutText(const std::string& utf8) const;
    // Rule numbers: a design point keeps the number it got first; a point
    // that is no design point gets a number of its own.
    int RuleOfPoint(const CGDPoint* point);
    int RuleOfPositions(std::vector<CPoint> positions);

    // Records: the entity name, layer and point that every record starts with.
    void WriteEntityHead(const char* entity, int layer, CPoint p);
    void WritePoint(int layer, CPoint p);
    void WriteHolePoint(CPoint p, double diameter);
    void WriteNotchPoint(int kind, CPoint p, int depth, int width, double angle, bool angleGiven);
    void WriteRuleLabel(int layer, CPoint p, int rule);
    void WriteText(int layer, float x, float y, const std::string& utf8);
    void WriteElementText(int layer, CPoint p, int height, double angle, const std::string& utf8);
    void WriteInsert(float x, float y, const std::string& name);
    void WritePolyline(int layer, CPointList points, bool closed);
    void WriteLine(int layer, CPoint a, CPoint b);
    int NotchLayer(int kind) const;

    // Blocks.
    void WritePieceBlock(int size, CGPattern* piece);
    void WriteBlockHeader(int size, CGPattern* piece);
    void WriteCurve(int size, int layer, CGPCurve* curve, int labelLayer);
    void WriteOutline(int size, CGPCurve* outline);
    void WriteSeamLine(int size, CGPCurve* outline, int layer);
    void WriteInternalLine(int size, CGDCurve* curve, bool asInternal);
    void WriteGrainLine(int size, CGPPrimitive* grain);
    void WriteDrill(int size, CGPPrimitive* drill);
    void WriteButtonHole(int size, CGPPrimitive* hole);
    void WriteTextElement(int size, CGPPrimitive* text);
    void WriteNotches(int size, CGPCurve* curve);
    // The outline's notches on its cutting outline: their marks on the
    // seam-allowance line, moved onto the line.
    void WriteLineNotches(int size, CGPCurve* outline, CGDCurve* line);
    // One notch mark at the point, its angle from the mark's base to its tip.
    void WriteNotchRecord(const CGPNotchBase::ShapeParams& shape, CPoint at, const CGPShapePoints& record);
    void WriteStitchLines(int size, CGPCurve* outline);
    void WriteGroupWare(int size, CGPPrimitive* groupWare);
    void WriteQuilting(int size, CGPPrimitive* quilt);
    // A line of its own (layer 8, closed when it ends where it starts) with
    // its points; endLabels gives its ends the rule that moves nothing.
    void WriteLooseLine(const CPointList& points, bool endLabels);
    // Darts and pleats as the lines, holes and notches they show in the size.
    void WriteDart(int size, CGPPrimitive* dart);
    void WritePleat(int size, CGPPrimitive* pleat);
    // An internal line given in every size (lines[s]); its points carry
    // rules of their own where labels are due. A size whose line has another
    // number of points grades nothing (it keeps the block size's positions).
    void WriteGradedLine(int size, int layer, const std::vector<CPointList>& lines, bool closed);

    int SewLayer() const { return m_options.seamAsInternal || m_options.aamaStandard ? 8 : 14; }
    int QualityLayer(int layer) const { return layer == 1 ? 84 : layer == 8 ? 85 : 87; }

    // Preparation of the copy.
    // Leaves out the pieces and sizes the options do not choose.
    void DropUnchosen();
    void PreparePieces();
    // Turns the piece by its work-area rotation, or with the grain-line
    // option so that its base-size grain line is horizontal.
    void ApplyPieceRotation(CGPattern* piece);
    // Makes a symmetric piece whole: the outline gets the mirror of its half
    // across the fold, and the piece loses its fold axis.
    void UnfoldSymmetricPiece(CGPattern* piece);
    // The graded cutting outline along the outline's seam-allowance line
    // (null when the line has fewer than three corners); the curve and its
    // points belong to the piece, an internal line outside the size lists.
    CGDCurve* BuildCutOutline(CGPattern* piece, CGPCurve* outline);
    // The curve through new design points at the base records' points
    // (points receives them in record order); null when it cannot be made.
    CGDCurve* CreateCutCurve(CGPattern* piece, const COutlinePointRecs& base, std::vector<CGDPoint*>& points);
    void SetCutCurveSize(int size, const std::vector<CGDPoint*>& points, const COutlinePointRecs& recs);
    // Further base-size points, so that the curve's spline follows the
    // seam-allowance line between its corners.
    void FitCutCurve(CGPCurve* outline, CGDCurve* curve);
    // Places the point, which lies on the base size's seam-allowance line
    // between a and b, on every other size's line between a and b at the
    // same share of the way.
    // seamLines: every size's line, without its closing point.
    void PlaceOnSeamLines(const std::vector<CPointList>& seamLines, CGDPoint* point, const CGDPoint* a,
                          const CGDPoint* b);
    // A folded piece whose cutting outline lies outside its outline: the
    // fold goes to the cutting outline's control points around the fold's
    // ends; the piece is no longer folded when they cannot be found.
    void MoveFoldAxisToCutOutline(CGPattern* piece, CGPCurve* outline, CGDCurve* cut);
    // Drops each point closer than 0.1 mm to the last one kept (lists of
    // fewer than three points stay).
    void ThinPointList(CPointList& points) const;
    // A notch on the boundary where each attached end of the internal line,
    // continued beyond it, meets the boundary, placed in every size of the
    // line and turned to the line's direction.
    void AddInternalLineEndNotches(CGPAssistantLine* line);
    // The folds of the darts and pleats that open on the curve as control
    // points of it, with the parts of the folded curve between them fitted
    // by curve points; every new point follows the folded curve of each size.
    void AddFoldCtrlPoints(CGPattern* piece, CGPCurve* curve);
    // Puts the new points between the control points at the opening's ends
    // in place of those there. parts: the opening's part of each size's
    // folded curve; keys: per size the opening's ends with the folds between
    // them (empty for a size without them).
    void RebuildFoldSpan(CGPattern* piece, CGPCurve* curve, CGPCtrlPoint* from, CGPCtrlPoint* to,
                         const std::vector<CPointList>& parts, const std::vector<CPointList>& keys);
    // Notches on the curves a linked dart (at its leg ends) or a linked
    // pleat (at its line ends and a box pleat's fold points) opens on.
    void AddLinkedDartNotches(CGPPrimitive* element);
    void AddLinkedPleatNotches(CGPPrimitive* element);
    // One notch of those: at the anchor, offset along the curve.
    void AddLinkedElementNotch(CGPPrimitive* curve, CGDPoint* anchor, int offset, double angle,
                               const CLinkedNotchShape& shape);
    // One at the point of the curve nearest p: anchored at the control point
    // there, else at the one before it with the length between as offset.
    void AddLinkedFoldNotch(CGPPrimitive* curve, CPoint p, double angle, const CLinkedNotchShape& shape);
    CNotchShapeRec NotchShapeOf(CGPNotchBase* notch) const;
    // Turns the outline around each control point of the list (one per
    // notch, its shape at the same place of shapes) into a convex bump.
    void MakeConvexNotches(const std::vector<CGPCtrlPoint*>& points, const std::vector<CNotchShapeRec>& shapes);
    // Control points of the cutting outline where the outline's notches
    // mark its seam-allowance line, each following its mark in every size;
    // the control point of each mark and its notch's shape go to the lists.
    void AddCutNotchCtrlPoints(CGDCurve* cut, CGPCurve* outline, std::vector<CGDCtrlPoint*>& points,
                               std::vector<CNotchShapeRec>& shapes);
    // The convex bumps of those notches in the cutting outline itself.
    void MakeCutConvexNotches(const std::vector<CGDCtrlPoint*>& points, CGDCurve* cut,
                              const std::vector<CNotchShapeRec>& shapes);
    // Every vertex of the base-size polyline of the curve a control point.
    void OutlineCurvePointsToCtrlPoints(CGPCurve* curve);
    void LineCurvePointsToCtrlPoints(CGDCurve* curve);
    // Both for the outlines, inner outlines, internal lines and cutting
    // outlines of every piece.
    void AddCurvePointsAsCtrlPoints();
    // The outline curve's control points rotated to start at its first
    // corner or segment end; a curve without one keeps its order.
    void StartAtBreakCtrlPoint(CGPCurve* curve);
    // The same for the outlines and inner outlines of every piece.
    void StartOutlinesAtBreakCtrlPoints();
    // Whether the outline will be cut along a cutting outline of its own in
    // the base-size blocks (its seam-allowance line encloses more).
    bool CutsAlongCutOutline(CGPCurve* curve);
    // Cutting outlines for the outline and the inner outlines of every
    // piece that carry a seam allowance.
    void BuildCutOutlines();
    // A structure curve by its control points: the polyline through them,
    // its full polyline on the quality layer, a point per control point and
    // the rule labels of its grade points.
    void WriteDesignCurve(int size, int layer, CGDCurve* curve);
    void WriteEntities(const std::string& dxfPath, std::time_t now);
    void WriteRuleFile(const std::string& dxfPath, std::time_t now);

    CAamaWriterOptions m_options;
    std::unique_ptr<CGStyle> m_pStyle;
    int m_nUnitsPerMM = 100;
    int m_nBaseSize = 0;
    double m_dScale = 100;
    double m_dTolerance = 10;
    double m_dFineTolerance = 5;
    std::vector<COutlinePointRecs> m_sizeOutlines;     // per size, while a cutting outline is built
    std::map<const CGPCurve*, CGDCurve*> m_cutOutlines;   // outline -> its cutting outline
    float m_fTextHeight = kAamaTextHeightMM;
    float m_fLineStep = kAamaLineStepMM;
    int m_nPieceCount = 0;
    int m_nNextRule = 1;
    std::map<const CGDPoint*, int> m_pointRules;
    std::vector<RuleEntry> m_rules;
    std::vector<std::string> m_blockNames;
    std::vector<CPoint> m_blockOffsets;
    CDxfTextWriter m_out;
    std::string m_rul;
};

// The rule file beside a DXF file: its folder and name with ".rul".
std::string AamaRuleFilePath(const std::string& dxfPath);

// The options by name, as the format registry's writers take them ("0"/"1"
// for the switches, the mode as its number); a name that is absent keeps
// the default.
std::map<std::string, std::string> AamaWriterOptionValues(const CAamaWriterOptions& options);
CAamaWriterOptions AamaWriterOptionsFrom(const std::map<std::string, std::string>& values);
