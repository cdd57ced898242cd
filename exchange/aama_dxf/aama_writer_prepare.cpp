// Preparing the writer's copy of the style: pieces without a material left
// out on request, and control points at the notches of outlines so that a
// notch is graded with the outline it sits on.
#include <algorithm>
#include <cmath>

#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/dxf_common/dxf_text_writer.h"
#include "exchange/dxf_common/import_text.h"
#include "exchange/dxf_common/piece_builder.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "geometry/point_lists.h"
#include "model/style.h"

namespace {

bool AamaHasMaterialName(const CGPattern* piece) {
    for (const CPatternMaterial& m : piece->GetMaterials())
        if (!TrimBlanks(m.name).empty()) return true;
    return false;
}

// Deletes the pieces, and the linked twins that follow them.
void AamaDeletePieces(CGStyle& style, const std::vector<const CGPattern*>& gone) {
    for (int i = style.GetPatternCount() - 1; i >= 0; --i) {
        CGPattern* piece = style.GetPatternAt(i);
        int flag = 0;
        CGPattern* partner = nullptr;
        piece->GetLinkedTwin(flag, partner);
        const bool follows = flag && std::find(gone.begin(), gone.end(), partner) != gone.end();
        if (follows || std::find(gone.begin(), gone.end(), piece) != gone.end()) style.DeletePatternAt(i);
    }
}

// A graded control point at the notch's position in every size, unless the
// outline has one there already; the control point at the notch, null when
// the notch is not on the curve.
CGPCtrlPoint* AamaAddNotchCtrlPoint(CGPattern* piece, CGPNotchBase* notch, CGPCurve* curve, int base,
                                    double tolerance) {
    const CPoint at = notch->CalcPosition(base);
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    for (CGPCtrlPoint* c : ctrl) {
        const CPoint p = c->GetPos(base);
        if (std::hypot(double(p.x) - at.x, double(p.y) - at.y) <= tolerance) return c;
    }
    CPoint foot;
    double distance = 0;
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* on = nullptr;
    CGPCtrlPoint* after = nullptr;
    if (!curve->FindPointSpanCtrl(base, tolerance, at, foot, distance, before, on, after)) return nullptr;
    if (on || !before) return on;
    CGDPoint* point = AddPiecePoint(piece, foot);
    for (int s = 0; s < piece->GetSizeCount(); ++s)
        if (s != base) point->SetPosition(s, notch->CalcPosition(s));
    auto made = std::make_unique<CGPCtrlPoint>(curve);
    // Within a curved span the new point keeps the span a curve.
    made->m_nKind = (before->m_nKind & kCurveLikeKinds) || (after && (after->m_nKind & kCurveLikeKinds)) ? CPK_CURVE
                                                                                                       : CPK_CORNER;
    made->m_bGraded = 1;
    made->m_pPoint = point;
    CGPCtrlPoint* raw = made.get();
    curve->InsertCtrlPointAfter(curve->GetCtrlPointIndex(before), std::move(made), true);
    return raw;
}

}  // namespace

void CAamaWriter::DropUnchosen() {
    CGStyle& style = *m_pStyle;
    const std::vector<int>& pieces = m_options.pieceFlags;
    if (!pieces.empty() && static_cast<int>(pieces.size()) == style.GetOriginalPatternCount() &&
        std::find(pieces.begin(), pieces.end(), 1) != pieces.end()) {
        std::vector<const CGPattern*> gone;
        int listed = 0;
        for (int i = 0; i < style.GetPatternCount(); ++i) {
            const CGPattern* piece = style.GetPatternAt(i);
            if (!piece->IsLinkedTwin() && !pieces[listed++]) gone.push_back(piece);
        }
        AamaDeletePieces(style, gone);
    }
    const std::vector<int>& sizes = m_options.sizeFlags;
    if (sizes.empty() || static_cast<int>(sizes.size()) != style.GetSizeCount() ||
        std::find(sizes.begin(), sizes.end(), 1) == sizes.end())
        return;
    const int base = style.GetBaseSize();
    for (int s = style.GetSizeCount() - 1; s >= 0; --s)
        if (!sizes[s] && !(s == base && m_options.outputMode != 2)) style.DeleteSize(s);
}

