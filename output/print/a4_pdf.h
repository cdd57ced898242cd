// Writing print views to an A4 PDF file without margins.
#pragma once

#include <QPdfWriter>

#include <functional>
#include <string>

#include "platform/drawing_context.h"

// Opens path as an A4 PDF with no margins at dpi dots per inch and lets paint
// draw on it; paint returns false when the painting fails. Sets error to
// "Cannot write <path>" and returns false when it does.
bool WriteA4Pdf(const std::string& path, int dpi, const std::function<bool(QPdfWriter&)>& paint,
                std::string& error);

// Paints pageCount pages (numbered from 1) on pdf, each on a fresh page with
// unitsPerInch logical units to the inch. False when painting cannot begin or
// end.
bool PaintPdfPages(QPdfWriter& pdf, double unitsPerInch, int pageCount,
                   const std::function<void(CDrawContext& dc, int page)>& drawPage);
// The same on any paged device (a printer, the print preview), at the
// device's own resolution.
bool PaintDevicePages(QPagedPaintDevice& device, double unitsPerInch, int pageCount,
                      const std::function<void(CDrawContext& dc, int page)>& drawPage);
