// The print command: the drawing as the view shows it, structure lines and
// the pieces of the work area, fitted onto one page of the system's printer
// or of a PDF file. Print views with sizes, scales and pictures are the
// printing subsystem's.
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/qpainter_draw_context.h"
#include "model/design_element.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

// Something to print: pieces in the work area while pieces are shown, or
// a visible structure element while structure lines are.
bool HasPrintableDrawing(const CGStyle& style) {
    if (Config().ShowPatternPieces && style.GetWorkAreaPatternCount() > 0) return true;
    if (!Config().ShowStructureLines) return false;
    for (int i = 0; i < style.GetDesignElementCount(); ++i) {
        if (style.GetDesignElementAt(i)->IsVisible()) return true;
    }
    return false;
}

}  // namespace

bool CMainFrame::OnPrintPatterns() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !HasPrintableDrawing(*style)) return false;
    QPrinter printer(QPrinter::HighResolution);
    if (m_pathChooser) {
        const std::optional<std::string> pdf = m_pathChooser(ID_FILE_PRINT_PATTERNS);
        if (!pdf) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(*pdf));
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect client = m_pView->viewport()->rect();
    const QRect page = painter.viewport();
    if (client.isEmpty() || page.isEmpty()) return false;
    // The view's client area, scaled to fit the page with its proportions.
    const double fit = std::min(double(page.width()) / client.width(), double(page.height()) / client.height());
    painter.setViewport(page.left(), page.top(), int(client.width() * fit), int(client.height() * fit));
    painter.setWindow(client);
    CQPainterDrawContext dc(painter, DrawKind::Smooth);
    m_pView->OnDraw(dc, CRect(0, 0, client.width(), client.height()));
    return painter.end();
}
