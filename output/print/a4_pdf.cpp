#include "output/print/a4_pdf.h"

#include <QPageSize>
#include <QPainter>

#include "output/print/qpainter_draw_context.h"

bool WriteA4Pdf(const std::string& path, int dpi, const std::function<bool(QPdfWriter&)>& paint,
                std::string& error) {
    QPdfWriter pdf(QString::fromStdString(path));
    pdf.setResolution(dpi);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!paint(pdf)) {
        error = "Cannot write " + path;
        return false;
    }
    return true;
}

bool PaintPdfPages(QPdfWriter& pdf, double unitsPerInch, int pageCount,
                   const std::function<void(CDrawContext& dc, int page)>& drawPage) {
    return PaintDevicePages(pdf, unitsPerInch, pageCount, drawPage);
}

bool PaintDevicePages(QPagedPaintDevice& device, double unitsPerInch, int pageCount,
                      const std::function<void(CDrawContext& dc, int page)>& drawPage) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dpi = device.logicalDpiX();
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) device.newPage();
        painter.resetTransform();
        painter.scale(dpi / unitsPerInch, dpi / unitsPerInch);
        CQPainterDrawContext dc(painter, DrawKind::Print);
        drawPage(dc, page);
    }
    return painter.end();
}
