#include "tools/adjust/modify_holes.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/adjust/hole_dialog_requests.h"
#include "tools/base/tool_settings.h"

namespace {

// A dialog's per-size value as the placement takes it: absolute, 0 for a
// size the dialog did not answer.
int HoleDialogValue(const std::vector<int>& values, int size) {
    return size < static_cast<int>(values.size()) ? std::abs(values[static_cast<std::size_t>(size)]) : 0;
}

// The shape the dialog's values describe.
CGPButtonHoleShape ButtonHoleShapeFromRequest(const CButtonHoleRequest& request, CGPButtonHoleShape shape, int upm) {
    auto units = [&](std::size_t i) { return UnitsFromTenThousandths(request.lengths[i], upm); };
    shape.m_nKind = std::clamp(request.kind, 0, CGPButtonHoleShape::kKindCount - 1);
    shape.m_dAngle = request.angle;
    shape.m_nLength = units(0);
    shape.m_nWidth = units(1);
    shape.m_nSizeA = units(2);
    shape.m_nSizeB = units(3);
    shape.m_nSizeC = units(4);
    shape.m_bStale = 1;
    return shape;
}

// The row as the dialog's values make it, from the row as it is.
CHoleLayout HoleLayoutFromLineRequest(const CHolesOnLineRequest& request, const CHoleLayout& from, int sizes) {
    CHoleLayout layout = from;
    layout.FitSizes(sizes);
    for (int s = 0; s < sizes; ++s) {
        const auto at = static_cast<std::size_t>(s);
        layout.m_aGroupCount[at] = std::min(HoleDialogValue(request.counts, s), kMaxHolesPerSize);
        layout.m_aStartOffset[at] = HoleDialogValue(request.firstDistances, s);
        layout.m_aEndOffset[at] = HoleDialogValue(request.lastDistances, s);
        layout.m_aSpacing[at] = HoleDialogValue(request.groupDistances, s);
    }
    layout.m_bShowFirst = request.hideFirst ? 0 : 1;
    layout.m_bShowLast = request.hideLast ? 0 : 1;
    layout.m_nPerGroup = request.group ? std::max(std::abs(request.groupCount), 1) : 1;
    if (layout.m_nPlaceMode == 1) {
        // Stepped from the start point: each size steps by its spacing; a
        // size without a spacing keeps one hole.
        for (int s = 0; s < sizes; ++s) {
            const auto at = static_cast<std::size_t>(s);
            const int spacing = HoleDialogValue(request.spacings, s);
            int& count = layout.m_aGroupCount[at];
            if (spacing == 0 && count > 1) count = 1;
            layout.m_aGaps[at].assign(static_cast<std::size_t>(std::max(count - 1, 0)), spacing);
        }
        layout.m_bShowFirst = layout.m_bShowLast = 1;
    }
    return layout;
}

}  // namespace

CTModifyHoleMark::CTModifyHoleMark(IToolHost* host, int elementType, int lineDialogId)
    : CKRVTool(host), m_nElementType(elementType), m_nLineDialogId(lineDialogId) {}

void CTModifyHoleMark::Reset() {
    m_pElement = nullptr;
    CKRVTool::Reset();
}

