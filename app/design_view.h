// The design view: the work area in the middle of the main window where the
// style is drawn and the tools take the mouse and the keyboard. Each repaint
// composes the whole picture in an off-screen image through the drawing
// context and copies it to the window in one step.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include "platform/drawing_context.h"

class CDesignView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CDesignView(QWidget* parent = nullptr);

    // The window background ("视窗背景"), white unless set otherwise.
    COLORREF GetBackgroundColor() const { return m_crBackground; }

    // Draws the picture of the view into dc, whose client area is client.
    void OnDraw(CDrawContext& dc, const CRect& client);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_back;   // the off-screen picture, kept at the client size
    COLORREF m_crBackground = RGB(255, 255, 255);
};
