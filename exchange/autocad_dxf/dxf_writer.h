// The plain AutoCAD DXF writer: the pieces of a style (each size side by
// side, or all sizes of a piece overlaid) or its structure lines as one
// ENTITIES section of POLYLINE, LINE and TEXT entities on layer 8, with the
// label texts of every piece size on layer 1. Works on a private copy of the
// style, so the style it is given never changes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/dxf_common/dxf_text_writer.h"
#include "model/marks/shape_point_records.h"
#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGPPrimitive;
class CGPCurve;
class CGPButtonHoleShape;

struct CDxfWriterOptions {
    int mode = 0;          // 0 pattern pieces, 1 structure lines
    int sizeLayout = 1;    // 0 the sizes of a piece side by side, 1 overlaid
    bool notchBumps = false;
    // Positions (from 0, over every piece of the style) of the pieces to
    // write; every piece when empty.
    std::vector<int> pieces;
    bool allPieces = true;
    bool inches = false;
    // The notch width of the program settings, 1/10000 mm (the bumps' width).
    int notchWidth = 35000;
    // The drill-hole radius of the program settings in 1/10000 mm: the
    // drill marks of darts.
    int drillRadius = 25000;
};

// The gap between two sizes or pieces written side by side, in millimetres.
constexpr int kDxfPieceGapMM = 10;

class CDxfWriter {
public:
    explicit CDxfWriter(const CDxfWriterOptions& options);
    ~CDxfWriter();

    // The text of the whole file.
    std::string Build(const CGStyle& style);

    // The closed list with a symmetric piece's other half added: the half
    // from one axis point to the other, mirrored in front of it.
    static void UnfoldSymmetric(CPointList& list, CPoint a, CPoint b);
    // Merges the notch shapes into the closed list as outward bumps of the
    // given width; shapes whose base is not on the list within tol are passed over.
    static void AddNotchBumps(CPointList& list, const std::vector<CGPShapePoints>& bumps, int width, double tol);

private:
    void ToFileUnits(CPoint p, float& x, float& y) const;
    void WritePolyline(CPointList points, bool closed);
    void WriteLine(CPoint a, CPoint b);
    // The entity and, on a symmetric piece, its mirrored copy.
    void WritePolylineMirrored(const CPointList& points, bool closed);
    void WriteLineMirrored(CPoint a, CPoint b);
    void WriteElementText(int layer, CPoint anchor, int height, double angle, const std::string& text);
    void WriteTextLines(int layer, CPoint anchor, const LOGFONT& font, const std::string& text);
    void WriteLabel(float x, float y, const std::string& text);

    void WriteStructureLines();
    void WritePatterns();
    void BakeRotation(CGPattern* piece);
    void WritePatternSize(int size, CGPattern* piece);
    void WritePieceLabels(CGPattern* piece, int size);
    void WriteOutline(CGPCurve* curve, int size, bool inner);
    void WriteStitchLines(CGPCurve* curve, int size);
    void WriteGrainLine(CGPattern* piece, CGPPrimitive* grain, int size);
    void WriteDrillHole(CPoint centre, int kind, int radius);
    void WriteNotch(CGPPrimitive* notch, int size);
    void WriteNotchShape(int kind, const CGPShapePoints& shape);
    void WriteInternalLine(CGPPrimitive* line, int size);
    void WriteDart(CGPPrimitive* dart, int size);
    void WritePleat(CGPPrimitive* pleat, int size);
    void WriteButtonHoleShape(const CGPButtonHoleShape& shape);
    void WriteGroupWare(CGPPrimitive* groupWare);
    void WriteQuilting(CGPPrimitive* quilt, int size);

    CDxfWriterOptions m_options;
    std::unique_ptr<CGStyle> m_pStyle;
    double m_dScale = 100;
    int m_nUnitsPerMM = 100;
    float m_fLabelHeight = 3.0f;
    float m_fLineSpacing = 4.0f;
    CPoint m_ptOrigin;
    bool m_bSymmetric = false;
    CPoint m_ptAxisA, m_ptAxisB;
    std::vector<CGPShapePoints> m_outlineBumps, m_seamBumps;
    CDxfTextWriter m_out;
};

std::map<std::string, std::string> DxfWriterOptionValues(const CDxfWriterOptions& options);
CDxfWriterOptions DxfWriterOptionsFrom(const std::map<std::string, std::string>& values);
