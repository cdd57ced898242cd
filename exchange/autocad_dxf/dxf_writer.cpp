#include "exchange/autocad_dxf/dxf_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "exchange/dxf_common/import_text.h"
#include "geometry/arcs.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/dart_frame.h"
#include "model/pleats/pleat_frame.h"
#include "model/marks/assistant_line.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/records/library_part.h"
#include "model/records/quilt.h"
#include "model/structure/design_curve.h"
#include "model/structure/design_text.h"
#include "model/style.h"

namespace {

constexpr double kDxfWriterPi = 3.14159265359;

int DxfRound(double v) { return static_cast<int>(std::lround(v)); }

double DxfLength(CPoint a, CPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// The lines of a trimmed text: each ends at its first carriage return, or
// its first line feed when it has none; the rest starts after the line feed.
std::vector<std::string> DxfTextLines(const std::string& raw) {
    std::string text = TrimBlanks(raw);
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    while (true) {
        const std::size_t lf = text.find('\n');
        if (lf == std::string::npos) {
            if (!text.empty()) lines.push_back(text);
            break;
        }
        const std::size_t cr = text.find('\r');
        lines.push_back(text.substr(0, cr != std::string::npos && cr < lf ? cr : lf));
        text = text.substr(lf + 1);
    }
    return lines;
}

// Points of a circle (the first repeated at the end).
CPointList DxfCirclePoints(CPoint c, int r) {
    const int step = r < 10 ? 18 : r < 20 ? 10 : 5;
    CPointList out;
    for (int deg = 0; deg <= 360; deg += step) {
        const double a = deg / 180.0 * kDxfWriterPi;
        out.emplace_back(DxfRound(c.x + r * std::cos(a)), DxfRound(c.y + r * std::sin(a)));
    }
    return out;
}

CPoint DxfTurn(CPoint v, double angle) {
    return CPoint(DxfRound(v.x * std::cos(angle) - v.y * std::sin(angle)),
                  DxfRound(v.x * std::sin(angle) + v.y * std::cos(angle)));
}

CPoint DxfAdd(CPoint a, CPoint b) { return CPoint(a.x + b.x, a.y + b.y); }
CPoint DxfSub(CPoint a, CPoint b) { return CPoint(a.x - b.x, a.y - b.y); }

// Walks w along the closed list from index n (forward or backward),
// collecting the vertices passed; the point reached.
CPoint DxfWalk(const CPointList& p, int n, double w, bool forward, std::vector<int>& passed) {
    const int count = static_cast<int>(p.size());
    int i = n;
    for (int guard = 0; guard < count; ++guard) {
        const int j = forward ? (i + 1) % count : (i + count - 1) % count;
        const double seg = DxfLength(p[i], p[j]);
        if (seg >= w || j == n) {
            if (seg <= 0) return p[j];
            const double t = std::min(1.0, w / seg);
            return CPoint(DxfRound(p[i].x + (p[j].x - p[i].x) * t), DxfRound(p[i].y + (p[j].y - p[i].y) * t));
        }
        w -= seg;
        passed.push_back(j);
        i = j;
    }
    return p[n];
}

}  // namespace

CDxfWriter::CDxfWriter(const CDxfWriterOptions& options) : m_options(options) {}

CDxfWriter::~CDxfWriter() = default;

void CDxfWriter::ToFileUnits(CPoint p, float& x, float& y) const {
    x = static_cast<float>((double(p.x) + m_ptOrigin.x) / m_dScale);
    y = static_cast<float>(-((double(p.y) + m_ptOrigin.y) / m_dScale));
}

void CDxfWriter::WritePolyline(CPointList points, bool closed) {
    if (closed && !points.empty() && points.back() != points.front()) points.push_back(points.front());
    m_out.Pair("  0", "POLYLINE");
    m_out.Pair("  8", "8");
    m_out.Pair(" 66", "1");
    m_out.Pair(" 70", closed ? "1" : "0");
    for (CPoint p : points) {
        float x, y;
        ToFileUnits(p, x, y);
        m_out.EntityHead("VERTEX", "8", x, y);
    }
    m_out.Pair("  0", "SEQEND");
}

void CDxfWriter::WriteLine(CPoint a, CPoint b) {
    float x1, y1, x2, y2;
    ToFileUnits(a, x1, y1);
    ToFileUnits(b, x2, y2);
    m_out.EntityHead("LINE", "8", x1, y1);
    m_out.PairReal(" 11", x2);
    m_out.PairReal(" 21", y2);
}

void CDxfWriter::WritePolylineMirrored(const CPointList& points, bool closed) {
    WritePolyline(points, closed);
    if (!m_bSymmetric) return;
    CPointList mirrored;
    MirrorPointListAboutLine(points, m_ptAxisA, m_ptAxisB, mirrored);
    WritePolyline(mirrored, closed);
}

void CDxfWriter::WriteLineMirrored(CPoint a, CPoint b) {
    WriteLine(a, b);
    if (m_bSymmetric)
        WriteLine(MirrorPointAboutLine(a.x, a.y, m_ptAxisA, m_ptAxisB), MirrorPointAboutLine(b.x, b.y, m_ptAxisA, m_ptAxisB));
}

void CDxfWriter::WriteElementText(int layer, CPoint anchor, int height, double angle, const std::string& text) {
    float x, y;
    ToFileUnits(anchor, x, y);
    m_out.EntityHead("TEXT", std::to_string(layer), x, y);
    m_out.Pair(" 40", DxfLengthText(std::abs(height) / double(m_nUnitsPerMM)));
    m_out.PairReal(" 50", angle);
    m_out.Pair("  1", DxfFileText(text));
    m_out.Pair("  7", "STANDARD");
}

void CDxfWriter::WriteTextLines(int layer, CPoint anchor, const LOGFONT& font, const std::string& text) {
    const int step = DxfRound(m_nUnitsPerMM * m_fLineSpacing);
    for (const std::string& line : DxfTextLines(text)) {
        WriteElementText(layer, anchor, font.lfHeight, font.lfEscapement / 10.0, line);
        anchor.y += step;
    }
}

void CDxfWriter::WriteLabel(float x, float y, const std::string& text) {
    m_out.EntityHead("TEXT", "1", x, y);
    m_out.PairReal(" 40", m_fLabelHeight);
    m_out.Pair(" 50", "0.0000");
    m_out.Pair("  1", DxfFileText(text));
    m_out.Pair("  7", "STANDARD");
}

std::string CDxfWriter::Build(const CGStyle& style) {
    m_pStyle = std::make_unique<CGStyle>();
    m_pStyle->CopyFrom(const_cast<CGStyle&>(style));
    m_nUnitsPerMM = std::max(1, m_pStyle->GetUnitsPerMM());
    m_dScale = m_nUnitsPerMM * (m_options.inches ? 25.4 : 1.0);
    m_fLabelHeight = m_options.inches ? 0.14f : 3.0f;
    m_fLineSpacing = m_options.inches ? 0.16f : 4.0f;
    m_ptOrigin = CPoint(0, 0);
    m_out.Pair("  0", "SECTION");
    m_out.Pair("  2", "ENTITIES");
    if (m_options.mode == 1) WriteStructureLines();
    else WritePatterns();
    m_out.Pair("  0", "ENDSEC");
    m_out.Pair("  0", "EOF");
    return m_out.Take();
}

void CDxfWriter::WriteStructureLines() {
    const int base = m_pStyle->GetBaseSize();
    for (int i = 0; i < m_pStyle->GetDesignElementCount(); ++i) {
        CGDPPrimitive* e = m_pStyle->GetDesignElementAt(i);
        if (!e || !e->IsVisible()) continue;
        if (auto* curve = dynamic_cast<CGDCurve*>(e)) {
            CPointList points;
            curve->CalcPoints(base, points);
            WritePolyline(points, curve->IsClosed() != 0);
        } else if (auto* text = dynamic_cast<CGDText*>(e)) {
            CPoint anchor;
            std::string s;
            LOGFONT font;
            text->GetText(anchor, s, font);
            WriteTextLines(1, anchor, font, s);
        }
    }
}

void CDxfWriter::BakeRotation(CGPattern* piece) {
    int inWorkArea = 0;
    CPoint offset, centre;
    double scale = 1, sinA = 0, cosA = 1;
    piece->GetPlacementTransform(inWorkArea, offset, centre, scale, sinA, cosA);
    if (std::fabs(sinA) <= 0.01) return;
    TurnPieceGeometry(piece, centre.x, centre.y, sinA, cosA);
    piece->SetPlacement(inWorkArea, offset, centre, 0);
}

void CDxfWriter::WritePatterns() {
    CPoint cursor(0, 0);
    const int sizes = m_pStyle->GetSizeCount();
    const int gap = kDxfPieceGapMM * m_nUnitsPerMM;
    for (int p = 0; p < m_pStyle->GetPatternCount(); ++p) {
        CGPattern* piece = m_pStyle->GetPatternAt(p);
        const bool listed = m_options.allPieces ||
                            std::find(m_options.pieces.begin(), m_options.pieces.end(), p) != m_options.pieces.end();
        if (!listed || piece->IsLinkedTwin()) continue;
        BakeRotation(piece);
        CGDPoint* a = nullptr;
        CGDPoint* b = nullptr;
        piece->GetSymmetryAxis(a, b);
        m_bSymmetric = a && b;
        auto axisFor = [&](int s) {
            if (!m_bSymmetric) return;
            m_ptAxisA = a->GetPosition(s);
            m_ptAxisB = b->GetPosition(s);
        };
        if (m_options.sizeLayout == 0) {
            for (int s = 0; s < sizes; ++s) {
                const CRect r = piece->GetSizeBoundRect(s);
                m_ptOrigin = CPoint(cursor.x - r.left, cursor.y - r.top);
                axisFor(s);
                WritePatternSize(s, piece);
                cursor.x += r.Width() + gap;
            }
        } else if (m_options.sizeLayout == 1) {
            CRect r = piece->GetSizeBoundRect(0);
            for (int s = 1; s < sizes; ++s) {
                const CRect q = piece->GetSizeBoundRect(s);
                r = CRect(std::min(r.left, q.left), std::min(r.top, q.top), std::max(r.right, q.right),
                          std::max(r.bottom, q.bottom));
            }
            m_ptOrigin = CPoint(cursor.x - r.left, cursor.y - r.top);
            for (int s = 0; s < sizes; ++s) {
                axisFor(s);
                WritePatternSize(s, piece);
            }
            cursor.x += r.Width() + gap;
        }
    }
    m_bSymmetric = false;
}

void CDxfWriter::WritePatternSize(int size, CGPattern* piece) {
    m_outlineBumps.clear();
    m_seamBumps.clear();
    WritePieceLabels(piece, size);
    for (CGPPrimitive* e : piece->GetSizeElements(size)) {
        switch (e->GetType()) {
        case kGrainLine: WriteGrainLine(piece, e, size); break;
        case kDrill:
            if (auto* drill = dynamic_cast<CGPDrill*>(e))
                for (int i = 0; i < drill->GetHoleCount(size); ++i) {
                    CPoint centre;
                    CLineStyleRec hole;
                    if (drill->GetHole(size, i, centre, hole)) WriteDrillHole(centre, hole.m_nOperation, hole.m_nRadius);
                }
            break;
        case kText:
            if (auto* text = dynamic_cast<CGPText*>(e); text && text->GetAnchorPoint() && !text->GetTexts().empty()) {
                const std::vector<std::string>& texts = text->GetTexts();
                WriteTextLines(8, text->GetAnchorPoint()->GetPosition(size), text->GetFont(),
                               size < static_cast<int>(texts.size()) ? texts[size] : texts.front());
            }
            break;
        case kNotch: WriteNotch(e, size); break;
        case kAssistantLine: WriteInternalLine(e, size); break;
        case kDart:
        case kLinkedDart: WriteDart(e, size); break;
        case kPleat:
        case kLinkedPleat: WritePleat(e, size); break;
        case kButtonHole:
            if (auto* holes = dynamic_cast<CGPButtonHole*>(e))
                for (int i = 0; i < holes->GetHoleCount(size); ++i) {
                    CGPButtonHoleShape shape;
                    if (holes->GetHole(size, i, shape)) WriteButtonHoleShape(shape);
                }
            break;
        case kGroupWare: WriteGroupWare(e); break;
        case kQuilt: WriteQuilting(e, size); break;
        default: break;
        }
    }
    for (int type : {kOutline, kInnerOutline})
        for (CGPPrimitive* e : piece->GetSizeElements(size))
            if (e->GetType() == type)
                if (auto* curve = dynamic_cast<CGPCurve*>(e)) WriteOutline(curve, size, type == kInnerOutline);
}

void CDxfWriter::WritePieceLabels(CGPattern* piece, int size) {
    const CRect r = piece->GetSizeBoundRect(size);
    float x, y;
    ToFileUnits(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), x, y);
    std::string name;
    for (char c : piece->GetName())
        if (c != '\r' && c != '\n') name += c;
    WriteLabel(x, y, "PIECE NAME:" + name);
    y += m_fLineSpacing;
    WriteLabel(x, y, "SIZE: " + m_pStyle->GetSize(size)->GetName());
    const std::string description = piece->GetDescription();
    std::vector<std::string> lines =
        description.find('\n') == std::string::npos ? std::vector<std::string>{description} : DxfTextLines(description);
    for (const std::string& line : lines) {
        y += m_fLineSpacing;
        std::string text = "ANNOTATION:" + line;
        // 240 bytes of the file's text, not cutting a character in two.
        if (DxfFileText(text).size() > 240) {
            while (!text.empty() && DxfFileText(text).size() > 240) text.pop_back();
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
            if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
        }
        WriteLabel(x, y, text);
    }
    const std::vector<CPatternMaterial>& materials = piece->GetMaterials();
    if (materials.empty()) {
        WriteLabel(x, y += m_fLineSpacing, "CATEGORY:  A");
        WriteLabel(x, y += m_fLineSpacing, "QUANTITY:  1");
    }
    for (const CPatternMaterial& m : materials) {
        WriteLabel(x, y += m_fLineSpacing, "CATEGORY: " + m.name);
        const int count = size < static_cast<int>(m.pieceCounts.size()) ? m.pieceCounts[size] : 0;
        WriteLabel(x, y += m_fLineSpacing, "QUANTITY: " + std::to_string(count));
    }
}

