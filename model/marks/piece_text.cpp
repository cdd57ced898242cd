#include "model/marks/piece_text.h"

#include <cstdint>
#include <memory>

#include "geometry/bounds.h"
#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/text_extents.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/marks/hole_text_common.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/plot_dc.h"
#include "platform/archive.h"

namespace {

constexpr int kVersionTextPerSize = 106;
constexpr int kVersionShowOnMirror = 120;

int Normalised(int tenths) { return (tenths % 3600 + 3600) % 3600; }

// The angle of the direction from one point to another as a text angle.
int TextAngle(CPoint from, CPoint to) { return Normalised(RoundToInt(GetAngle(from, to) * 1800 / -kAnglePi)); }

CPointList Polygon(const CGPQuad& q) { return {q.m_pt1, q.m_pt3, q.m_pt4, q.m_pt2}; }

std::int32_t ReadTextInt(CArchive& ar) {
    std::int32_t v = 0;
    ar >> v;
    return v;
}

}  // namespace

CGPText::CGPText(CGPattern* pattern)
    : CGPPrimitive(pattern, kText),
      m_arrText(GetSizeCount()),
      m_arrFrame(GetSizeCount()),
      m_arrMirrorFrame(GetSizeCount()) {}

CGPText::CGPText(CGPattern* pattern, CGDPoint* anchor, const std::vector<std::string>& texts, const LOGFONT& font)
    : CGPText(pattern) {
    m_pAnchor = anchor;
    for (std::size_t s = 0; s < m_arrText.size() && s < texts.size(); ++s) m_arrText[s] = texts[s];
    m_font = font;
}

CGPText::CGPText(CGPattern* pattern, CGDPoint* anchor, const LOGFONT& font, const std::string& text)
    : CGPText(pattern) {
    m_pAnchor = anchor;
    std::fill(m_arrText.begin(), m_arrText.end(), text);
    m_font = font;
}

CGDPPrimitive* CGPText::GetAnchor() const { return m_pAnchor; }

