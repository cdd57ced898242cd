#include "exchange/dxf_common/piece_builder.h"

#include <algorithm>
#include <cmath>

#include "exchange/dxf_common/import_text.h"
#include "geometry/kernel_math.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

std::unique_ptr<CGStyle> NewImportStyle() {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    style->SetRulerOrigin(CPoint(0, 0));
    style->SetViewTransform(style->GetUnitsPerMM(), CPoint(0, 0));
    return style;
}

COLORREF ImportSizeColour(int i) {
    static const COLORREF table[22] = {
        RGB(0, 255, 0),     RGB(255, 0, 0),    RGB(0, 0, 255),    RGB(0, 255, 255),  RGB(128, 0, 128),
        RGB(255, 128, 0),   RGB(128, 128, 128), RGB(128, 128, 0), RGB(192, 192, 192), RGB(0, 128, 0),
        RGB(0, 0, 128),     RGB(255, 0, 255),  RGB(0, 128, 128),  RGB(128, 0, 0),    RGB(0, 255, 0),
        RGB(49, 65, 206),   RGB(247, 56, 9),   RGB(220, 3, 149),  RGB(220, 151, 35), RGB(131, 193, 13),
        RGB(0, 255, 128),   RGB(255, 0, 255)};
    if (i >= 0 && i < 22) return table[i];
    const int g = static_cast<int>((static_cast<long long>(i) + 5) * 30 % 255);
    return RGB(static_cast<int>(static_cast<long long>(i) * 200 % 255), g, 255 - g);
}

void InsertImportSizes(CGStyle& style, const std::vector<std::string>& names, int base) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        style.InsertSize(i, names[i], i == base ? 0 : ImportSizeColour(i), 1, "", i == base ? 1 : 0);
    if (base >= 0 && base < style.GetSizeCount()) style.SetBaseSize(base);
}

double ImportScaleFactor(const std::string& text) {
    const std::string t = TrimBlanks(text);
    if (t == "0.1") return 0.1;
    if (t == "10.0") return 10.0;
    if (t == "25.4") return 25.4;
    if (t == "2.54") return 2.54;
    if (t == "1/25.4") return 1.0 / 25.4;
    return 1.0;
}

int ImportUnits(int tenThousandths, int unitsPerMM) { return RoundImport(double(tenThousandths) * unitsPerMM / 10000.0); }

CPatternMaterial& ImportMaterialEntry(CGPattern* pattern, int k, int sizes) {
    std::vector<CPatternMaterial>& list = pattern->GetMaterials();
    if (list.empty()) list.emplace_back();
    while (static_cast<int>(list.size()) < k) list.emplace_back();
    CPatternMaterial& m = list[std::max(1, k) - 1];
    if (static_cast<int>(m.pieceCounts.size()) != sizes) m.pieceCounts.resize(sizes, 0);
    if (static_cast<int>(m.secondCounts.size()) != sizes) m.secondCounts.resize(sizes, 0);
    return m;
}

int FindImportSize(const std::vector<std::string>& sizes, const std::string& name) {
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i)
        if (sizes[i] == name) return i;
    return -1;
}

CGPattern* FindPieceForBlock(CGStyle& style, const std::string& name, int size, bool sameSizeAsPrevious) {
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (p->GetName() == name && (sameSizeAsPrevious || p->GetSizeElementCount(size) == 0)) return p;
    }
    return nullptr;
}

CGDPoint* AddPiecePoint(CGPattern* pattern, CPoint p) {
    auto point = std::make_unique<CGDPoint>(pattern, 0xFFFFFF, 1);
    point->SetPosition(-1, p);
    CGDPoint* raw = point.get();
    pattern->AddDesignElement(std::move(point));
    return raw;
}

CGPOutline* AddPieceOutline(CGPattern* pattern, const CImportVertexList& vertices, int size,
                            std::vector<CGPCtrlPoint*>* made) {
    if (vertices.size() < 3) return nullptr;
    auto outline = std::make_unique<CGPOutline>(pattern);
    std::vector<std::unique_ptr<CGPCtrlPoint>> points;
    for (const CImportVertex& v : vertices) {
        auto c = std::make_unique<CGPCtrlPoint>(outline.get());
        c->m_nKind = (v.kind == CPK_CURVE || v.kind == CPK_ARC || v.kind == CPK_SEGMENT_END) ? v.kind : CPK_CORNER;
        c->m_bGraded = v.graded;
        c->m_pPoint = AddPiecePoint(pattern, v.pt);
        if (made) made->push_back(c.get());
        points.push_back(std::move(c));
    }
    CGPOutline* raw = outline.get();
    pattern->AddElement(std::move(outline));
    pattern->AddSizeElement(size, raw);
    raw->SetCtrlPoints(std::move(points), true);
    return raw;
}