void CDxfWriter::WriteOutline(CGPCurve* curve, int size, bool inner) {
    CPointList a, b;
    curve->GetPoints(size, a);
    if (auto* partner = dynamic_cast<CGPCurve*>(curve->GetPartner())) partner->GetPoints(size, b);
    else if (curve->HasSeamAllowance()) curve->GetSeamLinePoints(size, b);
    for (CPointList* l : {&a, &b})
        if (l->size() > 1 && l->front() == l->back()) l->pop_back();
    if (m_options.notchBumps) {
        const int width = DxfRound(m_options.notchWidth * double(m_nUnitsPerMM) / 10000.0);
        AddNotchBumps(a, m_outlineBumps, width, m_nUnitsPerMM * 0.1);
        AddNotchBumps(b, m_seamBumps, width, m_nUnitsPerMM * 0.1);
    }
    if (!inner && m_bSymmetric) {
        UnfoldSymmetric(a, m_ptAxisA, m_ptAxisB);
        UnfoldSymmetric(b, m_ptAxisA, m_ptAxisB);
    }
    if (inner) {
        for (const CPointList* l : {&a, &b})
            if (!l->empty()) WritePolylineMirrored(*l, true);
    } else {
        for (const CPointList* l : {&a, &b})
            if (!l->empty()) WritePolyline(*l, true);
    }
    WriteStitchLines(curve, size);
}