void CAamaWriter::PreparePieces() {
    CGStyle& style = *m_pStyle;
    if (m_options.skipNoMaterial) {
        std::vector<const CGPattern*> gone;
        for (int i = 0; i < style.GetPatternCount(); ++i) {
            const CGPattern* piece = style.GetPatternAt(i);
            if (!piece->IsLinkedTwin() && !AamaHasMaterialName(piece)) gone.push_back(piece);
        }
        AamaDeletePieces(style, gone);
    }
    for (int i = 0; i < style.GetPatternCount(); ++i)
        if (CGPattern* piece = style.GetPatternAt(i); !piece->IsLinkedTwin()) {
            ApplyPieceRotation(piece);
            if (m_options.unfoldSymmetric) UnfoldSymmetricPiece(piece);
        }
    // Outlines start at a corner before the sizes' lines are computed, so
    // that the steps below keep them; the last step repeats it for a curve
    // whose first control point they removed.
    StartOutlinesAtBreakCtrlPoints();
    // The caps that darts and pleats fold into their openings are given by
    // control points at their folds.
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* piece = style.GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        const std::vector<CGPPrimitive*> elements = piece->GetSizeElements(m_nBaseSize);
        for (CGPPrimitive* e : elements)
            if (auto* curve = dynamic_cast<CGPCurve*>(e)) AddFoldCtrlPoints(piece, curve);
    }
    // Linked darts and pleats are shown by notches where they open.
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* piece = style.GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        const std::vector<CGPPrimitive*> elements = piece->GetSizeElements(m_nBaseSize);
        for (CGPPrimitive* e : elements) {
            if (e->GetType() == kLinkedDart) AddLinkedDartNotches(e);
            else if (e->GetType() == kLinkedPleat) AddLinkedPleatNotches(e);
        }
    }
    // Attached internal lines end in notches on the boundary.
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* piece = style.GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        const int count = piece->GetElementCount();
        for (int k = 0; k < count; ++k)
            if (auto* line = dynamic_cast<CGPAssistantLine*>(piece->GetElementAt(k))) AddInternalLineEndNotches(line);
    }
    // Notches cut into the outline need their control points.
    const bool notchPoints = m_options.notchCtrlPoints || m_options.notchInOutline;
    for (int i = 0; i < style.GetPatternCount() && notchPoints; ++i) {
        CGPattern* piece = style.GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        std::vector<CGPCtrlPoint*> atNotches;
        std::vector<CNotchShapeRec> shapes;
        const std::vector<CGPPrimitive*> elements = piece->GetSizeElements(m_nBaseSize);
        for (CGPPrimitive* e : elements) {
            if (e->GetType() != kNotch) continue;
            auto* notch = dynamic_cast<CGPNotchBase*>(e);
            auto* curve = notch ? dynamic_cast<CGPCurve*>(notch->GetPlacement().curve) : nullptr;
            if (!curve || curve->GetType() != kOutline) continue;
            CGPCtrlPoint* at = AamaAddNotchCtrlPoint(piece, notch, curve, m_nBaseSize, m_dTolerance);
            // A curve cut along a cutting outline gets its bumps there.
            if (!at || CutsAlongCutOutline(curve)) continue;
            atNotches.push_back(at);
            shapes.push_back(NotchShapeOf(notch));
        }
        if (m_options.notchInOutline) MakeConvexNotches(atNotches, shapes);
    }
    // The blocks of every size cut along each size's own seam-allowance
    // line; the base-size blocks need one graded cutting outline, and so do
    // convex notches, whose bumps are cut into it in every size.
    if (m_options.outputMode != 2 || m_options.notchInOutline) BuildCutOutlines();
    if (m_options.notchInOutline)
        for (const auto& [outline, cut] : m_cutOutlines) {
            auto* curve = const_cast<CGPCurve*>(outline);
            if (!CutsAlongCutOutline(curve)) continue;
            std::vector<CGDCtrlPoint*> atNotches;
            std::vector<CNotchShapeRec> shapes;
            AddCutNotchCtrlPoints(cut, curve, atNotches, shapes);
            MakeCutConvexNotches(atNotches, cut, shapes);
        }
    if (m_options.addCtrlPoints) AddCurvePointsAsCtrlPoints();
    StartOutlinesAtBreakCtrlPoints();
}

bool CAamaWriter::CutsAlongCutOutline(CGPCurve* curve) {
    if ((m_options.outputMode == 2 && !m_options.notchInOutline) || curve->GetType() != kOutline) return false;
    curve->EnsureSize(m_nBaseSize);   // the seam flag is known once computed
    if (!curve->GetSeamInfo() || curve->GetPartner()) return false;
    CPointList line, seam;
    curve->GetPoints(m_nBaseSize, line);
    curve->GetSeamLinePoints(m_nBaseSize, seam);
    return std::fabs(SignedArea(seam)) > std::fabs(SignedArea(line));
}

