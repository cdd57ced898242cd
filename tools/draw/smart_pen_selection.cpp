// The smart pen's gestures on a selection of lines: left bands toggle lines
// in and out of it, and one more gesture hands it to the tool that acts on
// it (eraser, align, dart transfer, move, corner, dart cap); a right band
// around one line cuts it or takes a dart in on it.
#include <algorithm>
#include <array>

#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/placement.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/hand_over_receivers.h"
#include "tools/base/tool_settings.h"
#include "tools/curve_edit/align_tool.h"
#include "tools/dart/dart_line_tool.h"
#include "tools/dart_transfer/transfer_dart_tool.h"
#include "tools/draw/dart_cap_order.h"
#include "tools/draw/smart_pen_tool.h"
#include "tools/line_edit/snip_curve_tool.h"
#include "tools/spread_dart/shrink_dart_tool.h"

namespace {

bool IsSelectableCurve(const CGDPPrimitive* e) { return e->GetType() == kDesignCurve; }
bool IsSelectableLine(const CGPPrimitive* e) { return e->GetType() == kAssistantLine; }

// The polyline of a structure curve, or of the curve an internal line shows.
CPointList PenLinePolyline(CGDPPrimitive* curve, CGPPrimitive* line, int size) {
    CPointList out;
    if (line) curve = line->GetDesignElement();
    if (curve) curve->CalcPoints(size, out);
    return out;
}

CPickResult WholeCurvePick(CGDPPrimitive* curve, int size) {
    CPickResult pick;
    pick.m_nKind = kPickDesignElement;
    pick.m_pElement = curve;
    pick.m_pPattern = curve->GetOwnerPattern();
    pick.m_nSize = size;
    return pick;
}

CPickResult WholeLinePick(CGPPrimitive* line, int size) {
    CPickResult pick;
    pick.m_nKind = kPickPieceElement;
    pick.m_pPieceElement = line;
    pick.m_pPattern = line->GetPattern();
    pick.m_nSize = size;
    return pick;
}

}  // namespace

void CTIPen::ToggleBandIntoSelection() {
    for (CGDPPrimitive* e : m_bandDesignElements) {
        auto at = std::find(m_selectedDesign.begin(), m_selectedDesign.end(), e);
        if (at != m_selectedDesign.end()) m_selectedDesign.erase(at);
        else m_selectedDesign.push_back(e);
    }
    for (std::size_t i = 0; i < m_bandPieceElements.size(); ++i) {
        CGPPrimitive* e = m_bandPieceElements[i];
        auto at = std::find(m_selectedPieces.begin(), m_selectedPieces.end(), e);
        if (at != m_selectedPieces.end()) {
            m_selectedSizes.erase(m_selectedSizes.begin() + (at - m_selectedPieces.begin()));
            m_selectedPieces.erase(at);
        } else {
            m_selectedPieces.push_back(e);
            m_selectedSizes.push_back(i < m_bandPieceSizes.size() ? m_bandPieceSizes[i] : 0);
        }
    }
}

void CTIPen::LeftBandRelease(CPoint point) {
    const bool found = !m_bandDesignElements.empty() || !m_bandPieceElements.empty();
    if (found || HasSelection()) {
        ToggleBandIntoSelection();
        m_bandDesignElements.clear();
        m_bandPieceElements.clear();
        m_bandPieceSizes.clear();
        m_bRubberBand = 0;
        if (m_pHost) m_pHost->InvalidateView();
        return;
    }
    // A band over nothing draws a rectangle from its corners.
    const CPoint start = m_ptPress;
    CKRVTool* rect = Attach(kPenRectangle);
    if (!rect) return Reset();
    m_pickContext.Reset();
    // No button flags: the band's corners are clicked in turn.
    if (!rect->OnLButtonDown(0, start)) return Reset();
    if (m_pSubTool == rect) rect->OnLButtonUp(0, start);
    if (m_pSubTool != rect) return;
    rect->OnMouseMove(0, point);
    rect->OnLButtonDown(0, point);
}

