// The export record of a pattern for marker making: its head, then every
// element's geometry per size in the older element layout, mirrored copies
// for a symmetric piece and, when asked for, the lines of its shadow.
#include "geometry/lines.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/element_registry.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

using kvt::Int;

bool IsPrimaryCurve(int type) { return type == kOutline || type == kInnerOutline; }
bool IsFollower(int type) { return type == kOutlineEx || type == kInnerOutlineEx; }

// Kinds that get a mirrored block on a symmetric piece.
constexpr int kMirrorSet = kInnerOutline | kDrill | kNotch | kDart | kPleat | kPiecePoint | kAssistantLine |
                           kButtonHole | kGroupWare | kQuilt | kLinkedNotch | kLinkedDart | kLinkedPleat |
                           kLaserTemplate;

bool ExportsMirrored(const CGPPrimitive& e) {
    const CPieceKind* kind = FindPieceKindOf(e);
    if (kind && kind->exportMirrored) return kind->exportMirrored(e) != 0;
    return (e.GetType() & kMirrorSet) != 0;
}

bool ExportsInSize(const CGPPrimitive& e, int size) {
    if (IsPrimaryCurve(e.GetType())) return true;
    const CPieceKind* kind = FindPieceKindOf(e);
    return !kind || !kind->exportPresent || kind->exportPresent(e, size);
}

// One polyline per size.
using ShadowLine = std::vector<CPointList>;

void CloseIfOpen(CPointList& points) {
    if (points.size() >= 3 && points.front() != points.back()) points.push_back(points.front());
}

// An outline of a symmetric piece is exported whole (unfolded).
void CurveLines(CGPPrimitive* e, int size, bool unfold, CPointList& line, CPointList& seam) {
    auto* curve = dynamic_cast<CGPCurve*>(e);
    if (unfold && curve) curve->GetUnfoldedPoints(size, line);
    else e->GetPoints(size, line);
    if (!e->HasSeamAllowance()) return;
    if (unfold && curve) curve->GetUnfoldedSeamLinePoints(size, seam);
    else e->GetSeamLinePoints(size, seam);
}

void CollectCurveLines(CGPattern& twin, CGPPrimitive* e, std::vector<ShadowLine>& lines) {
    const int sizes = twin.GetSizeCount();
    const bool mirror = e->GetType() == kInnerOutline && twin.IsSymmetric();
    const bool unfold = e->GetType() == kOutline && twin.IsSymmetric();
    ShadowLine line(sizes), mirrored(sizes), seam(sizes), mirroredSeam(sizes);
    for (int s = 0; s < sizes; ++s) {
        CurveLines(e, s, unfold, line[s], seam[s]);
        CloseIfOpen(line[s]);
        CloseIfOpen(seam[s]);
        if (mirror) {
            CGDPoint *a1 = nullptr, *a2 = nullptr;
            twin.GetSymmetryAxis(a1, a2);
            MirrorPointListAboutLine(line[s], a1->GetPosition(s), a2->GetPosition(s), mirrored[s]);
            MirrorPointListAboutLine(seam[s], a1->GetPosition(s), a2->GetPosition(s), mirroredSeam[s]);
        }
    }
    lines.push_back(line);
    if (mirror) lines.push_back(mirrored);
    if (e->HasSeamAllowance()) {
        lines.push_back(seam);
        if (mirror) lines.push_back(mirroredSeam);
    }
}

void CollectAssistantLines(CGPattern& twin, CGPPrimitive* e, std::vector<ShadowLine>& lines) {
    CGDPPrimitive* curve = e->GetDesignElement();
    if (!curve) return;
    const int sizes = twin.GetSizeCount();
    ShadowLine line(sizes), mirrored(sizes);
    for (int s = 0; s < sizes; ++s) {
        curve->CalcPoints(s, line[s]);
        if (twin.IsSymmetric()) {
            CGDPoint *a1 = nullptr, *a2 = nullptr;
            twin.GetSymmetryAxis(a1, a2);
            MirrorPointListAboutLine(line[s], a1->GetPosition(s), a2->GetPosition(s), mirrored[s]);
        }
    }
    lines.push_back(line);
    if (twin.IsSymmetric()) lines.push_back(mirrored);
}

