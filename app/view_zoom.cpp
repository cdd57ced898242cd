// Zoom, scrolling and the drawing extent of the design view. The scale
// (model units per pixel) and the origin (the model point at the client's
// top-left corner) belong to the style; every change goes through SetZoom,
// which also moves the placement offsets of the pieces so that they keep
// their place relative to the structure lines.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "app/design_view.h"
#include "app/pattern_extent.h"
#include "app/view_pattern_selection.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

// Scroll ranges stay below this many pixels.
constexpr int kMaxScrollPixels = 30000;

// The visible model rectangle of a window of w x h pixels.
CRect VisibleRect(CPoint origin, double scale, int w, int h) {
    int x = 0, y = 0;
    ViewToModelXY(w - 1, h - 1, scale, origin.x, origin.y, x, y);
    return CRect(origin.x, origin.y, x + 1, y + 1);
}

bool BeyondX(const CRect& e, const CRect& v) { return e.left < v.left || e.right > v.right; }
bool BeyondY(const CRect& e, const CRect& v) { return e.top < v.top || e.bottom > v.bottom; }

// Range and position of one scroll bar: range 0 when the extent fits.
void ScrollRange(int extentLow, int extentHigh, int visibleSize, int origin, double scale, bool counted, int& range,
                 int& position) {
    range = 0;
    position = 0;
    if (!counted) return;
    double over = (extentHigh - extentLow) - visibleSize;
    if (over > 0) range = std::max(1, RoundToInt(over / scale));
    position = RoundToInt((origin - extentLow) / scale);
}

}  // namespace

void CDesignView::SetZoom(double scale, int x, int y, bool updateScrollBars) {
    if (!m_pStyle || !(scale > 0.0)) return;
    double oldScale = m_pStyle->GetViewScale();
    CPoint oldOrigin = m_pStyle->GetViewOrigin();
    // The tool's cursor keeps its model point across the zoom.
    if (m_pCurTool) {
        CPoint c = m_pCurTool->GetCursorPoint();
        if (c != ModelToViewPt(m_ptTracked, oldScale, oldOrigin.x, oldOrigin.y)) {
            m_ptTracked = ViewToModelPt(c, oldScale, oldOrigin.x, oldOrigin.y);
        }
    }
    CPoint shift = CPoint(x, y) - oldOrigin;
    m_pStyle->SetViewTransform(scale, CPoint(x, y));
    if (m_pCurTool) m_pCurTool->SetCursorPoint(ModelToViewPt(m_ptTracked, scale, x, y));
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        if (!pattern || pattern->IsLinkedTwin()) continue;
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0.0;
        pattern->GetPlacement(inWorkArea, offset, centre, angle);
        pattern->SetPlacement(inWorkArea, offset + shift, centre, angle);
    }
    emit viewTransformChanged(scale, QPoint(x, y));
    if (updateScrollBars) UpdateScrollBars();
    InvalidateView();
}

void CDesignView::SetScaleKeepOrigin(double scale, bool updateScrollBars) {
    if (!m_pStyle) return;
    CPoint o = m_pStyle->GetViewOrigin();
    SetZoom(scale, o.x, o.y, updateScrollBars);
}

CRect CDesignView::GetStructureExtent() const {
    CRect extent;
    if (!m_pStyle || !Config().ShowStructureLines) return extent;
    for (int i = 0; i < m_pStyle->GetMeasureRecordCount(); ++i) {
        CGLengthRecord* record = m_pStyle->GetMeasureRecordAt(i);
        if (record && record->IsShown()) extent.UnionRect(extent, record->GetBoundRect());
    }
    int base = m_pStyle->GetBaseSize();
    for (int i = 0; i < m_pStyle->GetDesignElementCount(); ++i) {
        CGDPPrimitive* element = m_pStyle->GetDesignElementAt(i);
        if (element && element->IsVisible()) extent.UnionRect(extent, element->GetBoundRect(base));
    }
    return extent;
}

CRect CDesignView::GetPatternSizesRect(CGPattern& pattern) const { return PatternSizesRect(*m_pStyle, pattern); }

CRect CDesignView::GetPatternExtent() const { return m_pStyle ? StylePatternExtent(*m_pStyle) : CRect(); }

CRect CDesignView::GetDrawingExtent() {
    CRect extent;
    extent.UnionRect(GetStructureExtent(), GetPatternExtent());
    m_nExtentLeft = extent.left;
    m_rcExtent = extent;
    return extent;
}

