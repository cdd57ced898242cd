#include "output/print/pattern_print.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/design_element.h"
#include "model/length_record.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "model/style_records.h"
#include "output/print/a4_pdf.h"
#include "output/print/qpainter_draw_context.h"

CPrintPatternView::CPrintPatternView(CGStyle& style, const PrintPatternSettings& settings, std::vector<int> sizeFlags,
                                     PrintDisplaySwitches display)
    : style(style), settings(settings), sizeFlags(std::move(sizeFlags)), display(display) {}

bool CPrintPatternView::HasVisibleStructure() const {
    if (!display.showStructureLines) return false;
    for (int i = 0; i < style.GetDesignElementCount(); ++i)
        if (CGDPPrimitive* e = style.GetDesignElementAt(i); e && e->IsVisible()) return true;
    return false;
}

bool CPrintPatternView::HasContent() const {
    if (HasVisibleStructure()) return true;
    if (!display.showPieces || style.GetWorkAreaPatternCount() == 0) return false;
    return std::any_of(sizeFlags.begin(), sizeFlags.end(), [](int f) { return f != 0; });
}

bool CPrintPatternView::Chosen(const CGPattern* p) const {
    return !usePieces || std::find(onlyPieces.begin(), onlyPieces.end(), p) != onlyPieces.end();
}

CRect CPrintPatternView::MeasureContent(long long& w, long long& h) {
    const int n = static_cast<int>(std::count_if(sizeFlags.begin(), sizeFlags.end(), [](int f) { return f != 0; }));
    structureExtent = CRect();
    pieceExtent = CRect();
    CRect total;
    if (display.showStructureLines) {
        for (int i = 0; i < style.GetMeasureRecordCount(); ++i)
            if (CGLengthRecord* r = style.GetMeasureRecordAt(i); r && r->IsShown())
                structureExtent.UnionRect(structureExtent, r->GetBoundRect());
        for (int i = 0; i < style.GetDesignElementCount(); ++i)
            if (CGDPPrimitive* e = style.GetDesignElementAt(i); e && e->IsVisible())
                structureExtent.UnionRect(structureExtent, e->GetBoundRect(style.GetBaseSize()));
        total = structureExtent;
    }
    w = total.Width();
    h = total.Height();
    if (display.showPieces) {
        for (CGPattern* p : style.GetWorkAreaPatterns())
            if (Chosen(p))
                for (int s = 0; s < p->GetSizeCount(); ++s)
                    if (Flagged(s)) pieceExtent.UnionRect(pieceExtent, p->GetSizeViewRect(s));
        total.UnionRect(structureExtent, pieceExtent);
        w = total.Width();
        h = total.Height();
        if (!settings.overlapSizes && n > 1) w += static_cast<long long>(pieceExtent.Width()) * (n - 1);
    }
    return total;
}

void CPrintPatternView::BeginPrinting(const PrintPageDevice& dev) {
    device = dev;
    const double L3 = settings.marginLeft + 3, R3 = settings.marginRight + 3;
    const double T3 = settings.marginTop + 3, B3 = settings.marginBottom + 3;
    long long w = 0, h = 0;
    const CRect total = MeasureContent(w, h);
    printableWidth = RoundToInt(device.width - (settings.marginLeft + settings.marginRight) / 25.4 * device.dpiX);
    printableHeight = RoundToInt(device.height - (settings.marginTop + settings.marginBottom) / 25.4 * device.dpiY);
    const double fitWidth = device.width - (L3 + R3) / 25.4 * device.dpiX;
    const double fitHeight = device.height - (T3 + B3) / 25.4 * device.dpiY;
    const double sx = fitWidth > 0 ? w / (fitWidth / device.dpiX * 25.4 * paperUnitsPerMM) : 0;
    const double sy = fitHeight > 0 ? h / (fitHeight / device.dpiY * 25.4 * paperUnitsPerMM) : 0;
    drawScale = std::max(sx, sy);
    // Nothing with an extent (or margins that leave no room): draw 1:1
    // rather than divide by a zero scale.
    if (!(drawScale > 0) || !std::isfinite(drawScale)) drawScale = style.GetUnitsPerMM() / paperUnitsPerMM;
    const int offL = std::max(0, static_cast<int>(L3)), offT = std::max(0, static_cast<int>(T3));
    pageOriginX = static_cast<int>(total.left - offL * drawScale * 10);
    pageOriginY = static_cast<int>(total.top - offT * drawScale * 10);
}