CGPAssistantLine* AddPieceLine(CGPattern* pattern, const CImportVertexList& vertices, bool closed, int size,
                               int penStyle, std::vector<CGDCtrlPoint*>* made) {
    if (vertices.size() < 2) return nullptr;
    auto curve = std::make_unique<CGDCurve>(pattern, 0xFFFFFF, 1);
    CtrlPointOwnedList points;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        auto c = std::make_unique<CGDCtrlPoint>();
        const CImportVertex& v = vertices[i];
        c->kind = (v.kind == 2 || v.kind == 8) ? v.kind : 1;
        c->isGradePoint = v.graded;
        if (!closed && (i == 0 || i + 1 == vertices.size())) {
            c->kind = 1;
            c->isGradePoint = 1;
        }
        c->designPoint = AddPiecePoint(pattern, v.pt);
        if (made) made->push_back(c.get());
        points.push_back(std::move(c));
    }
    CGDCurve* raw = curve.get();
    pattern->AddDesignElement(std::move(curve));
    if (!raw->SetCtrlPoints(std::move(points))) {
        if (made) made->clear();
        return nullptr;
    }
    raw->SetClosed(closed ? 1 : 0);
    raw->SetLineStyle(penStyle);
    auto line = std::make_unique<CGPAssistantLine>(pattern, raw);
    CGPAssistantLine* added = line.get();
    pattern->AddElement(std::move(line));
    pattern->AddSizeElement(size, added);
    return added;
}

CGPPrimitive* AddPieceDrill(CGPattern* pattern, CPoint centre, int radius, int kind, int matchNo, int size) {
    CLineStyleRec hole;
    hole.m_nOperation = kind;
    hole.m_nRadius = radius;
    hole.m_nMatchNo = matchNo;
    CGPPrimitive* drill = pattern->AddElement(std::make_unique<CGPDrill>(pattern, AddPiecePoint(pattern, centre), hole));
    pattern->AddSizeElement(size, drill);
    return drill;
}

CGPPrimitive* AddPieceGrainLine(CGPattern* pattern, CPoint a, CPoint b, int size) {
    CGDPoint* p1 = AddPiecePoint(pattern, a);
    CGDPoint* p2 = AddPiecePoint(pattern, b);
    CGPPrimitive* line = pattern->AddElement(std::make_unique<CGPGrainLine>(pattern, p1, p2));
    pattern->AddSizeElement(size, line);
    return line;
}

CGPPrimitive* AddPieceText(CGPattern* pattern, CPoint at, const std::string& text, int height, int angleTenths,
                           int size) {
    LOGFONT font;
    font.lfHeight = height;
    font.lfEscapement = angleTenths;
    font.lfCharSet = GB2312_CHARSET;
    font.lfFaceName = "Sans";
    CGPPrimitive* element =
        pattern->AddElement(std::make_unique<CGPText>(pattern, AddPiecePoint(pattern, at), font, text));
    pattern->AddSizeElement(size, element);
    return element;
}

CGPPrimitive* AddPieceNotch(CGPattern* pattern, CGPPrimitive* outline, CGDPoint* point, int shape, int depth,
                            int width, double angle, int size) {
    auto notch = std::make_unique<CGPNotch>(pattern, outline, point, 0, 1, 0);
    notch->SetShapeParams(shape, depth, width, angle, kImportNotchCommand, 0, 0, 0);
    CGPPrimitive* raw = pattern->AddElement(std::move(notch));
    pattern->AddSizeElement(size, raw);
    return raw;
}

CRect PointGroupRect(const std::vector<CPointList>& group) {
    CRect r;
    bool any = false;
    for (const CPointList& l : group)
        for (CPoint p : l) {
            if (!any) r = CRect(p.x, p.y, p.x, p.y);
            r.left = std::min(r.left, p.x);
            r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y);
            r.bottom = std::max(r.bottom, p.y);
            any = true;
        }
    return r;
}

CPointList RectCorners(const CRect& r) {
    return {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom), CPoint(r.left, r.bottom)};
}

CGPCtrlPoint* CtrlPointForMark(CGPattern* pattern, CGPPrimitive* element, int size, CPoint p, double tol) {
    auto* curve = dynamic_cast<CGPCurve*>(element);
    if (!curve) return nullptr;
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    CGPCtrlPoint* at = nullptr;
    double best = tol;
    for (CGPCtrlPoint* c : ctrl) {
        const CPoint q = c->GetPos(size);
        const double d = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        if (d <= best) {
            best = d;
            at = c;
        }
    }
    if (at) return at;
    CPoint foot;
    double dist = 0;
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* after = nullptr;
    if (!curve->FindPointSpanCtrl(size, tol, p, foot, dist, before, at, after)) return nullptr;
    if (at || !before) return at;
    auto point = std::make_unique<CGPCtrlPoint>(curve);
    point->m_nKind = CPK_CORNER;
    point->m_pPoint = AddPiecePoint(pattern, foot);
    at = point.get();
    curve->InsertCtrlPointAfter(curve->GetCtrlPointIndex(before), std::move(point), true);
    return at;
}