void CDxfWriter::WriteStitchLines(CGPCurve* curve, int size) {
    CCurveLineList lines;
    if (!curve->GetLineRecs(size, lines)) return;
    for (const CCurveLineRec& rec : lines)
        if (rec.points.size() >= 2) WritePolylineMirrored(rec.points, rec.points.front() == rec.points.back());
}

void CDxfWriter::UnfoldSymmetric(CPointList& list, CPoint a, CPoint b) {
    const int n = static_cast<int>(list.size());
    if (n < 2) return;
    auto nearest = [&](CPoint p) {
        int best = 0;
        for (int i = 1; i < n; ++i)
            if (DxfLength(list[i], p) < DxfLength(list[best], p)) best = i;
        return best;
    };
    const int ia = nearest(a), ib = nearest(b);
    if (ia == ib) return;
    const bool aFollowsB = ia == ib + 1;
    const int from = aFollowsB ? ia : ib, to = aFollowsB ? ib : ia;
    CPointList half;
    for (int i = from;; i = (i + 1) % n) {
        half.push_back(list[i]);
        if (i == to || static_cast<int>(half.size()) > n) break;
    }
    CPointList mirrored;
    MirrorPointListAboutLine(half, a, b, mirrored);
    CPointList out;
    for (int i = static_cast<int>(mirrored.size()) - 2; i >= 1; --i) out.push_back(mirrored[i]);
    out.insert(out.end(), half.begin(), half.end());
    list = out;
}

