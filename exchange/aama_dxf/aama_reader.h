// The AAMA/ASTM DXF importer: one BLOCK per piece (in one size or in each
// size), the piece's layers giving its cut line, sew line, internal lines,
// turn and curve points, grain line, mirror line, notches, drill holes and
// texts; with a grade-rule file beside it the pieces of the sample size are
// graded by the rules, without one the per-size blocks become graded pieces.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/aama_dxf/grade_rule_reader.h"
#include "exchange/dxf_common/dxf_line_reader.h"
#include "exchange/dxf_common/piece_builder.h"

class CGStyle;
class CGPattern;
class CGPCtrlPoint;
class CGPPrimitive;
class CGDCtrlPoint;
class CGPCurve;
class CGDCurve;
class CGDPoint;
class CGPAssistantLine;

struct AamaImportOptions {
    bool readTexts = true;
    std::string scale = "1.0";   // "1.0", "0.1", "10.0", "25.4", "2.54", "1/25.4"
    bool seamAllowance = false;
    bool baseSizeOnly = false;
    int grainDirection = 2;
};

// True when the first bytes look like a DXF file (a group 0 SECTION).
bool ProbeAamaDxf(const std::string& head);
// The whole import into out (a freshly built style); on failure out is left
// as it was and error says why. On success error holds the messages about
// pieces that were dropped for want of an outline (empty when none).
bool ReadAamaDxf(const std::string& path, const AamaImportOptions& options, CGStyle& out, std::string& error);

// Records collected while one block is parsed.
struct CAamaMarkRec {
    CPoint point;
    int value = 0;   // drill radius, or the number of a numbered text
    int kind = 0;    // drill kind, or 1 once a control point took the number
};
struct CAamaNotchRec {
    int shape = 1;
    CPoint position;
    double angle = 0;
    int angleGiven = 0;
};
// The two widths of one seam record: arriving at its point, leaving it.
struct CAamaSeamWidths {
    int w1 = 0;
    int w2 = 0;
};
// Width sampled along the outline beside record i: quarters (1..3) of the
// span ahead of its point (ahead) or behind it.
using CAamaSeamSampler = std::function<int(int record, bool ahead, int quarters)>;

struct CAamaTextRec {
    CPoint position;
    std::string text;
    int height = 0;       // internal units
    int angleTenths = 0;
};

class CAamaReader {
public:
    explicit CAamaReader(const AamaImportOptions& options);
    ~CAamaReader();

    bool Read(const std::string& path);
    // The file's bytes as they are; path names the file for the rule-file search.
    bool ReadBytes(std::string bytes, const std::string& path);
    std::unique_ptr<CGStyle> TakeStyle();
    const std::string& GetError() const { return m_strMessage; }
    const std::string& GetWarnings() const { return m_strWarnings; }
    // The piece's notch angle (from the bisector toward d at x) of a notch
    // the file points at fileAngle degrees; within -360 .. 360.
    static double NotchAngleToPiece(CPoint x, CPoint d, double fileAngle, int unitsPerMM);
    // The distance from x on the sew polyline to the cut polyline, measured
    // square to the sew line toward its outside; crossing gets
    // the point met, x and width 0 when the cut line is not met.
    static int SeamWidthAt(int unitsPerMM, CPoint x, const CPointList& sew, const CPointList& cut, CPoint* crossing);
    // Settles differing widths of neighbouring records (in curve order,
    // wrapping); spanAfter[i] is the outline's length from record i to the next.
    static void SmoothWidthList(int unitsPerMM, std::vector<CAamaSeamWidths>& r, const std::vector<int>& spanAfter,
                                const CAamaSeamSampler& sample);
    // Evens out a record whose neighbours agree, and drops a width ten times
    // its other side where the neighbours meet evenly.
    static void EvenWidthList(int unitsPerMM, std::vector<CAamaSeamWidths>& r);
    // A point from which the ray through x runs along the bisector of the
    // polyline's angle at x (x itself when it is not on the closed polyline).
    static CPoint BisectorPoint(int unitsPerMM, CPoint x, const CPointList& polyline);
    // Of the crossings of the ray a->b with the polyline, the one nearest b; b when none.
    static CPoint NearestCrossing(CPoint a, CPoint b, const CPointList& polyline);
    // The crossings of the ray a->b with both polylines (NearestCrossing);
    // the result is the distance between them.
    static double CrossingsAlong(CPoint a, CPoint b, const CPointList& first, const CPointList& second, CPoint& onFirst,
                                 CPoint& onSecond);
    // The point of the list farthest from x (the first of equals) and its
    // distance; x and 0 for an empty list.
    static CPoint FarthestPoint(CPoint x, const CPointList& points, double& distance);

private:
    struct BlockInfo {
        std::string pieceName;
        std::string size;
        int cutCount = 0;
        int sewCount = 0;
    };
    struct BlockWork;