namespace {

std::vector<CGPPrimitive*> ElementsOfType(const CGPattern* pattern, int size, int type) {
    std::vector<CGPPrimitive*> out;
    for (CGPPrimitive* e : pattern->GetSizeElements(size))
        if (e->GetType() == type) out.push_back(e);
    return out;
}

std::vector<CGDPoint*> ElementPoints(CGPPrimitive* e) {
    std::vector<CGDPoint*> out;
    if (auto* curve = dynamic_cast<CGPCurve*>(e)) {
        CCtrlPointPtrs ctrl;
        curve->GetCtrlPoints(ctrl);
        for (CGPCtrlPoint* c : ctrl) out.push_back(c->m_pPoint);
    } else if (auto* line = dynamic_cast<CGPAssistantLine*>(e)) {
        if (auto* curve = dynamic_cast<CGDCurve*>(line->GetDesignCurve())) {
            CtrlPointList ctrl;
            curve->GetCtrlPoints(ctrl);
            for (CGDCtrlPoint* c : ctrl) out.push_back(c->designPoint);
        }
    } else if (auto* drill = dynamic_cast<CGPDrill*>(e)) {
        out.push_back(dynamic_cast<CGDPoint*>(drill->GetAnchor()));
    } else if (auto* grain = dynamic_cast<CGPGrainLine*>(e)) {
        CGDPPrimitive* a = nullptr;
        CGDPPrimitive* b = nullptr;
        grain->GetEndElements(a, b);
        out.push_back(dynamic_cast<CGDPoint*>(a));
        out.push_back(dynamic_cast<CGDPoint*>(b));
    }
    return out;
}

// Positions of the base element's points in size s from the matching element
// of that size: point by point when the counts agree, else each base point
// takes the nearest point of the other element.
void TakeSizePositions(CGPPrimitive* base, CGPPrimitive* other, int baseSize, int s) {
    const std::vector<CGDPoint*> a = ElementPoints(base);
    const std::vector<CGDPoint*> b = ElementPoints(other);
    if (a.empty() || b.empty()) return;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i]) continue;
        CGDPoint* match = nullptr;
        if (a.size() == b.size()) {
            match = b[i];
        } else {
            double best = 0;
            const CPoint p = a[i]->GetPosition(baseSize);
            for (CGDPoint* q : b) {
                if (!q) continue;
                const CPoint o = q->GetPosition(s);
                const double d = std::hypot(double(o.x) - p.x, double(o.y) - p.y);
                if (!match || d < best) {
                    match = q;
                    best = d;
                }
            }
        }
        if (match) a[i]->SetPosition(s, match->GetPosition(s));
    }
}

}  // namespace

void MergePerSizeElements(CGPattern* pattern, int baseSize) {
    const int sizes = pattern->GetSizeCount();
    if (baseSize < 0 || baseSize >= sizes) return;
    const std::vector<CGPPrimitive*> base = pattern->GetSizeElements(baseSize);
    for (int s = 0; s < sizes; ++s) {
        if (s == baseSize) continue;
        if (pattern->GetSizeElementCount(s) > 0) {
            for (int type : {kOutline, kAssistantLine, kDrill, kGrainLine}) {
                const std::vector<CGPPrimitive*> mine = ElementsOfType(pattern, baseSize, type);
                const std::vector<CGPPrimitive*> theirs = ElementsOfType(pattern, s, type);
                for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
                    TakeSizePositions(mine[i], theirs[i], baseSize, s);
            }
            const std::vector<CGPPrimitive*> own = pattern->GetSizeElements(s);
            for (auto it = own.rbegin(); it != own.rend(); ++it)
                if (!pattern->IsSizeElement(baseSize, *it)) pattern->DeleteElement(s, *it);
        }
        for (CGPPrimitive* e : base)
            if (!pattern->IsSizeElement(s, e)) pattern->AddSizeElement(s, e);
    }
}

void MarkImportedPieceStale(CGPattern* pattern) {
    std::vector<CGDPPrimitive*> design;
    pattern->GetDesignElements(design);
    for (CGDPPrimitive* d : design) d->SetModified(-1);
    for (int i = 0; i < pattern->GetElementCount(); ++i) pattern->GetElementAt(i)->SetModified(-1);
    pattern->SetModified(-1);
}