bool CGPText::Fresh(int size) {
    if (!ValidSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    return true;
}

CGPQuad CGPText::GetFrame(int size) { return Fresh(size) ? m_arrFrame[size] : CGPQuad(); }

CGPQuad CGPText::GetMirroredFrame(int size) { return Fresh(size) ? m_arrMirrorFrame[size] : CGPQuad(); }

void CGPText::GetFramePolygon(int size, CPointList& out) { out = Polygon(GetFrame(size)); }

void CGPText::GetMirroredFramePolygon(int size, CPointList& out) { out = Polygon(GetMirroredFrame(size)); }

bool CGPText::IsEmpty() const {
    for (const std::string& t : m_arrText)
        if (!TrimTrailingNewlines(TrimLeadingNewlines(t)).empty()) return false;
    return true;
}

void CGPText::SetShowOnMirror(int show) {
    m_bShowOnMirror = show;
    if (show) SetModified(-1);
}

bool CGPText::ShowsMirror() const {
    const CGPattern* p = GetPattern();
    return m_bShowOnMirror && p && p->IsSymmetric() && !p->IsUnfolded();
}

void CGPText::InsertSize(int index) {
    CGPPrimitive::InsertSize(index);
    InsertSizeEntry(m_arrText, index, std::string());
    InsertSizeEntry(m_arrFrame, index, CGPQuad());
    InsertSizeEntry(m_arrMirrorFrame, index, CGPQuad());
}

void CGPText::RemoveSize(int index) {
    CGPPrimitive::RemoveSize(index);
    RemoveSizeEntry(m_arrText, index);
    RemoveSizeEntry(m_arrFrame, index);
    RemoveSizeEntry(m_arrMirrorFrame, index);
}

void CGPText::Recalc(int size) {
    if (!ValidSize(size)) return;
    const CGStyle* style = GetStyle();
    const int upm = style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM;
    const CPoint p = m_pAnchor ? m_pAnchor->GetPosition(size) : CPoint();
    // One unit of the measuring font stands for a tenth of a millimetre.
    CPoint down, along, both;
    GetRotatedTextBox(m_font, m_arrText[size], p, down, along, both, upm / 10.0);
    const CGPQuad frame(p, down, along, both);
    m_arrFrame[size] = frame;
    m_rects[size] = GetPolylineRect(Polygon(frame));
    const CGPattern* pattern = GetPattern();
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    if (pattern) pattern->GetSymmetryAxis(a1, a2);
    if (m_bShowOnMirror && a1 && a2) {
        m_arrMirrorFrame[size] = frame;
        const CPoint q1 = a1->GetPosition(size), q2 = a2->GetPosition(size);
        // Corner 1 to 3 of the mirrored box reads forward: its letters are
        // not mirrored, only where it stands.
        auto m = [&](CPoint c) { return MirrorPointAboutLine(c.x, c.y, q1, q2); };
        if (q1 != q2) m_arrMirrorFrame[size] = CGPQuad(m(frame.m_pt3), m(frame.m_pt4), m(frame.m_pt1), m(frame.m_pt2));
    }
    m_modified[size] = 0;
}

bool CGPText::HitTestPoint(int size, CPoint p, double, CPoint& hit, double& distance) {
    CPointList polygon;
    GetFramePolygon(size, polygon);
    if (!ValidSize(size) || !IsPointInPolygon(p.x, p.y, polygon)) return false;
    hit = p;
    distance = 0.0;
    return true;
}

int CGPText::ViewAngle() const {
    const CGPattern* p = GetPattern();
    const double turn = p ? p->GetRotationAngle() : 0.0;
    return Normalised(m_font.lfEscapement - RoundToInt(turn / kAnglePi * 1800));
}

int CGPText::MirroredAngle(int size) const {
    const CGPattern* p = GetPattern();
    const CGPQuad& f = m_arrMirrorFrame[size];
    return p ? TextAngle(p->PatternToView(f.m_pt1), p->PatternToView(f.m_pt3)) : TextAngle(f.m_pt1, f.m_pt3);
}

void CGPText::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!dc || !Fresh(size) || !m_pAnchor) return;
    LOGFONT font = m_font;
    font.lfEscapement = ViewAngle();
    CPoint at = m_pAnchor->GetPosition(size);
    RotatePoint(at, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
    DrawRotatedText(dc, at.x, at.y, font, m_arrText[size], colour, place.scale, place.origin.x, place.origin.y);
    if (!ShowsMirror()) return;
    font.lfEscapement = MirroredAngle(size);
    at = m_arrMirrorFrame[size].m_pt1;
    RotatePoint(at, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
    DrawRotatedText(dc, at.x, at.y, font, m_arrText[size], colour, place.scale, place.origin.x, place.origin.y);
}

void CGPText::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !Fresh(size) || place.scale <= 0) return;
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, 3.0);
    plot->SetPenColor(1, colour);
    const std::string& text = m_arrText[size];
    const int lines = CountTextLines(text);
    const CPlacementTurn& turn = place.turn;
    LOGFONT font = m_font;
    font.lfHeight = RoundToInt(m_font.lfHeight / place.scale);
    font.lfWidth = RoundToInt(m_font.lfWidth / place.scale);
    // Every line starts on the edge from corner 1 towards corner 2, the
    // lines spread evenly over the box height.
    auto writeLines = [&](CPoint first, CPoint towards) {
        plot->SetFont(font);
        const double sx = lines > 0 ? double(towards.x - first.x) / lines : 0.0;
        const double sy = lines > 0 ? double(towards.y - first.y) / lines : 0.0;
        for (int i = 0; i < lines; ++i) {
            const CPoint at = first + CPoint(RoundToInt(i * sx), RoundToInt(i * sy));
            const CPoint p = ModelToViewRotatedPt(at, place.scale, place.origin.x, place.origin.y, turn);
            plot->TextOut(p.x, p.y, GetTextLine(text, i));
        }
    };
    const CGPQuad& f = m_arrFrame[size];
    font.lfEscapement = ViewAngle();
    writeLines(f.m_pt1, f.m_pt2);
    if (!ShowsMirror()) return;
    const CGPQuad& m = m_arrMirrorFrame[size];
    font.lfEscapement = MirroredAngle(size);
    writeLines(m.m_pt1, m.m_pt1 + (m.m_pt1 - m.m_pt2));
}

