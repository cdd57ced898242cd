// The insertion preview of the design view: a style being merged waits,
// drawn under the cursor, for the click that places it.
#include <cmath>

#include "app/design_view.h"
#include "geometry/units.h"
#include "model/style.h"

namespace {

constexpr int kPlacementCursor = 743;

}  // namespace

void CDesignView::SetPendingStyle(std::unique_ptr<CGStyle> style) {
    m_pPlaceStyle = std::move(style);
    if (!m_pPlaceStyle) return;
    m_rcPlaceBounds = m_pPlaceStyle->GetDesignBoundRect(m_pPlaceStyle->GetBaseSize());
    m_nSavedCursorId = m_nCursorId;
    SetToolCursor(kPlacementCursor);
    InvalidateView();
}

// Style units per preview unit.
double CDesignView::PreviewRatio() const {
    if (!m_pStyle || !m_pPlaceStyle || m_pPlaceStyle->GetUnitsPerMM() <= 0) return 1.0;
    return double(m_pStyle->GetUnitsPerMM()) / m_pPlaceStyle->GetUnitsPerMM();
}

void CDesignView::MovePreviewTo(CPoint point) {
    double s = m_pStyle->GetViewScale() / PreviewRatio();
    CPoint c = m_rcPlaceBounds.CenterPoint();
    m_ptPlaceOrigin = CPoint(c.x - RoundToInt(point.x * s), c.y - RoundToInt(point.y * s));
    InvalidateView();
}

void CDesignView::PlacePreviewAt(CPoint point) {
    CPoint model = m_pStyle->ViewToModel(point);
    CPoint c = m_rcPlaceBounds.CenterPoint();
    double r = PreviewRatio();
    PlacePending(RoundToInt(model.x - c.x * r), RoundToInt(model.y - c.y * r));
    InvalidateView();
}

void CDesignView::PlacePending(int dx, int dy) {
    if (!m_pPlaceStyle) return;
    // The merge records its own undo step.
    if (m_insertStyle) m_insertStyle(*m_pPlaceStyle, dx, dy);
    m_pPlaceStyle.reset();
    SetToolCursor(m_nSavedCursorId);
}
