// The BLOCK of one piece in one size: header and piece texts, cut line and
// sew line, the other elements by kind and the mirror line.
#include <algorithm>
#include <cmath>
#include <map>

#include "exchange/aama_dxf/aama_writer.h"
#include "geometry/point_lists.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/records/quilt.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

constexpr double kAamaWriterPi = 3.14159265359;

// Arc points go out as curve points: the spline through them follows the arc.
bool AamaIsCurveKind(int kind) { return kind == 2 || kind == 4 || kind == 8; }

// The lines of a text: a line ends at its carriage return or line feed; the
// part after the last line break counts when not empty.
std::vector<std::string> AamaTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty() || lines.empty()) lines.push_back(current);
    return lines;
}

std::string AamaCut(const std::string& s, std::size_t bytes) { return s.size() > bytes ? s.substr(0, bytes) : s; }

}  // namespace

void CAamaWriter::WritePieceBlock(int size, CGPattern* piece) {
    WriteBlockHeader(size, piece);
    CGPPrimitive* outline = nullptr;
    if (piece->FindSizeElementByType(size, kOutline, outline))
        if (auto* curve = dynamic_cast<CGPCurve*>(outline)) WriteOutline(size, curve);
    for (CGPPrimitive* e : piece->GetSizeElements(size)) {
        switch (e->GetType()) {
        case kInnerOutline:
        case kInnerOutlineEx:
            if (auto* curve = dynamic_cast<CGPCurve*>(e)) {
                if (const auto cut = m_cutOutlines.find(curve); cut != m_cutOutlines.end())
                    WriteDesignCurve(size, 8, cut->second);
                WriteCurve(size, 8, curve, 8);
            }
            break;
        case kGrainLine: WriteGrainLine(size, e); break;
        case kDrill: WriteDrill(size, e); break;
        case kText:
            if (m_options.pieceTexts) WriteTextElement(size, e);
            break;
        case kAssistantLine:
            if (auto* line = dynamic_cast<CGPAssistantLine*>(e))
                if (auto* curve = dynamic_cast<CGDCurve*>(line->GetDesignCurve())) WriteInternalLine(size, curve, true);
            break;
        case kButtonHole: WriteButtonHole(size, e); break;
        case kDart:
        case kLinkedDart: WriteDart(size, e); break;
        case kPleat:
        case kLinkedPleat: WritePleat(size, e); break;
        case kGroupWare: WriteGroupWare(size, e); break;
        case kQuilt:
            // Quilting has no rules: only the blocks of every size carry it.
            if (m_options.outputMode == 2) WriteQuilting(size, e);
            break;
        default: break;
        }
    }
    CGDPoint* a = nullptr;
    CGDPoint* b = nullptr;
    piece->GetSymmetryAxis(a, b);
    if (a && b && a != b) WriteLine(6, a->GetPosition(size), b->GetPosition(size));
    m_out.Pair("  0", "ENDBLK");
}

void CAamaWriter::WriteBlockHeader(int size, CGPattern* piece) {
    const std::string name = RemoveLineBreaks(piece->GetName());
    const std::string sizeName = m_pStyle->GetSize(size)->GetName();
    const std::string block = OutText(name + "_" + sizeName + std::to_string(m_nPieceCount));
    m_blockNames.push_back(block);
    m_blockOffsets.push_back(piece->GetPlacementOffset());
    m_out.Pair("  0", "BLOCK");
    m_out.Pair("  8", "0");
    m_out.Pair("  2", block);
    m_out.Pair(" 70", "64");
    m_out.Pair(" 10", "0.0000");
    m_out.Pair(" 20", "0.0000");

    const CRect r = piece->GetSizeBoundRect(size);
    float x, y;
    ToFileUnits(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), x, y);
    bool first = true;
    auto text = [&](const std::string& s) {
        if (!first) y += m_fLineStep;
        first = false;
        WriteText(1, x, y, s);
    };
    text(m_options.asciiText ? "Piece Name: Piece" + std::to_string(m_nPieceCount) : "Piece Name:" + name);
    text(size == m_nBaseSize ? "SAMPLE SIZE:" + sizeName : "SIZE: " + sizeName);
    if (size != m_nBaseSize) return;
    if (m_options.pieceTexts) {
        const std::string description = piece->GetDescription();
        for (const std::string& l : AamaTextLines(description)) text(AamaCut("ANNOTATION:" + l, kAamaMaxTextBytes));
    }
    const std::vector<CPatternMaterial>& materials = piece->GetMaterials();
    if (materials.empty()) {
        text("CATEGORY:  A");
        text("QUANTITY:  1");
    }
    for (const CPatternMaterial& m : materials) {
        text("CATEGORY: " + m.name);
        const int count = size < static_cast<int>(m.pieceCounts.size()) ? m.pieceCounts[size] : 0;
        text("QUANTITY: " + std::to_string(count));
    }
}