bool CPrintPatternView::BeginPicture(double scale, int dpi, int& widthPx, int& heightPx) {
    long long w = 0, h = 0;
    const CRect total = MeasureContent(w, h);
    const double unitsPerMM = style.GetUnitsPerMM();
    if (!(scale > 0) || !std::isfinite(scale) || dpi <= 0 || unitsPerMM <= 0 || w <= 0 || h <= 0) return false;
    constexpr double kRimMM = 3.0;
    const double widthMM = (w / unitsPerMM + 2 * kRimMM) * scale, heightMM = (h / unitsPerMM + 2 * kRimMM) * scale;
    const double wide = widthMM / 25.4 * dpi, high = heightMM / 25.4 * dpi;
    // A picture beyond this would not be kept in memory.
    constexpr double kLargestSide = 20000;
    if (!(wide >= 1 && high >= 1 && wide <= kLargestSide && high <= kLargestSide)) return false;
    widthPx = RoundToInt(wide);
    heightPx = RoundToInt(high);
    device = PrintPageDevice{double(dpi), double(dpi), widthPx, heightPx};
    printableWidth = widthPx;
    printableHeight = heightPx;
    drawScale = unitsPerMM / (paperUnitsPerMM * scale);
    settings.printBorder = 0;   // a picture has no page to frame
    pageOriginX = static_cast<int>(total.left - kRimMM * unitsPerMM);
    pageOriginY = static_cast<int>(total.top - kRimMM * unitsPerMM);
    return true;
}

int CPrintPatternView::SharedGrainLineSize(const CGPattern& pattern) const {
    const int sizes = std::min<int>(pattern.GetSizeCount(), static_cast<int>(sizeFlags.size()));
    bool same = true, samePlace = settings.overlapSizes != 0;
    CGPPrimitive* reference = nullptr;
    pattern.FindSizeElementByType(0, kGrainLine, reference);
    if (settings.overlapSizes) {
        for (int s = 1; s < sizes; ++s) {
            CGPPrimitive* g = nullptr;
            if (pattern.FindSizeElementByType(s, kGrainLine, g) && g != reference) same = false;
        }
        CGPPrimitive* baseGrain = nullptr;
        if (same && pattern.FindSizeElementByType(style.GetBaseSize(), kGrainLine, baseGrain) && baseGrain) {
            CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
            auto* p1 = baseGrain->GetEndElements(e1, e2) ? dynamic_cast<CGDPoint*>(e1) : nullptr;
            auto* p2 = dynamic_cast<CGDPoint*>(e2);
            for (int s = 1; p1 && p2 && s < sizes; ++s)
                if (p1->GetPosition(s) != p1->GetPosition(0) || p2->GetPosition(s) != p2->GetPosition(0)) samePlace = false;
        }
    }
    if (!same || !samePlace) return -1;
    const int base = style.GetBaseSize();
    if (Flagged(base)) return base;
    for (int s = base + 1; s < sizes; ++s)
        if (Flagged(s)) return s;
    for (int s = base - 1; s >= 0; --s)
        if (Flagged(s)) return s;
    return -1;
}

CRect CPrintPatternView::BorderRect() const {
    const int x0 = std::max(0, RoundToInt(settings.marginLeft * 10));
    const int y0 = std::max(0, RoundToInt(settings.marginTop * 10));
    const int w = RoundToInt(printableWidth / device.dpiX * 25.4 * 10);
    const int h = RoundToInt(printableHeight / device.dpiY * 25.4 * 10);
    return CRect(x0, y0, w > 0 ? x0 + w : w, h > 0 ? y0 + h : h);
}