void CTModifyHoleMark::EndOperation() {
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTModifyHoleMark::OnRButtonDown(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    CGStyle* style = GetStyle();
    const CPickResult& pick = m_pickContext.m_pick;
    CGPPrimitive* e = pick.m_pPieceElement;
    if (!style || !m_pHost || !e || e->GetType() != m_nElementType) return 0;
    m_nSize = std::clamp(pick.m_nSize, 0, std::max(style->GetSizeCount() - 1, 0));
    m_pElement = static_cast<CGPHoleMark*>(e);
    m_pHost->InvalidateView();
    CGDPPrimitive* anchor = m_pElement->GetAnchor();
    bool changed = false;
    if (anchor && anchor->GetType() == kDesignPoint) changed = EditOnPoint();
    else if (anchor && anchor->GetType() == kDesignCurve) changed = EditOnLine();
    if (!changed) DropUndo();
    EndOperation();
    return 1;
}

bool CTModifyHoleMark::EditOnLine() {
    CGStyle* style = GetStyle();
    const int sizes = style->GetSizeCount();
    CHolesOnLineRequest request(m_nLineDialogId);
    request.unitsPerMM = style->GetUnitsPerMM();
    const CHoleLayout& now = m_pElement->GetLayout();
    CGDPPrimitive* anchor = now.m_pAnchor;
    for (int s = 0; s < sizes; ++s) {
        const auto at = static_cast<std::size_t>(s);
        request.sizeNames.push_back(style->GetSize(s)->GetName());
        CPointList polyline;
        anchor->CalcPoints(s, polyline);
        request.lineLengths.push_back(PolylineLength(polyline));
        auto value = [&](const std::vector<int>& list) { return at < list.size() ? list[at] : 0; };
        request.counts.push_back(value(now.m_aGroupCount));
        request.firstDistances.push_back(value(now.m_aStartOffset));
        request.lastDistances.push_back(value(now.m_aEndOffset));
        request.groupDistances.push_back(value(now.m_aSpacing));
        request.spacings.push_back(at < now.m_aGaps.size() && !now.m_aGaps[at].empty() ? now.m_aGaps[at].front() : 0);
    }
    request.hideFirst = now.m_bShowFirst ? 0 : 1;
    request.hideLast = now.m_bShowLast ? 0 : 1;
    request.group = now.m_nPerGroup > 1 ? 1 : 0;
    request.groupCount = std::max(now.m_nPerGroup, 1);
    FillLineRequest(request);
    // The dialog shows every change on the element; it is put back as it was
    // before the change is made under one undo step.
    const CHoleLayout opening = now;
    const CHolesOnLineRequest openingRequest = request;
    CGPattern* pattern = m_pElement->GetPattern();
    request.onPreview = [&](const CHolesOnLineRequest& shown) {
        ApplyLineOption(shown);
        WriteLayout(HoleLayoutFromLineRequest(shown, opening, sizes));
        pattern->SetModified(-1);
        m_pHost->InvalidateView();
    };
    const bool accepted = m_pHost->RunToolDialog(request);
    request.onPreview = nullptr;
    ApplyLineOption(openingRequest);
    WriteLayout(opening);
    pattern->SetModified(-1);
    if (!accepted) return false;

    int most = 0;
    for (int s = 0; s < sizes; ++s) most = std::max(most, HoleDialogValue(request.counts, s));
    PushUndo();
    if (most == 0) {
        // No hole in any size: the element goes.
        CGPHoleMark* gone = m_pElement;
        m_pElement = nullptr;
        pattern->DeleteElement(-1, gone);
        pattern->SetModified(-1);
        return true;
    }
    ApplyLineOption(request);
    const CHoleLayout& current = m_pElement->GetLayout();
    if (!current.m_pAnchor || current.m_pAnchor->GetType() != kDesignCurve) return true;
    WriteLayout(HoleLayoutFromLineRequest(request, current, sizes));
    pattern->SetModified(-1);
    return true;
}

void CTModifyHoleMark::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!m_pElement || !style) return;
    CGPattern* pattern = m_pElement->GetPattern();
    const COLORREF colour = ToolSettings().operationMarkColor1;
    m_pElement->Draw(dc, pattern->PlacementAt(style->GetViewScale(), style->GetViewOrigin()), m_nSize, colour);
    const CHoleLayout& layout = m_pElement->GetLayout();
    if (!layout.m_pAnchor || layout.m_pAnchor->GetType() != kDesignCurve) return;
    if (layout.m_pStartPoint) DrawMarkDot(dc, pattern, layout.m_pStartPoint->GetPosition(m_nSize), colour);
    CPointList polyline;
    layout.m_pAnchor->CalcPoints(m_nSize, polyline);
    DrawMarkLine(dc, pattern, polyline, colour);
}

// ---- Drill holes ----

CTModifyDrill::CTModifyDrill(IToolHost* host) : CTModifyHoleMark(host, kDrill, kDrillOnLineDialog) {}