void CAamaWriter::WriteCurve(int size, int layer, CGPCurve* curve, int labelLayer) {
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    CPointList vertices;
    for (CGPCtrlPoint* c : ctrl) vertices.push_back(c->GetPos(size));
    WritePolyline(layer, vertices, true);
    if (!m_options.aamaStandard) {
        CPointList full;
        curve->GetPoints(size, full);
        WritePolyline(QualityLayer(layer), full, true);
    }
    for (CGPCtrlPoint* c : ctrl) {
        const CPoint p = c->GetPos(size);
        WritePoint(AamaIsCurveKind(c->m_nKind) ? 3 : 2, p);
        if (LabelsDue(size) && c->m_bGraded) WriteRuleLabel(labelLayer, p, RuleOfPoint(c->m_pPoint));
    }
    if (!m_options.notchInOutline) WriteNotches(size, curve);
}

void CAamaWriter::WriteOutline(int size, CGPCurve* outline) {
    CPointList line, seam;
    outline->GetPoints(size, line);
    const bool hasSeam = outline->HasSeamAllowance() && outline->GetSeamLinePoints(size, seam) && seam.size() >= 3;
    // The line that encloses more is what the knife cuts.
    const bool seamIsCut = hasSeam && std::fabs(SignedArea(seam)) > std::fabs(SignedArea(line));
    const auto cut = m_cutOutlines.find(outline);
    CGDCurve* cutCurve = hasSeam && cut != m_cutOutlines.end() ? cut->second : nullptr;
    if (seamIsCut) {
        if (cutCurve) WriteDesignCurve(size, 1, cutCurve);
        else WriteSeamLine(size, outline, 1);
        if (cutCurve && !m_options.notchInOutline) WriteLineNotches(size, outline, cutCurve);
        WriteCurve(size, SewLayer(), outline, SewLayer());
    } else {
        WriteCurve(size, 1, outline, 1);
        if (cutCurve) WriteDesignCurve(size, SewLayer(), cutCurve);
        else if (hasSeam) WriteSeamLine(size, outline, SewLayer());
        if (cutCurve && !m_options.notchInOutline) WriteLineNotches(size, outline, cutCurve);
    }
    if (m_options.outputMode == 2) WriteStitchLines(size, outline);
}