    // The next line, trimmed; empty at the end of the file.
    std::string ReadLine();
    CPoint ToModelPoint(double x, double y) const;
    bool Run();
    bool ParseFile();
    bool ScanBlocks(int& blocks);
    void ReadBlockText(BlockInfo& block);
    void ReadHeaderTexts();
    void ParseHeaderText(const std::string& text);
    // False with the message set when the rule file found is damaged.
    bool LoadRules();
    void CreateSizes();
    void BuildPieces();
    CGPattern* NewPiece(const std::string& name);
    void ParseBlock(CGPattern* pattern);
    bool ReadXY(int xCode, double& x, double& y);
    void ReadPolylineVertices(CPointList& points, CPointList& curvePoints);
    void ReadPoint(BlockWork& work);
    void ReadCircle();
    void ReadText(std::vector<CAamaMarkRec>& numbered);
    void ParsePieceAttribute(const std::string& text);
    void AssembleBlock(BlockWork& work);
    CGPPrimitive* BuildOutline(const CPointList& points, const CPointList& curves, const CPointList& turns,
                               std::vector<CAamaMarkRec>& numbered);
    CGPPrimitive* BuildInternalLine(CPointList points, const CPointList& curves, const CPointList& turns,
                                    std::vector<CAamaMarkRec>& numbered, bool temporary);
    // Grading.
    void GradeByRules(CGPattern* pattern, int block);
    CPoint RuleOffset(int rule, int size, int block) const;
    void FinishPieces();
    void RecogniseSeam(CGPattern* pattern);
    // 1 when nothing more is needed (a uniform width fits, or there is no
    // cut line), 0 when the measured widths must be refined.
    int FitSeamWidths(CGPCurve* outline, CGPAssistantLine* cutLine, int size);
    int FitUniformSeam(CGPCurve* outline, const CPointList& cut, int size);
    // Widths 1 mm either side of the points of one span (closed: every point).
    void MeasureSpanWidths(const std::vector<CGPCtrlPoint*>& points, const CPointList& polyline,
                           const CPointList& cut, int size, bool closed);
    void DropEqualSeamRecs(CGPCurve* outline);
    void SmoothSeamWidths(CGPCurve* outline, CGPAssistantLine* cutLine, int size);
    void EvenSeamWidths(CGPCurve* outline, CGPAssistantLine* cutLine, int size);
    void CheckWidthSteps(CGPCurve* outline, CGPAssistantLine* cutLine, int size);
    // True when either is missing or the seam line lies within 2 mm of the cut line.
    bool SeamMatchesCutLine(CGPCurve* outline, CGPAssistantLine* cutLine, int size);
    // A copy of the piece as imported, outside the work area, linked as its twin.
    void MakeShadowCopy(CGPattern* pattern);
    // Every other size of the piece shows exactly the base size's elements.
    void CopyPieceBaseToAllSizes(CGPattern* pattern);
    // The piece holds no outline or more than one.
    static bool HasNotOneOutline(const CGPattern* pattern);
    void ZeroFoldSeam(CGPattern* pattern, CGPCurve* outline);
    // Corner types at the turn points where the seam line still leaves the cut line.
    void FitSeamCorners(CGPCurve* outline, CGPAssistantLine* cutLine, int size);
    // A ray from its first point through its second.
    struct AamaRay {
        CPoint from, through;
    };
    // Tries the corner types on the point's record until one makes the seam
    // line follow the cut part; type 1 when none does.
    void FitCornerType(CGPCtrlPoint* point, int size, const CPointList& cutPart, const AamaRay& ray1,
                       const AamaRay& ray2);
    // The seam line between the two rays lies within 1 mm of the cut part.
    bool CornerMatches(CGPCurve* curve, int size, const CPointList& cutPart, const AamaRay& ray1, const AamaRay& ray2);
    // The design points the size's notches stand on, each once.
    void CollectNotchPoints(int size, CGPattern* piece, std::vector<const CGDPoint*>& out) const;
    // Merging the per-size blocks of a graded nest without rules.
    void MergeSizeBlocks();
    int MatchOutlineSize(CGPCurve* sizeOutline, CGPCurve* baseOutline, int size);
    int MatchInternalLineSize(CGPAssistantLine* sizeLine, CGPAssistantLine* baseLine, int size);
    // The next internal line of the size after `after` (from the start when
    // null) whose curve has exactly two control points (twoPoints) or not.
    CGPAssistantLine* FindInternalLine(CGPattern* piece, int size, bool twoPoints, CGPAssistantLine* after) const;
    void FillMissingSizes(int base, CGPattern* piece);
    void ConvertNotchAngles();
    // Grade points of files without rules and the per-size points between them.
    void ChooseGradePoints();
    void AttachSymmetryAxis();
    void GradeIntermediatePoints(CGPattern* pattern);
    void GradeOutlineRuns(CGPCurve* curve);
    void GradeLineRuns(CGDCurve* curve);
    void GradeRun(const std::vector<CGDPoint*>& run);
    void ConvertPieceNotchAngles(CGPattern* pattern);