void CDxfWriter::AddNotchBumps(CPointList& p, const std::vector<CGPShapePoints>& bumps, int width, double tol) {
    if (p.size() < 3 || bumps.empty()) return;
    for (const CGPShapePoints& r : bumps) {
        const CPoint q = r.m_ptBase, e = r.m_ptTip;
        CPoint at;
        double dist = 0;
        int segStart = kNoPos, vertex = kNoPos, segEnd = kNoPos;
        if (!FindPointOnClosedPolyline(p, tol, q, &at, &dist, &segStart, &vertex, &segEnd)) continue;
        int n = vertex;
        if (vertex != kNoPos) {
            p[vertex] = q;
        } else {
            n = segStart + 1;
            p.insert(p.begin() + n, q);
        }
        std::vector<int> passed;
        CPoint a = DxfWalk(p, n, width / 2, true, passed);
        CPoint b = DxfWalk(p, n, width / 2, false, passed);
        const CPoint t(2 * q.x - e.x, 2 * q.y - e.y);
        if (t != q) {
            if (t.x == a.x || t.y == a.y) a = q;
            if (t.x == b.x || t.y == b.y) b = q;
        }
        CPointList out;
        for (int i = 0; i < static_cast<int>(p.size()); ++i) {
            if (i != n && std::find(passed.begin(), passed.end(), i) != passed.end()) continue;
            if (i == n) {
                out.push_back(b);
                out.push_back(t);
                out.push_back(a);
            } else {
                out.push_back(p[i]);
            }
        }
        p = out;
    }
}