// The seam-allowance line of the outline. Its vertices carry rules of their
// own when the line has the same number of points in every size, so that the
// reader can grade it point by point; otherwise it goes without labels.
void CAamaWriter::WriteSeamLine(int size, CGPCurve* outline, int layer) {
    const int sizes = m_pStyle->GetSizeCount();
    std::vector<CPointList> perSize(sizes);
    bool matching = true;
    for (int s = 0; s < sizes; ++s) {
        outline->GetSeamLinePoints(s, perSize[s]);
        if (perSize[s].size() > 1 && perSize[s].front() == perSize[s].back()) perSize[s].pop_back();
        if (perSize[s].size() != perSize[size].size()) matching = false;
    }
    const CPointList& seam = perSize[size];
    // Sizes whose cutting lines have other point counts are graded at the
    // cutting line's corners, matched size by size to this size's corners.
    std::map<std::pair<int, int>, std::vector<CPoint>> corners;
    if (!matching && LabelsDue(size) && m_options.outputMode != 2) {
        std::vector<COutlinePointRecs> recs(sizes);
        CollectSizeOutline(size, outline, recs[size]);
        bool complete = !recs[size].empty();
        for (int s = 0; s < sizes && complete; ++s) {
            if (s == size) continue;
            CollectSizeOutline(s, outline, recs[s]);
            MatchSizeOutline(s, recs[size], recs[s], perSize[s]);
            complete = recs[s].size() == recs[size].size();
        }
        for (std::size_t k = 0; complete && k < recs[size].size(); ++k) {
            std::vector<CPoint> positions;
            for (int s = 0; s < sizes; ++s) positions.push_back(recs[s][k].pt);
            corners.emplace(std::make_pair(recs[size][k].pt.x, recs[size][k].pt.y), std::move(positions));
        }
    }
    WritePolyline(layer, seam, true);
    if (!m_options.aamaStandard) WritePolyline(QualityLayer(layer), seam, true);
    for (std::size_t i = 0; i < seam.size(); ++i) {
        WritePoint(2, seam[i]);
        if (!LabelsDue(size)) continue;
        if (m_options.outputMode == 2) continue;
        std::vector<CPoint> positions;
        if (matching) {
            for (int s = 0; s < sizes; ++s) positions.push_back(perSize[s][i]);
        } else {
            const auto it = corners.find({seam[i].x, seam[i].y});
            if (it == corners.end()) continue;
            positions = it->second;
        }
        WriteRuleLabel(layer, seam[i], RuleOfPositions(std::move(positions)));
    }
}

void CAamaWriter::WriteInternalLine(int size, CGDCurve* curve, bool asInternal) {
    curve->SetModified(size);
    CtrlPointList ctrl;
    curve->GetCtrlPoints(ctrl);
    if (ctrl.empty()) return;
    const int layer = asInternal || m_options.seamAsInternal || m_options.aamaStandard ? 8 : 14;
    const bool closed = curve->IsClosed() != 0;
    int mode = 0, variant = 0, amplitude = 0, pitch = 0;
    curve->GetOffsetParams(mode, variant, amplitude, pitch);
    CPointList full;
    curve->CalcPoints(size, full);
    if (mode == 1 || full.size() < 2) {
        WriteDesignCurve(size, layer, curve);
        return;
    }
    WritePolyline(layer, full, closed);
    if (!m_options.aamaStandard) WritePolyline(QualityLayer(layer), full, closed);
    // Each control point stands at the polyline point nearest to it.
    CPointList match;
    match.push_back(full.front());
    for (std::size_t i = 1; i + 1 < ctrl.size(); ++i)
        match.push_back(ctrl[i]->designPoint ? ProjectOnPolyline(full, ctrl[i]->designPoint->GetPosition(size))
                                             : full.front());
    match.push_back(full.back());
    std::vector<bool> labelled(match.size(), false);
    for (CPoint p : full) {
        const bool end = p == full.front() || p == full.back();
        WritePoint(end ? 2 : (mode == 2 ? 3 : 2), p);
        if (!LabelsDue(size)) continue;
        for (std::size_t k = 0; k < match.size() && k < ctrl.size(); ++k) {
            if (match[k] != p) continue;
            if (!labelled[k] && ctrl[k]->designPoint) {
                labelled[k] = true;
                WriteRuleLabel(layer, p, RuleOfPoint(ctrl[k]->designPoint));
            }
            break;
        }
    }
}

void CAamaWriter::WriteDesignCurve(int size, int layer, CGDCurve* curve) {
    curve->SetModified(size);
    CtrlPointList ctrl;
    curve->GetCtrlPoints(ctrl);
    const bool closed = curve->IsClosed() != 0;
    CPointList full, vertices;
    curve->CalcPoints(size, full);
    for (CGDCtrlPoint* c : ctrl) vertices.push_back(c->designPoint ? c->designPoint->GetPosition(size) : CPoint());
    WritePolyline(layer, vertices, closed);
    if (!m_options.aamaStandard) WritePolyline(QualityLayer(layer), full, closed);
    for (CGDCtrlPoint* c : ctrl) {
        if (!c->designPoint) continue;
        const CPoint p = c->designPoint->GetPosition(size);
        WritePoint(AamaIsCurveKind(c->kind) ? 3 : 2, p);
        if (LabelsDue(size) && c->isGradePoint) WriteRuleLabel(layer, p, RuleOfPoint(c->designPoint));
    }
}