int CGPText::Read(CArchive& ar) {
    const CGStyle* style = GetStyle();
    const int version = style ? style->GetVersion() : kStyleVersion;
    try {
        m_nAnchorId = ReadTextInt(ar);
        if (version >= kVersionTextPerSize) {
            for (std::string& t : m_arrText) ar >> t;
        } else {
            std::string one;
            ar >> one;
            std::fill(m_arrText.begin(), m_arrText.end(), one);
        }
        // The archive cuts a face name that does not fit the font record.
        ar >> m_font;
        m_bShowOnMirror = version >= kVersionShowOnMirror ? ReadTextInt(ar) : 0;
    } catch (const CArchiveException&) {
        return 0;
    }
    SetModified(-1);
    return 1;
}

int CGPText::SkipRead(CArchive& ar, int version, int sizeCount) {
    try {
        ReadTextInt(ar);
        std::string text;
        for (int i = 0; i < (version >= kVersionTextPerSize ? sizeCount : 1); ++i) ar >> text;
        LOGFONT font;
        ar >> font;
        if (version >= kVersionShowOnMirror) ReadTextInt(ar);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPText::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    const CGPattern* p = GetPattern();
    ar << std::int32_t(m_pAnchor ? (p ? p->GetDesignElementIndex(m_pAnchor) : m_pAnchor->GetId()) : -1);
    for (const std::string& t : m_arrText) ar << t;
    ar << m_font << std::int32_t(m_bShowOnMirror);
    return 1;
}

int CGPText::WriteRecord(int size, CArchive& ar, int mirrored) {
    WriteRecordTypeCode(ar);
    const bool fresh = Fresh(size);
    LOGFONT font = m_font;
    CPoint at = m_pAnchor ? m_pAnchor->GetPosition(size) : CPoint();
    if (mirrored && fresh) {
        const CGPQuad& m = m_arrMirrorFrame[size];
        at = m.m_pt1;
        font.lfEscapement = TextAngle(m.m_pt1, m.m_pt3);
    }
    ar << at << (fresh ? m_arrText[size] : std::string()) << font;
    return 1;
}

void CGPText::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPText*>(&source);
    if (!s) return;
    for (std::size_t i = 0; i < m_arrText.size() && i < s->m_arrText.size(); ++i) m_arrText[i] = s->m_arrText[i];
    m_font = s->m_font;
    m_bShowOnMirror = s->m_bShowOnMirror;
    const CGPattern* sp = s->GetPattern();
    m_nAnchorId = !s->m_pAnchor ? -1 : sp ? sp->GetDesignElementIndex(s->m_pAnchor) : s->m_pAnchor->GetId();
    m_pAnchor = nullptr;
    SetModified(-1);
}

CGPPrimitive* CGPText::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    CGDPoint* anchor = m_pAnchor && mapDesign ? dynamic_cast<CGDPoint*>(mapDesign(m_pAnchor)) : m_pAnchor;
    auto copy = std::make_unique<CGPText>(pattern, anchor, m_arrText, m_font);
    copy->SetShowOnMirror(m_bShowOnMirror);
    return pattern->AddElement(std::move(copy));
}

void CGPText::Scale(double factor) {
    m_font.lfHeight = RoundToInt(m_font.lfHeight * factor);
    m_font.lfWidth = RoundToInt(m_font.lfWidth * factor);
}

void CGPText::ListDesignRefs(CDesignRefSlots& slots) {
    slots.Add(m_pAnchor, m_nAnchorId);
}