void CDxfWriter::WriteGrainLine(CGPattern* piece, CGPPrimitive* grain, int size) {
    CGDPoint* p1 = nullptr;
    CGDPoint* p2 = nullptr;
    if (!GrainLineEndPoints(grain, p1, p2)) return;
    const CPoint a = p1->GetPosition(size), b = p2->GetPosition(size);
    WriteLine(a, b);
    const double length = DxfLength(a, b);
    if (length <= 0) return;
    // Arrows of 20 mm, or a sixth of a line shorter than 120 mm.
    const double arrow = 20.0 * m_nUnitsPerMM;
    const double f = length < 120.0 * m_nUnitsPerMM ? 20.0 / 120.0 : arrow / length;
    const CPoint v(DxfRound((b.x - a.x) * f), DxfRound((b.y - a.y) * f));
    const CPoint i = DxfAdd(a, v), k = DxfSub(b, v);
    const double r = 0.523598775;
    auto head = [&](CPoint tip, CPoint dir) {
        WritePolyline({DxfAdd(tip, DxfTurn(dir, r)), tip, DxfAdd(tip, DxfTurn(dir, -r))}, false);
    };
    switch (piece->GetGrainDirection()) {
    case 0:
        head(i, DxfSub(a, i));
        head(k, DxfSub(b, k));
        break;
    case 1: head(b, DxfSub(k, b)); break;
    case 2:
        head(a, DxfSub(i, a));
        head(b, DxfSub(k, b));
        break;
    case 3:
        head(a, DxfSub(i, a));
        head(i, DxfSub(i, a));
        head(b, DxfSub(k, b));
        head(k, DxfSub(k, b));
        break;
    default: break;
    }
}