void CAamaWriter::WriteGrainLine(int size, CGPPrimitive* grain) {
    CGDPoint* p1 = nullptr;
    CGDPoint* p2 = nullptr;
    if (!GrainLineEndPoints(grain, p1, p2)) return;
    CGDPoint* ends[2] = {p1, p2};
    if (p2->GetPosition(size).x < p1->GetPosition(size).x) std::swap(ends[0], ends[1]);
    const CPoint a = ends[0]->GetPosition(size), b = ends[1]->GetPosition(size);
    WriteLine(7, a, b);
    if (a.y == b.y) WriteLine(5, a, b);
    for (CGDPoint* end : ends) {
        const CPoint p = end->GetPosition(size);
        WritePoint(2, p);
        if (LabelsDue(size)) WriteRuleLabel(7, p, RuleOfPoint(end));
    }
    if (a.y != b.y) {
        const double d = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        const CPoint m((a.x + b.x) / 2, (a.y + b.y) / 2);
        const int half = static_cast<int>(std::lround(d / 2));
        const CPoint l(m.x - half, m.y), r(m.x + half, m.y);
        WriteLine(5, l, r);
        WritePoint(2, l);
        WritePoint(2, r);
    }
}

void CAamaWriter::WriteDrill(int size, CGPPrimitive* drill) {
    auto* hole = dynamic_cast<CGPDrill*>(drill);
    if (!hole) return;
    const CLineStyleRec params = hole->GetHoleParams();
    const int setting = static_cast<int>(std::lround(m_options.drillRadius * m_nUnitsPerMM / 10000.0));
    const double diameter = 2.0 * (params.m_nRadius > 0 ? params.m_nRadius : setting);
    if (auto* anchor = dynamic_cast<CGDPoint*>(drill->GetAnchor())) {
        WriteHolePoint(anchor->GetPosition(size), diameter);
        if (LabelsDue(size)) WriteRuleLabel(13, anchor->GetPosition(size), RuleOfPoint(anchor));
        return;
    }
    // A row of holes along a line: one point per hole, each graded by its
    // own positions when every size has the same number of holes.
    const int sizes = m_pStyle->GetSizeCount();
    const int count = hole->GetHoleCount(size);
    bool matching = true;
    for (int s = 0; s < sizes; ++s) matching = matching && hole->GetHoleCount(s) == count;
    for (int i = 0; i < count; ++i) {
        CPoint centre;
        CLineStyleRec rec;
        if (!hole->GetHole(size, i, centre, rec)) continue;
        WriteHolePoint(centre, rec.m_nRadius > 0 ? 2.0 * rec.m_nRadius : diameter);
        if (!LabelsDue(size) || !matching || m_options.outputMode == 2) continue;
        std::vector<CPoint> positions(sizes, centre);
        for (int s = 0; s < sizes; ++s) hole->GetHole(s, i, positions[s], rec);
        WriteRuleLabel(13, centre, RuleOfPositions(std::move(positions)));
    }
}

void CAamaWriter::WriteButtonHole(int size, CGPPrimitive* element) {
    auto* anchor = dynamic_cast<CGDPoint*>(element->GetAnchor());
    if (!anchor) return;
    const double diameter = 2.0 * std::lround(m_options.drillRadius * m_nUnitsPerMM / 10000.0);
    WriteHolePoint(anchor->GetPosition(size), diameter);
    if (LabelsDue(size)) WriteRuleLabel(13, anchor->GetPosition(size), RuleOfPoint(anchor));
}

void CAamaWriter::WriteTextElement(int size, CGPPrimitive* element) {
    auto* text = dynamic_cast<CGPText*>(element);
    if (!text || !text->GetAnchorPoint()) return;
    const int layer = m_options.aamaStandard ? 1 : 15;
    const std::vector<std::string>& texts = text->GetTexts();
    if (texts.empty()) return;
    const std::string& t = size < static_cast<int>(texts.size()) ? texts[size] : texts.front();
    const LOGFONT& font = text->GetFont();
    CPoint p = text->GetAnchorPoint()->GetPosition(size);
    const int step = static_cast<int>(std::lround(m_fLineStep * m_dScale));
    for (const std::string& line : AamaTextLines(t)) {
        if (!line.empty()) WriteElementText(layer, p, font.lfHeight, font.lfEscapement / 10.0, line);
        p.y += step;
    }
}