    AamaImportOptions m_options;
    CDxfLineReader m_reader;
    std::unique_ptr<CGStyle> m_pStyle;
    CGPattern* m_pPattern = nullptr;
    std::string m_strMessage;
    std::string m_strWarnings;
    std::string m_strPath;
    std::string m_strAuthor = " ";
    std::string m_strRuleTable;
    std::vector<BlockInfo> m_blocks;
    std::vector<std::string> m_astrSizes;
    std::string m_strSampleSize = " ";
    bool m_bNeedGrainLine = false;
    bool m_bGraded = false;
    bool m_bUnitsGiven = false;
    int m_nCurSize = 0;
    int m_nBaseSize = 0;
    int m_nBlock = -1;
    int m_nQuantityIndex = 0;
    int m_nMaterialIndex = 0;
    int m_nUnitsPerMM = 100;
    double m_dScale = 100;
    double m_dSnap = 300;
    CGradeRuleTable m_rules;
    std::vector<double> m_adRuleSin, m_adRuleCos;
    std::vector<CAamaMarkRec> m_lstDrills;
    std::vector<CAamaNotchRec> m_lstNotches;
    std::vector<CAamaTextRec> m_lstTexts;
    // Rule numbers of the import, kept beside the elements until the pieces are finished.
    std::unordered_map<const CGPCtrlPoint*, int> m_ctrlRules;
    std::unordered_map<const CGDCtrlPoint*, int> m_lineRules;
    std::unordered_map<const CGPPrimitive*, int> m_drillRules;
    std::unordered_map<const CGPattern*, int> m_pieceBlock;
    // Notches whose file gave an angle, until the angles are converted.
    std::unordered_set<const CGPPrimitive*> m_notchFileAngles;
};
