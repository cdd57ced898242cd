// The style picture bar: a floating bar showing the picture of the style
// (a photograph or a sketch file the style names) in a picture window that
// fits the picture, zooms into a dragged rectangle and fits again at a
// right click.
#pragma once

#include <QDockWidget>

class CPictureWnd;

class CStylePictureBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kId = 24486;

    explicit CStylePictureBar(QWidget* parent = nullptr);

    // Shows the picture of a file; an empty path, or a file that is no
    // picture, clears it. True when a picture is shown.
    bool SetPicture(const QString& path);
    bool HasPicture() const;
    CPictureWnd* GetPictureWindow() const { return m_pPicture; }

private:
    CPictureWnd* m_pPicture;
};
