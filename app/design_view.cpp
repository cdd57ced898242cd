#include "app/design_view.h"

#include <QPainter>

#include "app/qpainter_draw_context.h"

CDesignView::CDesignView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The picture covers the whole client area at every repaint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
}

void CDesignView::OnDraw(CDrawContext& dc, const CRect& client) {
    CSelectObject<CBrush> brush(dc, CBrush{BS_SOLID, m_crBackground});
    CSelectObject<CPen> pen(dc, CPen{PS_SOLID, 1.0f, m_crBackground});
    dc.Rectangle(client);
}

void CDesignView::paintEvent(QPaintEvent*) {
    QSize size = viewport()->size();
    if (size.isEmpty()) return;
    if (m_back.size() != size) m_back = QImage(size, QImage::Format_RGB32);
    {
        QPainter painter(&m_back);
        CQPainterDrawContext dc(painter, DrawKind::Plain);
        OnDraw(dc, CRect(0, 0, size.width(), size.height()));
    }
    QPainter window(viewport());
    window.drawImage(0, 0, m_back);
}