void CDxfWriter::WriteDrillHole(CPoint c, int kind, int s) {
    const int r = std::max(s, 2);
    int h = 0;
    switch (kind) {
    case 0: h = std::max(DxfRound(s / 2.0), 2); break;
    case 1: h = r; break;
    case 2: h = r; break;
    case 3:
    case 4: h = std::max(s + 3 * m_nUnitsPerMM, 3); break;
    default: return;
    }
    if (kind != 1) WritePolylineMirrored(DxfCirclePoints(c, r), true);
    WritePolylineMirrored({CPoint(c.x - h, c.y), CPoint(c.x + h, c.y)}, false);
    WritePolylineMirrored({CPoint(c.x, c.y - h), CPoint(c.x, c.y + h)}, false);
}

void CDxfWriter::WriteNotch(CGPPrimitive* element, int size) {
    auto* notch = dynamic_cast<CGPNotchBase*>(element);
    if (!notch) return;
    const int kind = notch->GetShapeParams().kind;
    CShapePointsList own, other;
    notch->GetOutline2(size, own);
    notch->GetOutline(size, other);
    for (const CGPShapePoints& r : own) {
        if (m_options.notchBumps) m_outlineBumps.push_back(r);
        else WriteNotchShape(kind, r);
    }
    for (const CGPShapePoints& r : other) {
        if (m_options.notchBumps) m_seamBumps.push_back(r);
        else WriteNotchShape(kind, r);
    }
}

void CDxfWriter::WriteNotchShape(int kind, const CGPShapePoints& s) {
    switch (kind) {
    case 1:
        WriteLineMirrored(s.m_ptBase, s.m_ptTip);
        WriteLineMirrored(s.m_ptInnerA, s.m_ptInnerB);
        break;
    case 2: WritePolylineMirrored({s.m_ptOuterB, s.m_ptTip, s.m_ptOuterA}, false); break;
    case 3:
    case 5: WritePolylineMirrored({s.m_ptOuterB, s.m_ptInnerB, s.m_ptInnerA, s.m_ptOuterA}, false); break;
    case 4: WriteLineMirrored(s.m_ptBase, s.m_ptTip); break;
    default: break;
    }
}

void CDxfWriter::WriteInternalLine(CGPPrimitive* element, int size) {
    auto* line = dynamic_cast<CGPAssistantLine*>(element);
    if (!line) return;
    CPointList points;
    if (!line->GetDesignPoints(size, points) || points.size() < 2) return;
    auto* curve = dynamic_cast<CGDCurve*>(line->GetDesignCurve());
    WritePolylineMirrored(points, curve && curve->IsClosed());
}

void CDxfWriter::WriteDart(CGPPrimitive* element, int size) {
    auto* dart = dynamic_cast<CGPDart*>(element);
    if (!dart) return;
    CGPDart::CDartShape shape;
    dart->Recalc(size);   // the copy has computed only what was drawn
    dart->GetSizeShape(size, shape);
    if (!shape.visible) return;
    for (const CPointList& leg : shape.legs)
        if (leg.size() >= 2) WritePolylineMirrored(leg, false);
    const int radius = DxfRound(m_options.drillRadius * double(m_nUnitsPerMM) / 10000.0);
    for (const auto& drill : shape.drills) WriteDrillHole(drill.at, 1, radius);
    // The leg notches as the strokes the dart draws them with.
    for (const auto* notches : {&shape.outlineNotches, &shape.seamNotches})
        for (const auto& notch : *notches)
            if (notch.second.size() >= 2) WritePolylineMirrored(notch.second, false);
}

