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
#include "tools/base/tool_table.h"
#include "app/view_grain_size.h"
#include "app/view_pattern_selection.h"
#include "geometry/draw_primitives.h"
#include "geometry/point_transforms.h"
#include "model/structure/structure_settings.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"
#include "model/style.h"
#include "settings/theme.h"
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
    if (m_pStyle && Config().Display.CheckPatternErrors) emit errorCheckRequested();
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
    // Only the scissors draw an underlay: the contour they have picked.
    if (m_pCurTool) m_pCurTool->DrawUnderlay(&dc);
    DrawStructure(dc, visible);
    DrawPieces(dc, visible);
    DrawPendingStyle(dc);
    DrawOverlays(dc, client);
    DrawToolFeedback(dc);

    dc.SetBkMode(oldBk);
    dc.SetTextColor(oldText);
}

void CDesignView::DrawPieceFills(CDrawContext& dc, const CRect& visible) {
    int base = m_pStyle->GetBaseSize();
    CGSizeItem* baseSize = m_pStyle->GetSize(base);
    if (!baseSize || !baseSize->IsShown() || !Config().FillPatterns || !Config().ShowPatternPieces) return;
    const auto& colours = Config().Theme.Colors;
    const CPatternSelection& selection = PatternSelection();
    // Unselected pieces first, then the selected ones and the two marking
    // lists, each in its colour over the earlier passes.
    std::vector<CGPattern*> unselected;
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        if (pattern && !selection.IsInAnyList(pattern)) unselected.push_back(pattern);
    }
    const std::pair<const std::vector<CGPattern*>*, COLORREF> passes[] = {
        {&unselected, colours[kUnselectedPiece]},
        {&selection.GetList(CPatternSelection::kSelected), colours[kSelectedPiece]},
        {&selection.GetList(CPatternSelection::kMark1), colours[kPieceMark1]},
        {&selection.GetList(CPatternSelection::kMark2), colours[kPieceMark2]},
    };
    for (const auto& [patterns, fill] : passes) {
        for (CGPattern* pattern : *patterns) {
            // The lists may still name pieces of a style that is gone.
            if (m_pStyle->GetPatternIndex(pattern) < 0) continue;
            if (!pattern->IsInWorkArea() || pattern->IsLinkedTwin()) continue;
            if (Intersects(pattern->GetSizeViewRect(base), visible)) FillPiece(dc, *pattern, *baseSize, fill);
        }
    }
}

void CDesignView::FillPiece(CDrawContext& dc, CGPattern& pattern, CGSizeItem& baseSize, COLORREF fill) {
    int base = m_pStyle->GetBaseSize();
    double s = m_pStyle->GetViewScale();
    float width = Config().Display.ScreenLineThickness + 1.0f;
    COLORREF background = GetBackgroundColor();
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0.0;
    pattern.GetPlacement(inWorkArea, offset, centre, angle);
    CPieceContours contours = PieceContours(pattern, base, centre, angle);
    COLORREF line = pattern.IsSymmetric() ? background : baseSize.GetColor();
    if (dc.GetKind() == DrawKind::Smooth) {
        // Inner outlines become holes of one area.
        std::vector<CPointList> all{contours.outline};
        all.insert(all.end(), contours.holes.begin(), contours.holes.end());
        FillModelContours(&dc, all, PS_SOLID, width, line, fill, s, offset.x, offset.y);
        return;
    }
    FillModelPolygon(&dc, contours.outline, PS_SOLID, width, line, fill, s, offset.x, offset.y);
    for (const CPointList& hole : contours.holes) {
        FillModelPolygon(&dc, hole, PS_SOLID, width, baseSize.GetColor(), background, s, offset.x, offset.y);
    }
}

void CDesignView::DrawStructure(CDrawContext& dc, const CRect& visible) {
    int base = m_pStyle->GetBaseSize();
    double s = m_pStyle->GetViewScale();
    CPoint o = m_pStyle->GetViewOrigin();
    if (Config().ShowStructureLines && Config().ShowVariableAnnotations) {
        for (int i = 0; i < m_pStyle->GetMeasureRecordCount(); ++i) {
            CGLengthRecord* record = m_pStyle->GetMeasureRecordAt(i);
            if (record && record->IsShown()) record->Draw(&dc, s, o);
        }
    }
    for (int i = 0; i < m_pStyle->GetDesignElementCount(); ++i) {
        CGDPPrimitive* element = m_pStyle->GetDesignElementAt(i);
        if (!element) continue;
        bool guide = element->GetType() == kGuideLineType;
        if (guide ? !Config().Display.ShowDatumLines : !Config().ShowStructureLines) continue;
        if (!guide && !Intersects(element->GetBoundRect(base), visible)) continue;
        element->DrawAt(base, &dc, s, o);
    }
}

namespace {

// The shown sizes other than the base size, plain sizes before group bases.
std::vector<int> OtherShownSizes(const CGStyle& style) {
    std::vector<int> sizes;
    for (bool groupBases : {false, true}) {
        for (int size = 0; size < style.GetSizeCount(); ++size) {
            CGSizeItem* item = style.GetSize(size);
            if (size == style.GetBaseSize() || !item || !item->IsShown()) continue;
            if ((item->IsGroupBase() != 0) == groupBases) sizes.push_back(size);
        }
    }
    return sizes;
}

bool IsVisibleInSomeSize(const CGStyle& style, CGPattern& pattern, const CRect& visible) {
    for (int size = 0; size < style.GetSizeCount(); ++size)
        if (Intersects(pattern.GetSizeViewRect(size), visible)) return true;
    return false;
}

}  // namespace