void CPrintPatternView::DrawPage(CDrawContext& dc) {
    // The chosen sizes are the shown ones while the page is drawn.
    std::vector<int> savedShown;
    for (int s = 0; s < style.GetSizeCount(); ++s) {
        CGSizeItem* item = style.GetSize(s);
        savedShown.push_back(item ? item->IsShown() : 0);
        if (item) item->SetShown(Flagged(s) ? 1 : 0);
    }
    const CPen oldPen = dc.SelectObject(CPen{PS_SOLID, 2.0f, 0});
    const CPoint origin(pageOriginX, pageOriginY);
    if (display.showStructureLines) {
        if (display.showVariableNotes)
            for (int i = 0; i < style.GetMeasureRecordCount(); ++i)
                if (CGLengthRecord* r = style.GetMeasureRecordAt(i); r && r->IsShown()) r->Draw(&dc, drawScale, origin);
        for (int i = 0; i < style.GetDesignElementCount(); ++i)
            if (CGDPPrimitive* e = style.GetDesignElementAt(i)) e->DrawAt(style.GetBaseSize(), &dc, drawScale, origin);
    }
    if (display.showPieces) {
        for (int i = 0; i < style.GetPatternCount(); ++i) {
            CGPattern* p = style.GetPatternAt(i);
            if (!p || !p->IsInWorkArea() || p->IsLinkedTwin() || !Chosen(p)) continue;
            const int grainSize = SharedGrainLineSize(*p);
            const CPoint pieceOrigin = p->GetPlacementOffset() - style.GetViewOrigin() + origin;
            int twin = 0;
            CGPattern* partner = nullptr;
            p->GetLinkedTwin(twin, partner);
            auto sizeOrigin = [&](int k) {
                return settings.overlapSizes ? pieceOrigin : CPoint(pieceOrigin.x - pieceExtent.Width() * k, pieceOrigin.y);
            };
            int k = 0;
            for (int s = 0; s < p->GetSizeCount(); ++s) {
                if (!Flagged(s)) continue;
                p->RefreshSize(s);
                p->DrawSizePictures(&dc, s, drawScale, sizeOrigin(k++));
                p->RefreshSize(s);
            }
            k = 0;
            for (int s = 0; s < p->GetSizeCount(); ++s) {
                if (!Flagged(s)) continue;
                const CPoint at = sizeOrigin(k++);
                if (partner && p->GetShadow()) {
                    partner->RefreshSize(s);
                    partner->DrawSizeElements(&dc, s, drawScale, at, grainSize);
                    partner->RefreshSize(s);
                }
                p->RefreshSize(s);
                p->DrawSizeElements(&dc, s, drawScale, at, grainSize);
                p->RefreshSize(s);
            }
        }
    }
    if (settings.printBorder) {
        const CPen dotted = dc.SelectObject(CPen{PS_DOT, 1.0f, 0});
        const CRect b = BorderRect();
        const CPoint corners[] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
        dc.Polyline(std::span<const CPoint>(corners, 5));
        dc.SelectObject(dotted);
    }
    dc.SelectObject(oldPen);
    for (int s = 0; s < style.GetSizeCount() && s < static_cast<int>(savedShown.size()); ++s)
        if (CGSizeItem* item = style.GetSize(s)) item->SetShown(savedShown[s]);
}

bool PrintPatternsOnDevice(CPrintPatternView& view, QPagedPaintDevice& target) {
    QPainter painter;
    if (!painter.begin(&target)) return false;
    PrintPageDevice device;
    device.dpiX = target.logicalDpiX();
    device.dpiY = target.logicalDpiY();
    device.width = target.width();
    device.height = target.height();
    view.BeginPrinting(device);
    // Tenths of a millimetre, y down, from the page's corner.
    painter.scale(device.dpiX / 254.0, device.dpiY / 254.0);
    {
        CQPainterDrawContext dc(painter, DrawKind::Print);
        view.DrawPage(dc);
    }
    return painter.end();
}

bool PrintPatternsToPdf(CPrintPatternView& view, const std::string& path, std::string& error) {
    return WriteA4Pdf(path, 300, [&](QPdfWriter& pdf) { return PrintPatternsOnDevice(view, pdf); }, error);
}

bool WritePatternBitmap(CPrintPatternView& view, double scale, int dpi, const std::string& path, std::string& error) {
    int width = 0, height = 0;
    if (!view.BeginPicture(scale, dpi, width, height)) {
        error = "nothing to draw at this scale";
        return false;
    }
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) {
        error = "the picture is too large";
        return false;
    }
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(RoundToInt(dpi / 0.0254));
    picture.setDotsPerMeterY(RoundToInt(dpi / 0.0254));
    {
        QPainter painter(&picture);
        // Tenths of a millimetre, y down, from the picture's corner.
        painter.scale(dpi / 254.0, dpi / 254.0);
        CQPainterDrawContext dc(painter, DrawKind::Print);
        view.DrawPage(dc);
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