void CDxfWriter::WritePleat(CGPPrimitive* element, int size) {
    auto* pleat = dynamic_cast<CGPPleat*>(element);
    if (!pleat) return;
    // Each pleat, linked or not, writes the shape of its own size once.
    CGPPleat::CPleatShape shape;
    pleat->Recalc(size);
    pleat->GetSizeShape(size, shape);
    for (const auto& line : shape.lines)
        if (line.first.size() >= 2) WritePolylineMirrored(line.first, false);
    for (const CPointPair& slant : shape.slants)
        if (slant.p1 != slant.p2) WriteLineMirrored(slant.p1, slant.p2);
    for (const auto* pairs : {&shape.outlinePairs, &shape.seamPairs})
        for (const auto& pair : *pairs)
            if (pair.first != pair.second) WriteLineMirrored(pair.first, pair.second);
}

std::map<std::string, std::string> DxfWriterOptionValues(const CDxfWriterOptions& options) {
    std::map<std::string, std::string> values;
    values["mode"] = std::to_string(options.mode);
    values["sizeLayout"] = std::to_string(options.sizeLayout);
    values["notchBumps"] = options.notchBumps ? "1" : "0";
    values["inches"] = options.inches ? "1" : "0";
    values["notchWidth"] = std::to_string(options.notchWidth);
    values["drillRadius"] = std::to_string(options.drillRadius);
    if (!options.allPieces) {
        std::string list;
        for (int p : options.pieces) list += (list.empty() ? "" : ",") + std::to_string(p);
        values["pieces"] = list;
    }
    return values;
}

CDxfWriterOptions DxfWriterOptionsFrom(const std::map<std::string, std::string>& values) {
    CDxfWriterOptions o;
    auto number = [&](const char* name, int fallback, int low, int high) {
        const auto it = values.find(name);
        if (it == values.end()) return fallback;
        const long v = std::atol(it->second.c_str());
        return v >= low && v <= high ? static_cast<int>(v) : fallback;
    };
    o.mode = number("mode", o.mode, 0, 1);
    o.sizeLayout = number("sizeLayout", o.sizeLayout, 0, 1);
    o.notchBumps = number("notchBumps", 0, 0, 1) != 0;
    o.inches = number("inches", 0, 0, 1) != 0;
    o.notchWidth = number("notchWidth", o.notchWidth, 0, 10000000);
    o.drillRadius = number("drillRadius", o.drillRadius, 0, 10000000);
    if (const auto it = values.find("pieces"); it != values.end()) {
        o.allPieces = false;
        std::stringstream in(it->second);
        std::string item;
        while (std::getline(in, item, ','))
            if (!item.empty()) o.pieces.push_back(std::atoi(item.c_str()));
    }
    return o;
}

namespace {

// The chord tolerance of a button hole's arc or circle of radius v: the sag
// of a 5 degree step.
double ButtonHoleChordTolerance(int v) { return v - v * std::cos(5.0 * M_PI / 180.0); }

// p moved by the length along the direction of d (taken as 1 when shorter).
CPoint ButtonHoleOffset(CPoint p, CPoint d, int length) {
    double n = std::hypot(double(d.x), double(d.y));
    if (n < 1) n = 1;
    return CPoint(p.x + RoundToInt(length * d.x / n), p.y + RoundToInt(length * d.y / n));
}

}  // namespace

