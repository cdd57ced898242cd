// The text of a DXF file as the writers build it in memory: group codes as
// fixed strings, integers with "%d" and reals with "%.4f" of single-precision
// values, one item per line ended by a line feed. Texts go out in the file's
// code page (GB18030), converted from the UTF-8 held in memory.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CDxfTextWriter {
public:
    // One line as it is (a group code such as "  0" or " 10", or a keyword).
    void Line(const std::string& text) {
        m_text += text;
        m_text += '\n';
    }
    void Int(int value);
    // "%.4f" of the value stored as a float.
    void Real(double value);
    // UTF-8 text in the file's code page, line breaks dropped so that a
    // value never spans two lines.
    void Text(const std::string& utf8);
    // A group code line and a value line.
    void Pair(const char* code, const std::string& value) {
        Line(code);
        Line(value);
    }
    void PairInt(const char* code, int value) {
        Line(code);
        Int(value);
    }
    void PairReal(const char* code, double value) {
        Line(code);
        Real(value);
    }

    // The lines every entity starts with: its name, layer and first point
    // (already in file units).
    void EntityHead(const char* entity, const std::string& layer, float x, float y) {
        Pair("  0", entity);
        Pair("  8", layer);
        PairReal(" 10", x);
        PairReal(" 20", y);
    }

    const std::string& Str() const { return m_text; }
    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
};

// "%.4f" of the value stored as a float.
std::string DxfReal(double value);
// A length in file units with at most two decimals, trailing zeros and a
// trailing point removed ("5", "2.5").
std::string DxfLengthText(double value);
// The UTF-8 text in the file's code page, carriage returns and line feeds removed.
std::string DxfFileText(const std::string& utf8);

class CGPPrimitive;
class CGDPoint;
class CGPattern;
// Turns every structure point of the piece about centre in every size and
// marks the piece's geometry stale (the writers' copies only).
void TurnPieceGeometry(CGPattern* piece, int cx, int cy, double sinA, double cosA);
// The two end points of a grain line; false when it has none.
bool GrainLineEndPoints(CGPPrimitive* grain, CGDPoint*& a, CGDPoint*& b);
// The polylines of a group-ware element's drawing items, items of fewer
// than two points left out (none for another element).
std::vector<CPointList> GroupWareLines(CGPPrimitive* groupWare);