bool CTIPen::RightBandRelease(unsigned flags, CPoint point) {
    CGStyle* style = GetStyle();
    CGDPPrimitive* curve = nullptr;
    CGPPrimitive* line = nullptr;
    int size = style ? style->GetBaseSize() : 0;
    const std::size_t held = m_bandDesignElements.size() + m_bandPieceElements.size();
    if (held == 1 && !m_bandDesignElements.empty() && IsSelectableCurve(m_bandDesignElements.front())) {
        curve = m_bandDesignElements.front();
    } else if (held == 1 && !m_bandPieceElements.empty() && IsSelectableLine(m_bandPieceElements.front())) {
        line = m_bandPieceElements.front();
        size = m_bandPieceSizes.empty() ? 0 : m_bandPieceSizes.front();
    }
    CGDPPrimitive* shown = line ? line->GetDesignElement() : curve;
    if (!shown) {
        Reset();
        return false;
    }
    const CPointList polyline = PenLinePolyline(curve, line, size);
    const std::string typed = m_strTyped;
    if (!(flags & MK_SHIFT)) {
        auto* snip = dynamic_cast<CTSnipCurve*>(Attach(kPenSnipCurve, true));
        if (!snip) {
            Reset();
            return false;
        }
        snip->TakeLine(typed, shown->GetOwnerPattern(), shown, size);
        m_pickContext.Reset();
        snip->OnMouseMove(flags, point);
        return true;
    }
    auto* dart = dynamic_cast<CTShrinkDart*>(Attach(kPenShrinkDart, true));
    if (!dart) {
        Reset();
        return false;
    }
    dart->TakeCurve(typed, shown, polyline, size);
    dart->OnMouseMove(flags, point);
    m_pickContext.Reset();
    return true;
}

