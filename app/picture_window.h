// A small window that shows one picture, fitted or zoomed into a dragged
// rectangle, or else a set of coloured outlines; empty, it shows a cross.
// The style picture bar and the file dialogs' previews use it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "model/style_records.h"
#include "platform/types.h"

// The image kit's format number of a file from its extension: "bmp" 1,
// "gif" 2, "jpg"/"jpeg" 3, "png" 4, "ico" 5, "tif"/"tiff" 6, "tga" 7,
// "pcx" 8, "wbmp" 9, "wmf"/"emf" 10, "jp2"/"j2k" 11, "jpc"/"j2c" 12,
// "pgx" 13, "pnm"/"pgm"/"ppm" 14, "ras" 15; any other 0 (the reader finds
// the format itself); an empty name -1 (nothing is loaded).
int PictureFileType(const QString& path);

// A whole image fitted into a client area, keeping its proportions and
// centred: where it is drawn, and the zoom (image pixels per window pixel)
// and centre that zoom mode starts from.
struct CPictureFit {
    QRect drawn;
    double zoom = 1.0;
    QPoint centre;
};
CPictureFit FitPicture(QSize image, QSize client);

class CPictureWnd : public QWidget {
    Q_OBJECT
public:
    explicit CPictureWnd(QWidget* parent = nullptr);

    // Loads a picture file (an empty path clears the window) and drops the
    // outlines; true when a picture is shown. The fit or zoom mode stays.
    bool LoadPicture(const QString& path);
    // Shows the outlines (client pixels) on a background; drops the picture.
    void SetOutlines(COLORREF background, const CPolylineRecList& outlines);

    bool HasPicture() const { return !m_image.isNull(); }
    bool IsFitMode() const { return m_bFit; }
    double GetZoom() const { return m_dZoom; }
    QPoint GetCentre() const { return m_ptCentre; }
    // The window as it paints itself.
    QImage Render();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Paint(QPainter& p);
    // Window to image coordinates and back in zoom mode.
    QPoint ToImage(QPoint window) const;
    QPoint ToWindow(QPoint image) const;

    QImage m_image;
    bool m_bFit = true;
    double m_dZoom = 1.0;
    QPoint m_ptCentre;
    bool m_bDragging = false;
    QPoint m_ptDragStart, m_ptDragEnd;
    CPolylineRecList m_outlines;
    COLORREF m_outlineBackground = 0xFFFFFF;
};