CGPDrill* CTModifyDrill::Drill() const { return static_cast<CGPDrill*>(m_pElement); }

bool CTModifyDrill::EditOnPoint() {
    CGStyle* style = GetStyle();
    CDrillAttrRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.hole = Drill()->GetHoleParams();
    request.matching = 1;
    if (!m_pHost->RunToolDialog(request)) return false;
    PushUndo();
    CLineStyleRec hole = request.hole;
    hole.m_nRadius = std::abs(hole.m_nRadius);
    Drill()->SetHoleParams(hole);
    if (request.applyToAll) {
        for (int i = 0; i < style->GetPatternCount(); ++i) {
            CGPattern* pattern = style->GetPatternAt(i);
            if (pattern->IsLinkedTwin()) continue;   // it follows its original
            for (int k = 0; k < pattern->GetElementCount(); ++k) {
                CGPPrimitive* e = pattern->GetElementAt(k);
                if (e->GetType() != kDrill) continue;
                auto* other = static_cast<CGPDrill*>(e);
                CLineStyleRec rec = other->GetHoleParams();
                rec.m_nOperation = hole.m_nOperation;
                rec.m_nRadius = hole.m_nRadius;
                other->SetHoleParams(rec);
            }
            pattern->SetModified(-1);
        }
    }
    Drill()->GetPattern()->SetModified(-1);
    return true;
}

void CTModifyDrill::WriteLayout(const CHoleLayout& layout) {
    Drill()->SetData(layout, Drill()->GetHoleParams());
}

// ---- Button holes ----

CTModifyButtonHole::CTModifyButtonHole(IToolHost* host)
    : CTModifyHoleMark(host, kButtonHole, kButtonHoleOnLineDialog) {}

CGPButtonHole* CTModifyButtonHole::ButtonHole() const { return static_cast<CGPButtonHole*>(m_pElement); }

bool CTModifyButtonHole::EditOnPoint() {
    const int upm = GetStyle()->GetUnitsPerMM();
    CGPButtonHoleShape shape = ButtonHole()->GetShape();
    CButtonHoleRequest request;
    request.unitsPerMM = upm;
    request.kind = shape.m_nKind;
    request.angle = shape.m_dAngle;
    const int lengths[5] = {shape.m_nLength, shape.m_nWidth, shape.m_nSizeA, shape.m_nSizeB, shape.m_nSizeC};
    for (std::size_t i = 0; i < request.lengths.size(); ++i) request.lengths[i] = UnitsToTenThousandths(lengths[i], upm);
    // A button hole on a point has no line to keep an angle to.
    request.fixedAngle = 0;
    request.fixedAngleEnabled = 0;
    const CGPButtonHoleShape opening = shape;
    const int openingOption = ButtonHole()->GetOption();
    CGPattern* pattern = ButtonHole()->GetPattern();
    request.onPreview = [&](const CButtonHoleRequest& shown) {
        ButtonHole()->SetShape(ButtonHoleShapeFromRequest(shown, opening, upm));
        pattern->SetModified(-1);
        m_pHost->InvalidateView();
    };
    const bool accepted = m_pHost->RunToolDialog(request);
    request.onPreview = nullptr;
    ButtonHole()->SetOption(openingOption);
    ButtonHole()->SetShape(opening);
    pattern->SetModified(-1);
    if (!accepted) return false;
    PushUndo();
    ButtonHole()->SetOption(0);
    ButtonHole()->SetShape(ButtonHoleShapeFromRequest(request, opening, upm));
    pattern->SetModified(-1);
    return true;
}

void CTModifyButtonHole::FillLineRequest(CHolesOnLineRequest& request) const {
    request.option = ButtonHole()->GetOption();
}

void CTModifyButtonHole::ApplyLineOption(const CHolesOnLineRequest& request) {
    ButtonHole()->SetOption(request.option ? 1 : 0);
}

void CTModifyButtonHole::WriteLayout(const CHoleLayout& layout) {
    ButtonHole()->SetData(layout, ButtonHole()->GetShape());
}