void CDesignView::UpdateScrollBars() {
    if (!m_pStyle) return;
    double s = m_pStyle->GetViewScale();
    CPoint o = m_pStyle->GetViewOrigin();
    int hBar = horizontalScrollBar()->sizeHint().height(), vBar = verticalScrollBar()->sizeHint().width();
    int W = viewport()->width() + (verticalScrollBar()->isVisible() ? vBar : 0);
    int H = viewport()->height() + (horizontalScrollBar()->isVisible() ? hBar : 0);
    CRect visible = VisibleRect(o, s, W, H);
    CRect e = GetDrawingExtent();
    int hRange = 0, hPos = 0, vRange = 0, vPos = 0;
    if (e.IsRectEmpty()) {
        m_ptScrollBase = CPoint();
    } else if (e.left > visible.left && e.right < visible.right && e.top > visible.top && e.bottom < visible.bottom) {
        m_ptScrollBase = o;
    } else {
        int margin = RoundToInt(Config().ZoomAllMargin * s);
        e.InflateRect(margin, margin);
        bool hCounted = false, vCounted = false, changed = true;
        while (changed) {
            changed = false;
            if (BeyondX(e, visible) && !hCounted) {
                hCounted = changed = true;
                H -= hBar;
                visible = VisibleRect(o, s, W, H);
            }
            if (BeyondY(e, visible) && !vCounted) {
                vCounted = changed = true;
                W -= vBar;
                visible = VisibleRect(o, s, W, H);
            }
        }
        e.UnionRect(e, visible);
        ScrollRange(e.left, e.right, visible.Width(), o.x, s, hCounted, hRange, hPos);
        ScrollRange(e.top, e.bottom, visible.Height(), o.y, s, vCounted, vRange, vPos);
        m_ptScrollBase = e.TopLeft();
    }
    m_bSettingScrollBars = true;
    auto set = [](QScrollBar* bar, int range, int page, int pos) {
        bar->setRange(0, range == 0 ? 0 : range + page);
        bar->setPageStep(std::max(1, page));
        bar->setValue(pos);
    };
    set(horizontalScrollBar(), hRange, W / 2, hPos);
    set(verticalScrollBar(), vRange, H / 2, vPos);
    m_bSettingScrollBars = false;
}

void CDesignView::OnScrollBar(Qt::Orientation orientation, int position) {
    if (!m_pStyle || m_bSettingScrollBars) return;
    double s = m_pStyle->GetViewScale();
    CPoint o = m_pStyle->GetViewOrigin();
    if (orientation == Qt::Horizontal) o.x = m_ptScrollBase.x + RoundToInt(position * s);
    else o.y = m_ptScrollBase.y + RoundToInt(position * s);
    SetZoom(s, o.x, o.y, false);
}

// The scroll bars move the origin; the picture itself is drawn anew.
void CDesignView::scrollContentsBy(int, int) {}

void CDesignView::ZoomAll() {
    if (!m_pStyle) return;
    double scale = m_pStyle->GetViewScale();
    CPoint origin = m_pStyle->GetViewOrigin();
    int W = viewport()->width(), H = viewport()->height();
    CRect e = GetDrawingExtent();
    if (m_bWorkAreaLines && !e.IsRectEmpty()) {
        // The whole band shows, not only what lies in it.
        e.top = std::min(e.top, m_nWorkAreaTop);
        e.bottom = std::max(e.bottom, m_nWorkAreaBottom);
    }
    if (!e.IsRectEmpty() && (e.Width() > 10 || e.Height() > 10)) {
        int margin = Config().ZoomAllMargin;
        // A window smaller than its margins still gets a positive scale.
        double usableW = std::max(1, W - 2 * margin - 1), usableH = std::max(1, H - 2 * margin - 1);
        scale = std::max(e.Width() / usableW, e.Height() / usableH);
        origin = CPoint(RoundToInt((e.left + e.right) / 2.0 - (W - 1) / 2.0 * scale),
                        RoundToInt((e.top + e.bottom) / 2.0 - (H - 1) / 2.0 * scale));
    }
    SetZoom(scale, origin.x, origin.y, true);
}

void CDesignView::ZoomToRect(int x1, int y1, int x2, int y2) {
    if (!m_pStyle) return;
    int hBar = horizontalScrollBar()->sizeHint().height(), vBar = verticalScrollBar()->sizeHint().width();
    int W = std::max(1, viewport()->width()), H = std::max(1, viewport()->height());
    CRect e = GetDrawingExtent();
    double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    double scale = 1.0;
    CRect visible;
    auto place = [&] {
        visible = CRect(RoundToInt(cx - (W - 1) / 2.0 * scale), RoundToInt(cy - (H - 1) / 2.0 * scale),
                        RoundToInt(cx + (W - 1) / 2.0 * scale), RoundToInt(cy + (H - 1) / 2.0 * scale));
    };
    bool hAdded = false, vAdded = false, added = true;
    while (added) {
        added = false;
        scale = std::max((std::abs(x2 - x1) + 1.0) / W, (std::abs(y2 - y1) + 1.0) / H);
        place();
        CRect r = e.IsRectEmpty() ? visible : e;
        if (!e.IsRectEmpty()) r.UnionRect(r, visible);
        bool limited = false;
        if (RoundToInt(r.Width() / scale) > kMaxScrollPixels - 1) {
            scale = (r.Width() + 1.0) / kMaxScrollPixels;
            limited = true;
        }
        if (RoundToInt(r.Height() / scale) > kMaxScrollPixels - 1) {
            scale = std::max(scale, (r.Height() + 1.0) / kMaxScrollPixels);
            limited = true;
        }
        if (limited) {
            place();
            r = e.IsRectEmpty() ? visible : e;
        }
        if (BeyondX(r, visible) && !hAdded && H > hBar) {
            hAdded = added = true;
            H -= hBar;
        }
        if (BeyondY(r, visible) && !vAdded && W > vBar) {
            vAdded = added = true;
            W -= vBar;
        }
    }
    SetZoom(scale, visible.left, visible.top, true);
}