void CAamaWriter::WriteNotches(int size, CGPCurve* curve) {
    CGPattern* piece = curve->GetPattern();
    CPointList polyline;
    curve->GetPoints(size, polyline);
    for (CGPPrimitive* e : piece->GetSizeElements(size)) {
        if (e->GetType() != kNotch && e->GetType() != kLinkedNotch) continue;
        auto* notch = dynamic_cast<CGPNotchBase*>(e);
        if (!notch || notch->GetPlacement().curve != curve) continue;
        const CGPNotchBase::ShapeParams shape = notch->GetShapeParams();
        CShapePointsList records;
        if (!notch->GetOutline2(size, records)) continue;
        for (const CGPShapePoints& r : records) {
            CPoint at = ProjectOnPolyline(polyline, r.m_ptBase);
            if (std::hypot(double(at.x) - r.m_ptBase.x, double(at.y) - r.m_ptBase.y) > m_dTolerance) at = r.m_ptBase;
            WriteNotchRecord(shape, at, r);
        }
    }
}

void CAamaWriter::WriteLineNotches(int size, CGPCurve* outline, CGDCurve* line) {
    CPointList polyline;
    line->CalcPoints(size, polyline);
    if (polyline.size() > 1 && polyline.front() != polyline.back()) polyline.push_back(polyline.front());
    for (CGPPrimitive* e : outline->GetPattern()->GetSizeElements(size)) {
        if (e->GetType() != kNotch) continue;
        auto* notch = dynamic_cast<CGPNotchBase*>(e);
        if (!notch || notch->GetPlacement().curve != outline) continue;
        const CGPNotchBase::ShapeParams shape = notch->GetShapeParams();
        CShapePointsList records;
        if (!notch->GetOutline(size, records)) continue;
        for (const CGPShapePoints& r : records) WriteNotchRecord(shape, ProjectOnPolyline(polyline, r.m_ptBase), r);
    }
}

void CAamaWriter::WriteNotchRecord(const CGPNotchBase::ShapeParams& shape, CPoint at, const CGPShapePoints& r) {
    const double angle =
        std::atan2(-(double(r.m_ptTip.y) - r.m_ptBase.y), double(r.m_ptTip.x) - r.m_ptBase.x) * 180.0 / kAamaWriterPi;
    WriteNotchPoint(shape.kind, at, shape.depth, shape.width, angle < 0 ? angle + 360.0 : angle,
                    r.m_ptTip != r.m_ptBase);
}

void CAamaWriter::WriteStitchLines(int size, CGPCurve* outline) {
    CCurveLineList lines;
    if (!outline->GetLineRecs(size, lines)) return;
    for (const CCurveLineRec& rec : lines) WriteLooseLine(rec.points, false);
}

void CAamaWriter::WriteLooseLine(const CPointList& points, bool endLabels) {
    if (points.size() < 2) return;
    const bool closed = points.front() == points.back();
    WritePolyline(8, points, closed);
    if (!m_options.aamaStandard) WritePolyline(85, points, closed);
    for (CPoint p : points) {
        WritePoint(2, p);
        if (endLabels && (p == points.front() || p == points.back())) WriteRuleLabel(8, p, 0);
    }
}

void CAamaWriter::WriteGroupWare(int size, CGPPrimitive* element) {
    // The items do not grade: their ends carry the rule that moves nothing.
    for (const CPointList& points : GroupWareLines(element)) WriteLooseLine(points, size == m_nBaseSize);
}

void CAamaWriter::WriteQuilting(int size, CGPPrimitive* element) {
    auto* quilt = dynamic_cast<CGPQuilt*>(element);
    if (!quilt) return;
    CQuiltLineList lines;
    quilt->GetLines(size, lines);
    for (const CQuiltLine& line : lines) WriteLooseLine(line.points, false);
}
