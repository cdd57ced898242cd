// The plain value records that pass between reading an AutoCAD DXF file and
// building pieces or structure lines from it. Coordinates are internal units,
// already scaled, with the file's y axis turned over.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

using CPointGroup = std::vector<CPointList>;

struct CDxfTextRec {
    CPoint m_pt;
    std::string m_strText;   // UTF-8
    double m_dHeight = 0;    // internal units; 0 when the entity had none
    double m_dAngle = 0;     // degrees, counter-clockwise as in DXF
};

struct CDxfInsertRec {
    std::string m_strBlockName;
    CPoint m_ptInsert;
};

// One BLOCK up to its ENDBLK, or the ENTITIES section.
struct CDxfBlockRec {
    CPointGroup m_openLines;
    CPointGroup m_closedLines;   // without the repeated closing point
    CPointGroup m_splines;
    CPointGroup m_arcs;          // start, middle, end
    CPointGroup m_circles;       // three points; first and last end a diameter
    CPointGroup m_ellipses;      // a full ellipse has 28 points
    CPointList m_arcMidPoints;   // mid-points the reading put into bulged segments
    std::vector<CDxfTextRec> m_texts;
    CPointList m_points;         // POINT entities on layer "3"
    std::string m_strPieceName;
    std::string m_strSizeName;
    std::string m_strBlockName;
    std::vector<CDxfInsertRec> m_blockInserts;

    void Clear() { *this = CDxfBlockRec(); }
};

// One piece of a file laid out on numbered layers.
struct CDxfPieceRec {
    CPointGroup m_outlineParts;   // layer 1 POLYLINEs; after reading, the first is the outline
    CPointGroup m_sewLines;       // layer 14
    CPointGroup m_innerLines;     // layers 8 and 11
    CPointGroup m_innerCircles;   // CIRCLE on layer 8
    CPointList m_grainPoints;     // ends of layer 7 LINEs
    CPointList m_notchPoints;     // POINT on layer 4
    CPointList m_curvePoints;     // POINT on layer 3, flagged POLYLINE vertices
    CPointList m_markPoints;      // positions of texts holding "#"
    std::vector<CDxfTextRec> m_texts;
    std::string m_strPieceName;
    std::string m_strSizeName;
    std::string m_strBlockName;

    void Clear() { *this = CDxfPieceRec(); }
};

// Constants of the AutoCAD import, in one place.
namespace autocad_import {
// Line ends closer than this (internal units) join.
constexpr int kJoinTolerance = 5;
// Nested INSERTs are followed at most this deep.
constexpr int kMaxInsertDepth = 16;
// Entities of one kind a file may hold before the import refuses it.
constexpr std::size_t kMaxEntityPoints = 20000000;
}  // namespace autocad_import