void CAamaWriter::BuildCutOutlines() {
    m_cutOutlines.clear();
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* piece = m_pStyle->GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        const std::vector<CGPPrimitive*> elements = piece->GetSizeElements(m_nBaseSize);
        for (CGPPrimitive* e : elements) {
            if (e->GetType() != kOutline && e->GetType() != kInnerOutline) continue;
            auto* curve = dynamic_cast<CGPCurve*>(e);
            if (!curve) continue;
            curve->EnsureSize(m_nBaseSize);   // the seam flag is known once computed
            if (!curve->GetSeamInfo() || curve->GetPartner()) continue;
            CGDCurve* cut = BuildCutOutline(piece, curve);
            if (cut) m_cutOutlines[curve] = cut;
            if (e->GetType() != kOutline || !piece->IsSymmetric()) continue;
            CPointList line, seam;
            curve->GetPoints(m_nBaseSize, line);
            curve->GetSeamLinePoints(m_nBaseSize, seam);
            if (std::fabs(SignedArea(seam)) > std::fabs(SignedArea(line))) MoveFoldAxisToCutOutline(piece, curve, cut);
        }
    }
}

void CAamaWriter::ApplyPieceRotation(CGPattern* piece) {
    int inWorkArea = 0;
    CPoint offset, centre;
    double scale = 1, sinA = 0, cosA = 1;
    piece->GetPlacementTransform(inWorkArea, offset, centre, scale, sinA, cosA);
    CGPPrimitive* grain = nullptr;
    CGDPoint* a = nullptr;
    CGDPoint* b = nullptr;
    if (m_options.grainHorizontal && piece->FindSizeElementByType(m_nBaseSize, kGrainLine, grain) &&
        GrainLineEndPoints(grain, a, b) && a->GetPosition(m_nBaseSize) != b->GetPosition(m_nBaseSize)) {
        // The turn that lays the base size's grain line along x, about its middle.
        const CPoint p = a->GetPosition(m_nBaseSize), q = b->GetPosition(m_nBaseSize);
        const double angle = -std::atan2(double(q.y) - p.y, double(q.x) - p.x);
        centre = CPoint((p.x + q.x) / 2, (p.y + q.y) / 2);
        sinA = std::sin(angle);
        cosA = std::cos(angle);
    } else if (std::fabs(sinA) <= 0.01 && cosA > 0) {
        return;
    }
    TurnPieceGeometry(piece, centre.x, centre.y, sinA, cosA);
    piece->SetPlacement(inWorkArea, offset, centre, 0);
}

void CAamaWriter::UnfoldSymmetricPiece(CGPattern* piece) {
    CGDPoint* a = nullptr;
    CGDPoint* b = nullptr;
    piece->GetSymmetryAxis(a, b);
    if (!a || !b) return;
    CGPPrimitive* element = nullptr;
    auto* curve = piece->FindSizeElementByType(m_nBaseSize, kOutline, element) ? dynamic_cast<CGPCurve*>(element)
                                                                                : nullptr;
    CCtrlPointPtrs ctrl;
    if (curve) curve->GetCtrlPoints(ctrl);
    const int n = static_cast<int>(ctrl.size());
    const int ia = curve ? curve->GetCtrlPointIndex(curve->FindCtrlPointByPoint(a)) : -1;
    const int ib = curve ? curve->GetCtrlPointIndex(curve->FindCtrlPointByPoint(b)) : -1;
    // The fold is the span between the two axis points; the half runs the
    // other way round from one to the other.
    int from = -1, to = -1;
    if (ia >= 0 && ib >= 0 && ia != ib && n >= 3) {
        if ((ia + 1) % n == ib) {
            from = ib;
            to = ia;
        } else if ((ib + 1) % n == ia) {
            from = ia;
            to = ib;
        }
    }
    if (from >= 0) {
        const int sizes = piece->GetSizeCount();
        std::vector<std::unique_ptr<CGPCtrlPoint>> mirrored;
        for (int i = (to + n - 1) % n; i != from; i = (i + n - 1) % n) {
            const CGPCtrlPoint* source = ctrl[i];
            CGDPoint* point = AddPiecePoint(piece, piece->MirrorAboutSymmetryAxis(0, source->GetPos(0)));
            for (int s = 1; s < sizes; ++s) point->SetPosition(s, piece->MirrorAboutSymmetryAxis(s, source->GetPos(s)));
            auto made = std::make_unique<CGPCtrlPoint>(curve);
            made->m_nKind = source->m_nKind;
            made->m_bGraded = source->m_bGraded;
            made->m_pPoint = point;
            mirrored.push_back(std::move(made));
        }
        int after = to;
        for (auto& point : mirrored) after = curve->InsertCtrlPointAfter(after, std::move(point), false);
        MarkImportedPieceStale(piece);
    }
    piece->SetSymmetryAxis(nullptr, nullptr);
}
