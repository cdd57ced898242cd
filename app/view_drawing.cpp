// Drawing the style in the design view. Every repaint composes the whole
// picture, layer by layer: background, piece fills, structure lines, the
// pieces size by size (the base size last, on top), then the current tool's
// feedback. The plain path draws with whole pixels like the classic screen
// device; with smooth curves on the same layers go through the smooth path.
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

#include "app/design_view.h"
#include "app/qpainter_draw_context.h"
#include "app/tool_table.h"
#include "geometry/draw_primitives.h"
#include "geometry/point_transforms.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

constexpr int kGuideLineType = 8;

bool Intersects(const CRect& a, const CRect& b) {
    CRect r;
    return r.IntersectRect(a, b);
}

// The base-size outline of a piece and its inner outlines, turned by the
// piece's placement (still in model units, mapped with the offset).
struct CPieceContours {
    CPointList outline;
    std::vector<CPointList> holes;
};

CPointList PlacedPoints(CGPPrimitive* element, int size, CPoint centre, double angle) {
    CPointList points, turned;
    element->GetPoints(size, points);
    RotatePointList(points, centre.x, centre.y, std::sin(angle), std::cos(angle), turned);
    return turned;
}

CPieceContours PieceContours(CGPattern& pattern, int size, CPoint centre, double angle) {
    CPieceContours contours;
    CGPPrimitive* element = nullptr;
    if (pattern.FindSizeElementByType(size, kOutline, element)) contours.outline = PlacedPoints(element, size, centre, angle);
    int position = 0;
    while (position >= 0 && pattern.FindSizeElementByTypeFrom(size, kInnerOutline, position, element)) {
        contours.holes.push_back(PlacedPoints(element, size, centre, angle));
    }
    return contours;
}

}  // namespace

COLORREF CDesignView::GetBackgroundColor() const { return Config().Theme.Colors[kViewBackground]; }

void CDesignView::OnDraw(CDrawContext& dc, const CRect& client) {
    if (IsLoading() || m_bDrawing) return;
    m_bDrawing = true;
    DrawLayers(dc, client);
    m_bDrawing = false;
}

void CDesignView::DrawLayers(CDrawContext& dc, const CRect& client) {
    if (!m_pStyle) return;   // no style: nothing, not even the background
    COLORREF background = GetBackgroundColor();
    {
        CSelectObject<CBrush> brush(dc, CBrush{BS_SOLID, background});
        CSelectObject<CPen> pen(dc, CPen{PS_SOLID, 1.0f, background});
        dc.Rectangle(client);
    }
    LOGFONT font = Config().SystemDisplayFont;
    if (font.lfHeight == 0) font.lfHeight = 8;
    font.lfEscapement = font.lfOrientation = 0;
    CSelectObject<LOGFONT> selectedFont(dc, font);
    COLORREF oldText = dc.SetTextColor(Config().CurrentLineColor);
    int oldBk = dc.SetBkMode(TRANSPARENT);

    double s = m_pStyle->GetViewScale();
    CPoint o = m_pStyle->GetViewOrigin();
    CRect visible;
    ViewToModelXY(-1, -1, s, o.x, o.y, visible.left, visible.top);
    ViewToModelXY(client.right, client.bottom, s, o.x, o.y, visible.right, visible.bottom);
    DrawPieceFills(dc, visible);
    DrawStructure(dc, visible);
    DrawPieces(dc, visible);
    DrawToolFeedback(dc);

    dc.SetBkMode(oldBk);
    dc.SetTextColor(oldText);
}

