// Darts and pleats in the blocks: their legs, fold and slant lines as
// internal lines, their drill marks as holes and the notches they put on
// the outline, each point graded by its own positions in the sizes.
#include <cmath>

#include "exchange/aama_dxf/aama_writer.h"
#include "model/darts/dart_frame.h"
#include "model/pattern.h"
#include "model/pleats/pleat_frame.h"
#include "model/style.h"

namespace {

constexpr double kAamaFoldPi = 3.14159265359;

// The notch kind the fold marks are written with: a plain slit.
constexpr int kAamaFoldNotchKind = 4;

}  // namespace

void CAamaWriter::WriteGradedLine(int size, int layer, const std::vector<CPointList>& lines, bool closed) {
    const CPointList& line = lines[size];
    if (line.size() < 2) return;
    WritePolyline(layer, line, closed);
    if (!m_options.aamaStandard) WritePolyline(QualityLayer(layer), line, closed);
    for (std::size_t i = 0; i < line.size(); ++i) {
        WritePoint(2, line[i]);
        if (!LabelsDue(size) || m_options.outputMode == 2) continue;
        std::vector<CPoint> positions;
        for (const CPointList& l : lines) positions.push_back(l.size() == line.size() ? l[i] : line[i]);
        WriteRuleLabel(layer, line[i], RuleOfPositions(std::move(positions)));
    }
}

void CAamaWriter::WriteDart(int size, CGPPrimitive* element) {
    auto* dart = dynamic_cast<CGPDart*>(element);
    if (!dart) return;
    const int sizes = m_pStyle->GetSizeCount();
    // Every size's shape computed afresh: the copy has computed only what
    // was drawn.
    std::vector<CGPDart::CDartShape> shapes(sizes);
    for (int s = 0; s < sizes; ++s) {
        dart->Recalc(s);
        dart->GetSizeShape(s, shapes[s]);
    }
    if (!shapes[size].visible) return;
    for (std::size_t leg = 0; leg < shapes[size].legs.size(); ++leg) {
        std::vector<CPointList> lines(sizes);
        for (int s = 0; s < sizes; ++s)
            lines[s] = leg < shapes[s].legs.size() ? shapes[s].legs[leg] : shapes[size].legs[leg];
        WriteGradedLine(size, 8, lines, false);
    }
    const int setting = static_cast<int>(std::lround(m_options.drillRadius * m_nUnitsPerMM / 10000.0));
    for (std::size_t d = 0; d < shapes[size].drills.size(); ++d) {
        const CPoint at = shapes[size].drills[d].at;
        WriteHolePoint(at, 2.0 * setting);
        if (!LabelsDue(size) || m_options.outputMode == 2) continue;
        std::vector<CPoint> positions;
        for (int s = 0; s < sizes; ++s) positions.push_back(d < shapes[s].drills.size() ? shapes[s].drills[d].at : at);
        WriteRuleLabel(13, at, RuleOfPositions(std::move(positions)));
    }
    // A linked dart's notches are elements of the piece by now.
    if (m_options.notchInOutline || dart->GetType() == kLinkedDart) return;
    // The notches stand on the outline, which grades them.
    for (const auto& own : shapes[size].outlineNotches) {
        double angle = 0;
        if (own.second.size() >= 2)
            angle = std::atan2(-(double(own.second[1].y) - own.second[0].y), double(own.second[1].x) - own.second[0].x) *
                    180.0 / kAamaFoldPi;
        WriteNotchPoint(kAamaFoldNotchKind, own.first, 0, 0, angle < 0 ? angle + 360.0 : angle, true);
    }
}

void CAamaWriter::WritePleat(int size, CGPPrimitive* element) {
    auto* pleat = dynamic_cast<CGPPleat*>(element);
    if (!pleat) return;
    const int sizes = m_pStyle->GetSizeCount();
    std::vector<CGPPleat::CPleatShape> shapes(sizes);
    for (int s = 0; s < sizes; ++s) {
        pleat->Recalc(s);
        pleat->GetSizeShape(s, shapes[s]);
    }
    const CGPPleat::CPleatShape& own = shapes[size];
    for (std::size_t i = 0; i < own.lines.size(); ++i) {
        std::vector<CPointList> lines(sizes);
        for (int s = 0; s < sizes; ++s) lines[s] = i < shapes[s].lines.size() ? shapes[s].lines[i].first : own.lines[i].first;
        WriteGradedLine(size, 8, lines, false);
    }
    // A slant line a size does not have keeps the block size's position
    // there, instead of standing at the origin.
    for (std::size_t i = 0; i < own.slants.size(); ++i) {
        if (own.slants[i].p1 == own.slants[i].p2) continue;
        std::vector<CPointList> lines(sizes);
        for (int s = 0; s < sizes; ++s) {
            const bool has = i < shapes[s].slants.size() && shapes[s].slants[i].p1 != shapes[s].slants[i].p2;
            const CPointPair& pair = has ? shapes[s].slants[i] : own.slants[i];
            lines[s] = {pair.p1, pair.p2};
        }
        WriteGradedLine(size, 8, lines, false);
    }
    if (m_options.notchInOutline || pleat->IsLinkedKind()) return;
    for (const auto& pair : own.outlinePairs)
        for (CPoint at : {pair.first, pair.second}) WriteNotchPoint(kAamaFoldNotchKind, at, 0, 0, 0.0, false);
}
