// The picture pickers of the stitch and quilting dialogs: which straight
// lines (none, or one to three, each solid or dashed) and which wave (none,
// sine, zigzag, square, scallop), and the preview that lays the chosen wave
// over the chosen lines. The pictures are 80 by 20 pixels, drawn here.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPixmap>

// The picture of a line-type index (0 to 14) and of a curve-type index (0
// to 4); any other index gives the blank picture.
QPixmap LineTypePicture(int index);
QPixmap CurveTypePicture(int index);
// The line picture with the curve picture over it (black strokes of both).
QImage StitchPreviewImage(int lineIndex, int curveIndex);

class CLineTypeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CLineTypeCombo(QWidget* parent = nullptr);
    int GetCode() const;
    // A code outside the table selects the blank item 0.
    void SetCode(int code);
};

class CCurveTypeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CCurveTypeCombo(QWidget* parent = nullptr);
    int GetCode() const;
    void SetCode(int code);
};

// The preview of the two pickers; repainted whenever either changes.
class CPreviewWnd : public QLabel {
    Q_OBJECT
public:
    CPreviewWnd(CLineTypeCombo* lines, CCurveTypeCombo* curves, QWidget* parent = nullptr);
    void Refresh();

private:
    CLineTypeCombo* m_pLines;
    CCurveTypeCombo* m_pCurves;
};