void CDesignView::DrawPieceFills(CDrawContext& dc, const CRect& visible) {
    int base = m_pStyle->GetBaseSize();
    CGSizeItem* baseSize = m_pStyle->GetSize(base);
    if (!baseSize || !baseSize->IsShown() || !Config().FillPatterns || !Config().ShowPatternPieces) return;
    double s = m_pStyle->GetViewScale();
    float width = Config().Display.ScreenLineThickness + 1.0f;
    COLORREF background = GetBackgroundColor();
    COLORREF fill = Config().Theme.Colors[kUnselectedPiece];
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        if (!pattern || !pattern->IsInWorkArea() || pattern->IsLinkedTwin()) continue;
        if (!Intersects(pattern->GetSizeViewRect(base), visible)) continue;
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0.0;
        pattern->GetPlacement(inWorkArea, offset, centre, angle);
        CPieceContours contours = PieceContours(*pattern, base, centre, angle);
        COLORREF line = pattern->IsSymmetric() ? background : baseSize->GetColor();
        if (dc.GetKind() == DrawKind::Smooth) {
            // Inner outlines become holes of one area.
            std::vector<CPointList> all{contours.outline};
            all.insert(all.end(), contours.holes.begin(), contours.holes.end());
            FillModelContours(&dc, all, PS_SOLID, width, line, fill, s, offset.x, offset.y);
            continue;
        }
        FillModelPolygon(&dc, contours.outline, PS_SOLID, width, line, fill, s, offset.x, offset.y);
        for (const CPointList& hole : contours.holes) {
            FillModelPolygon(&dc, hole, PS_SOLID, width, baseSize->GetColor(), background, s, offset.x, offset.y);
        }
    }
}

void CDesignView::DrawStructure(CDrawContext& dc, const CRect& visible) {
    int base = m_pStyle->GetBaseSize();
    double s = m_pStyle->GetViewScale();
    CPoint o = m_pStyle->GetViewOrigin();
    for (int i = 0; i < m_pStyle->GetDesignElementCount(); ++i) {
        CGDPPrimitive* element = m_pStyle->GetDesignElementAt(i);
        if (!element) continue;
        bool guide = element->GetType() == kGuideLineType;
        if (guide ? !Config().Display.ShowDatumLines : !Config().ShowStructureLines) continue;
        if (!guide && !Intersects(element->GetBoundRect(base), visible)) continue;
        element->DrawAt(base, &dc, s, o);
    }
}

void CDesignView::DrawPieces(CDrawContext& dc, const CRect& visible) {
    if (!Config().ShowPatternPieces) return;
    int base = m_pStyle->GetBaseSize();
    double s = m_pStyle->GetViewScale();
    int& seamAmounts = Config().Display.ShowSeamAmounts;
    const int rememberedSeamAmounts = seamAmounts;
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        if (!pattern || !pattern->IsInWorkArea() || pattern->IsLinkedTwin()) continue;
        if (!Intersects(GetPatternSizesRect(*pattern), visible)) continue;
        CPoint offset = pattern->GetPlacementOffset();
        // Other sizes first, group bases over them, the base size on top;
        // seam allowance amounts only in the base size.
        seamAmounts = 0;
        for (bool groupBases : {false, true}) {
            for (int size = 0; size < m_pStyle->GetSizeCount(); ++size) {
                CGSizeItem* item = m_pStyle->GetSize(size);
                if (size == base || !item || !item->IsShown() || (item->IsGroupBase() != 0) != groupBases) continue;
                pattern->DrawSizeElements(&dc, size, s, offset);
            }
        }
        seamAmounts = rememberedSeamAmounts;
        CGSizeItem* baseItem = m_pStyle->GetSize(base);
        if (baseItem && baseItem->IsShown()) pattern->DrawSizeElements(&dc, base, s, offset);
        if (Config().ShowGradingLines) pattern->DrawLineGrades(&dc, s, offset);
    }
    seamAmounts = rememberedSeamAmounts;
}

void CDesignView::DrawToolFeedback(CDrawContext& dc) {
    CKRVTool* tool = m_bBaseLineMode ? GetTool(kToolBaseLine) : m_pCurTool;
    if (tool) tool->Draw(&dc);
    if (m_bTempZoom) GetTool(kToolZoom)->Draw(&dc);
}

QImage CDesignView::RenderImage() {
    QSize size = viewport()->size();
    if (size.isEmpty()) return {};
    if (m_back.size() != size) m_back = QImage(size, QImage::Format_RGB32);
    {
        QPainter painter(&m_back);
        CQPainterDrawContext dc(painter, Config().SmoothCurves ? DrawKind::Smooth : DrawKind::Plain);
        OnDraw(dc, CRect(0, 0, size.width(), size.height()));
    }
    emit drawn();
    return m_back;
}

void CDesignView::paintEvent(QPaintEvent*) {
    // Without a style the window keeps what it showed: the last picture.
    QImage picture = RenderImage();
    if (picture.isNull()) return;
    QPainter window(viewport());
    window.drawImage(0, 0, picture);
}

void CDesignView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    g_rcViewClient = CRect(0, 0, viewport()->width() - 1, viewport()->height() - 1);
    InvalidateView();
}