std::vector<ShadowLine> CollectShadowLines(const CGPattern& pattern) {
    std::vector<ShadowLine> lines;
    int flag = 0;
    CGPattern* twin = nullptr;
    pattern.GetLinkedTwin(flag, twin);
    if (flag != 0 || !twin || !ModelSettings().exportShadowLines) return lines;
    for (int i = 0; i < twin->GetElementCount(); ++i) {
        CGPPrimitive* e = twin->GetElementAt(i);
        if (IsPrimaryCurve(e->GetType())) CollectCurveLines(*twin, e, lines);
        else if (e->GetType() == kAssistantLine) CollectAssistantLines(*twin, e, lines);
    }
    return lines;
}

void WriteShadowEntry(CArchive& ar, const CPointList& points, int unitsPerMM) {
    if (points.size() < 2) {
        ar << Int(0);
        return;
    }
    const CModelSettings& settings = ModelSettings();
    ar << Int(1) << Int(kAssistantLine) << Int(1) << Int(1) << Int(0) << Int(1)
       << Int(RoundToInt(unitsPerMM * settings.dashLength1 / 10000.0))
       << Int(RoundToInt(unitsPerMM * settings.dashLength2 / 10000.0)) << Int(static_cast<int>(points.size()));
    for (const CPoint& p : points) ar << p;
    ar << Int(0) << Int(1) << Int(1) << Int(unitsPerMM) << Int(unitsPerMM) << Int(0) << Int(0);
}

}  // namespace

int CGPattern::Write(CArchive& ar) {
    if (m_linkedTwin) return 1;
    WriteHead(ar);
    // Export numbers: outlines and inner outlines first, then the rest.
    int c = 0;
    for (const auto& e : m_elements)
        if (IsPrimaryCurve(e->GetType())) e->SetExportNumbers(c++, e->GetMirrorExportNumber());
    for (const auto& e : m_elements)
        if (!IsPrimaryCurve(e->GetType()) && !IsFollower(e->GetType()))
            e->SetExportNumbers(c++, e->GetMirrorExportNumber());
    for (const auto& e : m_elements)
        if (IsFollower(e->GetType()) && e->GetSource())
            e->SetExportNumbers(e->GetSource()->GetExportNumber(), e->GetMirrorExportNumber());
    const bool symmetric = IsSymmetric();
    if (symmetric)
        for (const auto& e : m_elements)
            if (ExportsMirrored(*e)) e->SetExportNumbers(e->GetExportNumber(), c++);
    const std::vector<ShadowLine> shadow = CollectShadowLines(*this);
    ar << Int(c + static_cast<int>(shadow.size()));
    CalcPieceCutAndSeamLines(*this);

    auto writeBlock = [&](CGPPrimitive* e, int mirrored) {
        for (int s = 0; s < GetSizeCount(); ++s) {
            const int present = IsSizeElement(s, e) && ExportsInSize(*e, s) ? 1 : 0;
            ar << Int(present);
            if (present) e->WriteRecord(s, ar, mirrored);
        }
    };
    for (const auto& e : m_elements)
        if (IsPrimaryCurve(e->GetType())) writeBlock(e.get(), 0);
    for (const auto& e : m_elements)
        if (!IsPrimaryCurve(e->GetType()) && !IsFollower(e->GetType())) writeBlock(e.get(), 0);
    if (symmetric)
        for (const auto& e : m_elements)
            if (ExportsMirrored(*e)) writeBlock(e.get(), 1);
    const int units = m_style ? m_style->GetUnitsPerMM() : 0;
    for (const ShadowLine& line : shadow)
        for (const CPointList& points : line) WriteShadowEntry(ar, points, units);
    return 1;
}