void CDesignView::ShowRealSizeScale() {
    if (!m_pStyle) return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    double widthMm = Config().ScreenWidthMm > 0 ? Config().ScreenWidthMm : screen->physicalSize().width();
    int pixels = screen->geometry().width();
    if (widthMm <= 0 || pixels <= 0) return;
    SetScaleKeepOrigin(m_pStyle->GetUnitsPerMM() * widthMm / pixels, true);
}

void CDesignView::ResetViewForStyle() {
    if (m_pStyle) {
        PatternSelection().Clear();
        CPoint o = m_pStyle->GetViewOrigin();
        SetZoom(m_pStyle->GetViewScale(), o.x, o.y, true);
        SetRulerZero(0, 0);
        UpdateWorkAreaBounds();
    }
    if (m_clearUndo) m_clearUndo();
}

void CDesignView::SetRulerZero(int x, int y) {
    if (m_pStyle) m_pStyle->SetRulerOrigin(CPoint(x, y));
    emit rulerZeroChanged(QPoint(x, y));
}

void CDesignView::PutPatternInWorkArea(CGPattern& pattern) {
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0.0;
    pattern.GetPlacement(inWorkArea, offset, centre, angle);
    pattern.SetPlacement(1, offset, centre, angle);
}

void CDesignView::TakePatternsOutOfWorkArea() {
    if (!m_pStyle) return;
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        if (!pattern || !pattern->IsInWorkArea()) continue;
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0.0;
        pattern->GetPlacement(inWorkArea, offset, centre, angle);
        pattern->SetPlacement(0, offset, centre, angle);
        PatternSelection().Remove(pattern);
    }
    InvalidateView();
}

void CDesignView::PanTo(int x, int y, bool updateScrollBars) {
    if (m_pStyle) SetZoom(m_pStyle->GetViewScale(), x, y, updateScrollBars);
}

void CDesignView::ZoomByFactorAt(double factor, CPoint model) {
    if (!m_pStyle || !(factor > 0.0)) return;
    // The bars' maximum is the range plus half a page.
    auto range = [](const QScrollBar* bar) { return bar->maximum() > 0 ? bar->maximum() - bar->pageStep() : 0; };
    bool bothRangesLong = range(horizontalScrollBar()) > 24999 && range(verticalScrollBar()) > 24999;
    if (factor > 1.0 && bothRangesLong) return;
    double scale = m_pStyle->GetViewScale();
    double newScale = scale / factor;
    CPoint o = m_pStyle->GetViewOrigin();
    SetZoom(newScale, model.x - RoundToInt((model.x - o.x) * newScale / scale),
            model.y - RoundToInt((model.y - o.y) * newScale / scale), true);
}

double CDesignView::GetScreenPixelsPerMMX() const { return logicalDpiX() / 25.4; }
double CDesignView::GetScreenPixelsPerMMY() const { return logicalDpiY() / 25.4; }

namespace {

constexpr int kFreePlacementGapMm = 60;

// The scale that shows the rectangle within w x h pixels.
double ScaleToShow(const CRect& r, int w, int h) {
    return std::max(r.Width() / double(std::max(1, w)), r.Height() / double(std::max(1, h)));
}

}  // namespace

CPoint CDesignView::FindFreePlacement(CSize size, CPoint current) {
    CRect e = GetPatternExtent();
    if (!m_pStyle || e.IsRectEmpty()) return current;
    int gap = kFreePlacementGapMm * m_pStyle->GetUnitsPerMM();
    int margin = Config().ZoomAllMargin;
    int w = viewport()->width() - 2 * margin, h = viewport()->height() - 2 * margin;
    CPoint right(e.right + gap, e.top), below(e.left, e.bottom + gap);
    CRect withRight, withBelow;
    withRight.UnionRect(e, CRect(right, size));
    withBelow.UnionRect(e, CRect(below, size));
    return ScaleToShow(withRight, w, h) <= ScaleToShow(withBelow, w, h) ? right : below;
}

void CDesignView::FitPatternsToClient() {
    if (!m_pStyle) return;
    SetZoom(m_pStyle->GetViewScale(), 0, 0, false);
    CRect e = GetPatternExtent();
    if (e.IsRectEmpty()) return;
    int margin = Config().ZoomAllMargin;
    int W = viewport()->width(), H = viewport()->height();
    double usableW = std::max(1, W - 2 * margin - 1), usableH = std::max(1, H - 2 * margin - 1);
    double scale = std::max(e.Width() / usableW, e.Height() / usableH);
    if (!(scale > 0.0)) return;
    SetZoom(scale, RoundToInt((e.left + e.right) / 2.0 - (W - 1) / 2.0 * scale),
            RoundToInt((e.top + e.bottom) / 2.0 - (H - 1) / 2.0 * scale), true);
}
