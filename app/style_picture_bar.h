// The style picture bar: a floating bar showing the picture of the style
// (a photograph or a sketch file the style names).
#pragma once

#include <QDockWidget>

class QLabel;

class CStylePictureBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kId = 24486;

    explicit CStylePictureBar(QWidget* parent = nullptr);

    // Shows the picture of a file; an empty path, or a file that is no
    // picture, clears it. True when a picture is shown.
    bool SetPicture(const QString& path);
    bool HasPicture() const;

private:
    QLabel* m_pPicture;
};
