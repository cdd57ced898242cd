// Building blocks shared by the DXF-based importers: the new style with its
// sizes, and the piece elements (outline, internal line, drill hole, grain
// line, text, notch) made on fresh structure points of the piece.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/pattern_material.h"
#include "model/style.h"
#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGDPoint;
class CGPOutline;
class CGPAssistantLine;
class CGPPrimitive;
class CGPCtrlPoint;
class CGDCtrlPoint;

// One vertex of an imported line: the control-point kind (1 turn point,
// 2 curve point, 8 arc point, 16 corner at which every span ends), the
// grade-point (corner) flag and the grade-rule number. An open internal
// line always gets flagged turn points at its ends.
struct CImportVertex {
    CPoint pt;
    int kind = 1;
    int graded = 0;
    int rule = 0;
};
using CImportVertexList = std::vector<CImportVertex>;

// Element defaults of the imports, in 1/10000 mm: drill radius, notch width
// and depth, text height.
constexpr int kImportDrillRadius = 25000;
constexpr int kImportNotchWidth = 35000;
constexpr int kImportNotchDepth = 50000;
constexpr int kImportTextHeight = 50000;
// Fifth shape value of imported notches: cut, not only drawn.
constexpr int kImportNotchCommand = 0;
// A length in 1/10000 mm in internal units, rounded.
int ImportUnits(int tenThousandths, int unitsPerMM);
// Material records one block may describe; more are a damaged file.
constexpr int kMaxImportMaterials = 100;
// The k-th material record of the piece (from 1), made when missing, its
// per-size counts sized to the style's sizes.
CPatternMaterial& ImportMaterialEntry(CGPattern* pattern, int k, int sizes);
// Index of the first size named exactly so; -1 when none.
int FindImportSize(const std::vector<std::string>& sizes, const std::string& name);
// The piece that receives a block of a file with one block per piece and
// size: the first piece of that name, which must still be empty in the size
// unless the block has the same size as the block before it; null for a new piece.
CGPattern* FindPieceForBlock(CGStyle& style, const std::string& name, int size, bool sameSizeAsPrevious);

// Runs a reader on the file and copies its style into out (a freshly built
// style); on failure out stays as it was and error says why, on success error
// holds the reader's warnings (empty when it has none).
template <class Reader, class Options>
bool ImportInto(const std::string& path, const Options& options, CGStyle& out, std::string& error) {
    Reader reader(options);
    if (!reader.Read(path)) {
        error = reader.GetError();
        return false;
    }
    const std::unique_ptr<CGStyle> style = reader.TakeStyle();
    out.CopyFrom(*style);
    if constexpr (requires { reader.GetWarnings(); })
        error = reader.GetWarnings();
    else
        error.clear();
    return true;
}

// The style every importer builds: five empty texts, version 141, 100 units
// per millimetre, ruler origin and view origin at (0, 0).
std::unique_ptr<CGStyle> NewImportStyle();
// Display colour of size i: a fixed table for the first 22, computed after.
COLORREF ImportSizeColour(int i);
// Inserts the sizes in order; the base size is shown black.
void InsertImportSizes(CGStyle& style, const std::vector<std::string>& names, int base);
// Millimetres per file unit of the import dialog's scale texts "1.0", "0.1",
// "10.0", "25.4", "2.54" and "1/25.4"; 1 for any other text.
double ImportScaleFactor(const std::string& text);

// A structure point of the piece at p in every size.
CGDPoint* AddPiecePoint(CGPattern* pattern, CPoint p);
// size -1 puts the element into every size's list.
// made (optional) receives the control points in the order of the vertices.
CGPOutline* AddPieceOutline(CGPattern* pattern, const CImportVertexList& vertices, int size,
                            std::vector<CGPCtrlPoint*>* made = nullptr);
// An internal line over a structure curve of the piece; null for fewer than 2 points.
CGPAssistantLine* AddPieceLine(CGPattern* pattern, const CImportVertexList& vertices, bool closed, int size,
                               int penStyle = 0, std::vector<CGDCtrlPoint*>* made = nullptr);
CGPPrimitive* AddPieceDrill(CGPattern* pattern, CPoint centre, int radius, int kind, int matchNo, int size);
CGPPrimitive* AddPieceGrainLine(CGPattern* pattern, CPoint a, CPoint b, int size);
// Height in internal units, angle in tenths of a degree.
CGPPrimitive* AddPieceText(CGPattern* pattern, CPoint at, const std::string& text, int height, int angleTenths,
                           int size);
CGPPrimitive* AddPieceNotch(CGPattern* pattern, CGPPrimitive* outline, CGDPoint* point, int shape, int depth,
                            int width, double angle, int size);

// The bounding rectangle of every point of the lists (right and bottom on the
// largest coordinates); empty when there is no point.
CRect PointGroupRect(const std::vector<CPointList>& group);
// The four corners (left, top), (right, top), (right, bottom), (left, bottom).
CPointList RectCorners(const CRect& r);
// The control point of the curve at p for a mark (notch): the nearest one
// within tol in the size, or else a new corner point inserted at p's foot on
// the curve when p lies within tol of it; null when p is farther.
CGPCtrlPoint* CtrlPointForMark(CGPattern* pattern, CGPPrimitive* curve, int size, CPoint p, double tol);

// Makes one graded piece out of a piece that holds its own elements in each
// size (one block per size): the base size's elements take, in every other
// size, the positions of that size's matching elements (outlines and
// internal lines point by point when their control-point counts agree, drill
// holes and grain lines in their order), then the other sizes' own elements
// are deleted and every size shows the base size's elements. A size without
// elements of its own keeps the base positions.
void MergePerSizeElements(CGPattern* pattern, int baseSize);
// Every structure and piece element of the piece stale in every size.
void MarkImportedPieceStale(CGPattern* pattern);