namespace {

// The seam allowance amounts are switched off (in the switch the curve
// drawing reads) while the sizes under the base size are drawn.
class CSeamAmountsOff {
public:
    CSeamAmountsOff() : m_remembered(CurveSettings().showSeamAmounts) { CurveSettings().showSeamAmounts = 0; }
    ~CSeamAmountsOff() { CurveSettings().showSeamAmounts = m_remembered; }
    CSeamAmountsOff(const CSeamAmountsOff&) = delete;
    CSeamAmountsOff& operator=(const CSeamAmountsOff&) = delete;

private:
    int m_remembered;
};

// The cut lines and alignment marks of line grading take the colours of
// the display settings.
void UseGradingLineColours() {
    const CDisplaySettings& display = Config().Display;
    CModelSettings& model = ModelSettings();
    model.lineGradeColour1 = display.HorizontalCutColor;
    model.lineGradeColour2 = display.VerticalCutColor;
    model.lineGradeColourOther = display.SlantCutColor;
    model.markerFillColour = display.LineGradeAlignColor;
}

}  // namespace

void CDesignView::DrawPieces(CDrawContext& dc, const CRect& visible) {
    if (!Config().ShowPatternPieces) return;
    UseGradingLineColours();
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        if (!pattern || !pattern->IsInWorkArea() || pattern->IsLinkedTwin()) continue;
        DrawShadow(dc, *pattern, visible);
        if (IsVisibleInSomeSize(*m_pStyle, *pattern, visible)) DrawPiece(dc, *pattern, visible);
    }
}

void CDesignView::DrawShadow(CDrawContext& dc, CGPattern& pattern, const CRect& visible) {
    int twin = 0;
    CGPattern* partner = nullptr;
    pattern.GetLinkedTwin(twin, partner);
    if (!pattern.GetShadow() || !partner || !IsVisibleInSomeSize(*m_pStyle, *partner, visible)) return;
    int base = m_pStyle->GetBaseSize();
    double s = m_pStyle->GetViewScale();
    CPoint offset = partner->GetPlacementOffset();
    {
        CSeamAmountsOff off;
        for (int size : OtherShownSizes(*m_pStyle)) partner->DrawSizeElements(&dc, size, s, offset);
    }
    CGSizeItem* baseItem = m_pStyle->GetSize(base);
    if (baseItem && baseItem->IsShown()) partner->DrawSizeElements(&dc, base, s, offset);
}

void CDesignView::DrawPiece(CDrawContext& dc, CGPattern& pattern, const CRect& /*visible*/) {
    int base = m_pStyle->GetBaseSize();
    double s = m_pStyle->GetViewScale();
    CPoint offset = pattern.GetPlacementOffset();
    const int grainSize = GrainLineDrawSize(*m_pStyle, pattern);
    CGSizeItem* baseItem = m_pStyle->GetSize(base);
    bool baseShown = baseItem && baseItem->IsShown();
    const std::vector<int> others = OtherShownSizes(*m_pStyle);
    // Other sizes first, group bases over them, the base size on top;
    // seam allowance amounts only in the base size.
    {
        CSeamAmountsOff off;
        for (int size : others) pattern.DrawSizePictures(&dc, size, s, offset);
        if (baseShown) pattern.DrawSizePictures(&dc, base, s, offset);
        for (int size : others) pattern.DrawSizeElements(&dc, size, s, offset, grainSize);
    }
    if (baseShown) pattern.DrawSizeElements(&dc, base, s, offset, grainSize);
    if (Config().ShowGradingLines) pattern.DrawLineGrades(&dc, s, offset);
    if (m_bWorkAreaLines) MarkPieceOutsideWorkArea(dc, pattern);
}

void CDesignView::DrawPendingStyle(CDrawContext& dc) {
    if (!m_pPlaceStyle) return;
    double s = m_pStyle->GetViewScale() / PreviewRatio();
    int base = m_pPlaceStyle->GetBaseSize();
    CSelectObject<CPen> pen(dc, CPen{PS_SOLID, 1.0f, Config().CurrentLineColor});
    for (int i = 0; i < m_pPlaceStyle->GetDesignElementCount(); ++i) {
        CGDPPrimitive* element = m_pPlaceStyle->GetDesignElementAt(i);
        if (element) element->DrawAt(base, &dc, s, m_ptPlaceOrigin);
    }
}

void CDesignView::DrawOverlays(CDrawContext& dc, const CRect& client) {
    if (m_bNumberedLines) DrawNumberedLines(dc);
    if (m_bWorkAreaLines) DrawWorkAreaLines(dc, client);
    if (m_bPageFrame) DrawPageFrame(dc);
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
        dc.SetClientRect(CRect(0, 0, size.width() - 1, size.height() - 1));   // guide lines clip to it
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
    InvalidateView();
}