void CDxfWriter::WriteButtonHoleShape(const CGPButtonHoleShape& shape) {
    std::array<CPoint, 10> p{};   // P1 to P9 at 1 to 9
    for (int i = 0; i < CGPButtonHoleShape::kPointCount; ++i) p[static_cast<std::size_t>(i) + 1] = shape.m_aPoints[static_cast<std::size_t>(i)];
    const int kind = shape.m_nKind;
    const int v2 = shape.m_nLength, v3 = shape.m_nWidth, v4 = shape.m_nSizeA, v5 = shape.m_nSizeB, v6 = shape.m_nSizeC;
    std::array<CPointList, 4> lists;
    auto arc = [](CPoint a, CPoint m, CPoint b, int v, CPointList& out) { ArcThrough3PointsToPolylineEx(a, m, b, out, ButtonHoleChordTolerance(v)); };
    auto circle = [](CPoint c, CPoint q, int v, CPointList& out) {
        CircleToPolyline(c, q, out, ButtonHoleChordTolerance(v));
        if (!out.empty()) out.push_back(out.front());
    };
    if (kind >= 1 && kind <= 4) {
        arc(p[4], ButtonHoleOffset(p[1], p[1] - p[3], v3), p[5], v3, lists[0]);
        circle(p[1], p[2], kind == 2 ? v6 : kind == 4 ? v5 : v4, lists[1]);
    } else if (kind == 5) {
        const CPoint d = p[1] - p[4];
        arc(p[5], ButtonHoleOffset(p[1], d, v3), p[6], v3, lists[0]);
        circle(p[1], p[2], v5, lists[1]);
        arc(p[7], ButtonHoleOffset(p[4], CPoint(-d.x, -d.y), v3), p[8], v3, lists[2]);
        circle(p[4], p[3], v5, lists[3]);
    } else if (kind == 8) {
        circle(p[1], p[3], v2, lists[0]);
        circle(p[1], p[2], v3, lists[1]);
    }
    for (int pass = 0; pass < (m_bSymmetric ? 2 : 1); ++pass) {
        if (pass == 1) {
            for (CPoint& q : p) q = MirrorPointAboutLine(q.x, q.y, m_ptAxisA, m_ptAxisB);
            for (CPointList& list : lists) {
                CPointList mirrored;
                MirrorPointListAboutLine(list, m_ptAxisA, m_ptAxisB, mirrored);
                list = mirrored;
            }
        }
        for (const CPointList& list : lists)
            if (!list.empty()) WritePolyline(list, false);
        switch (kind) {
        case 0: WriteLine(p[1], p[3]), WriteLine(p[2], p[5]), WriteLine(p[4], p[6]); break;
        case 1: WriteLine(p[4], p[3]), WriteLine(p[3], p[2]), WriteLine(p[5], p[3]); break;
        case 2:
            WritePolyline({p[4], p[6], p[8], p[9], p[7], p[5]}, false);
            WriteLine(p[2], p[3]), WriteLine(p[6], p[7]);
            break;
        case 3:
            WritePolyline({p[4], p[3], p[5]}, false);
            WriteLine(p[2], p[3]), WriteLine(p[6], p[8]);
            break;
        case 4: WriteLine(p[4], p[7]), WriteLine(p[3], p[2]), WriteLine(p[5], p[8]), WriteLine(p[6], p[9]); break;
        case 5: WriteLine(p[5], p[7]), WriteLine(p[3], p[2]), WriteLine(p[6], p[8]); break;
        case 6: WriteLine(p[1], p[2]); break;
        case 7:
            WritePolyline({p[3], p[4], p[6], p[5], p[3]}, false);
            WriteLine(p[1], p[2]);
            break;
        default: break;
        }
    }
}

void CDxfWriter::WriteGroupWare(CGPPrimitive* groupWare) {
    for (const CPointList& points : GroupWareLines(groupWare))
        WritePolylineMirrored(points, points.front() == points.back());
}

void CDxfWriter::WriteQuilting(CGPPrimitive* quilt, int size) {
    auto* q = dynamic_cast<CGPQuilt*>(quilt);
    if (!q) return;
    CQuiltLineList lines;
    q->GetLines(size, lines);
    for (const CQuiltLine& line : lines)
        if (!line.points.empty()) WritePolylineMirrored(line.points, line.points.front() == line.points.back());
}