void CTIPen::DropNonLines() {
    std::erase_if(m_selectedDesign, [](CGDPPrimitive* e) { return !IsSelectableCurve(e); });
    for (std::size_t i = m_selectedPieces.size(); i-- > 0;) {
        if (IsSelectableLine(m_selectedPieces[i])) continue;
        m_selectedPieces.erase(m_selectedPieces.begin() + static_cast<std::ptrdiff_t>(i));
        m_selectedSizes.erase(m_selectedSizes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int CTIPen::PressOnSelectedLine(unsigned flags, CPoint point) {
    const CPickResult pick = CurrentPick();
    if (!(flags & MK_SHIFT)) {
        // The pressed line is the boundary the others are brought to.
        std::erase(m_selectedDesign, pick.m_pElement);
        if (auto at = std::find(m_selectedPieces.begin(), m_selectedPieces.end(), pick.m_pPieceElement);
            pick.m_pPieceElement && at != m_selectedPieces.end()) {
            m_selectedSizes.erase(m_selectedSizes.begin() + (at - m_selectedPieces.begin()));
            m_selectedPieces.erase(at);
        }
        DropNonLines();
        const std::vector<CGDPPrimitive*> curves = m_selectedDesign;
        const std::vector<CGPPrimitive*> lines = m_selectedPieces;
        auto* align = dynamic_cast<CTAlign*>(Attach(kPenAlign));
        if (!align) {
            Reset();
        } else {
            align->TakeLines(curves, lines, std::vector<int>(lines.size(), pick.m_nSize), pick);
            align->OnMouseMove(flags, point);
            m_selectedDesign.clear();
            m_selectedPieces.clear();
            m_selectedSizes.clear();
        }
    } else if (!m_selectedDesign.empty() && pick.m_nKind == kPickDesignElement && pick.m_pElement &&
               IsSelectableCurve(pick.m_pElement)) {
        // Shift: the dart of the pressed line goes to the selected lines.
        std::vector<CGDPPrimitive*> first;
        std::vector<CPointList> firstPolylines;
        for (CGDPPrimitive* e : m_selectedDesign) {
            if (!IsSelectableCurve(e)) continue;
            first.push_back(e);
            firstPolylines.push_back(PenLinePolyline(e, nullptr, pick.m_nSize));
        }
        auto* transfer = dynamic_cast<CTTransferDart_D*>(Attach(kPenTransferDart));
        if (!transfer) Reset();
        else transfer->TakeLines(first, firstPolylines, pick.m_pElement,
                                 PenLinePolyline(pick.m_pElement, nullptr, pick.m_nSize), pick.m_nSize);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTIPen::RightPressWithSelection(unsigned flags, CPoint point) {
    if (flags & MK_SHIFT) {
        const std::vector<CGDPPrimitive*> design = m_selectedDesign;
        const std::vector<CGPPrimitive*> pieces = m_selectedPieces;
        const std::vector<int> sizes = m_selectedSizes;
        CKRVTool* move = Attach(kPenMovePaste);
        auto* receiver = dynamic_cast<ISelectionReceiver*>(move);
        if (!receiver) {
            Reset();
            return 1;
        }
        receiver->TakeSelection(design, pieces, sizes);
        m_pickContext.Reset();
        move->OnRButtonDown(flags, point);
        return 1;
    }
    DropNonLines();
    const std::size_t curves = m_selectedDesign.size(), lines = m_selectedPieces.size();
    if ((curves == 2 && lines == 0) || (lines == 2 && curves == 0)) HandOverCorner(flags, point);
    else if ((curves == 4 && lines == 0) || (lines == 4 && curves == 0)) HandOverDartCap(point);
    else Reset();
    return 1;
}

void CTIPen::HandOverCorner(unsigned flags, CPoint point) {
    CGStyle* style = GetStyle();
    const int base = style ? style->GetBaseSize() : 0;
    std::array<CPickResult, 2> picks;
    for (std::size_t i = 0; i < 2; ++i) {
        picks[i] = m_selectedDesign.empty() ? WholeLinePick(m_selectedPieces[i], m_selectedSizes[i])
                                            : WholeCurvePick(m_selectedDesign[i], base);
    }
    CKRVTool* corner = Attach(kPenCorner);
    auto* receiver = dynamic_cast<ILinePairReceiver*>(corner);
    if (!receiver) return Reset();
    receiver->TakeLinePair(picks[0], picks[1]);
    corner->SetStep(2);
    m_pickContext.Reset();
    if (!corner->OnLButtonDown(flags, point)) Reset();
}

void CTIPen::HandOverDartCap(CPoint point) {
    CGStyle* style = GetStyle();
    if (!style) return Reset();
    const bool onPiece = m_selectedDesign.empty();
    const int size = onPiece ? m_selectedSizes.front() : style->GetBaseSize();
    std::array<CPickResult, 4> picks;
    std::array<CPointList, 4> polylines;
    for (std::size_t i = 0; i < 4; ++i) {
        CGDPPrimitive* curve = onPiece ? nullptr : m_selectedDesign[i];
        CGPPrimitive* line = onPiece ? m_selectedPieces[i] : nullptr;
        picks[i] = onPiece ? WholeLinePick(line, size) : WholeCurvePick(curve, style->GetBaseSize());
        polylines[i] = PenLinePolyline(curve, line, size);
    }
    CGPattern* pattern = onPiece ? m_selectedPieces.front()->GetPattern() : nullptr;
    const CPoint press = pattern ? pattern->ViewToPattern(point) : style->ViewToModel(point);
    auto* dartLine = dynamic_cast<CTDartLine*>(Attach(kPenDartLine));
    if (!dartLine) return Reset();
    m_pickContext.Reset();
    const auto order = OrderDartCapLines(polylines, press, style->GetUnitsPerMM() * 0.1);
    if (order) {
        dartLine->SetPicks({picks[(*order)[0]], picks[(*order)[1]], picks[(*order)[2]], picks[(*order)[3]]});
        dartLine->EndOperation();
    } else {
        dartLine->Reset();
    }
    Reset();
}

void CTIPen::DrawSelection(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!style || !HasSelection()) return;
    const CToolSettings& settings = ToolSettings();
    const COLORREF colour = settings.operationMarkColor1;
    const double scale = style->GetViewScale();
    const CPoint origin = style->GetViewOrigin();
    for (CGDPPrimitive* e : m_selectedDesign) {
        CGPattern* pattern = e->GetOwnerPattern();
        const CPlacement place = pattern ? pattern->PlacementAt(scale, origin) : CPlacement{{}, scale, origin, -1};
        e->DrawPlaced(style->GetBaseSize(), dc, place, colour);
    }
    for (std::size_t i = 0; i < m_selectedPieces.size(); ++i) {
        CGPPrimitive* e = m_selectedPieces[i];
        CGPattern* pattern = e->GetPattern();
        if (!pattern) continue;
        const int size = m_selectedSizes[i];
        if (e->GetType() == kOutline || e->GetType() == kInnerOutline) {
            CPointList points;
            e->GetPoints(size, points);
            DrawMarkLine(dc, pattern, points, colour);
        } else {
            e->Draw(dc, pattern->PlacementAt(scale, origin), size, colour);
        }
    }
}
