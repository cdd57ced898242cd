#include "dialogs/seam/line_style_pickers.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "tools/seam/stitch_runs.h"

namespace {

constexpr int kPictureWidth = 80;
constexpr int kPictureHeight = 20;

// The styles of line 1 (top), 2 and 3 of each line-type index: s solid, d dashed.
const char* const kLineStyles[kStitchLineTypeCount] = {"",    "s",   "d",   "dd",  "ds",  "sd",  "ss", "ddd",
                                                       "dds", "dsd", "dss", "sdd", "sds", "ssd", "sss"};

QPixmap BlankPicture() {
    QPixmap p(kPictureWidth, kPictureHeight);
    p.fill(Qt::white);
    return p;
}

}  // namespace

QPixmap LineTypePicture(int index) {
    QPixmap picture = BlankPicture();
    if (index <= 0 || index >= kStitchLineTypeCount) return picture;
    const std::string styles = kLineStyles[index];
    QPainter painter(&picture);
    const int n = static_cast<int>(styles.size());
    for (int i = 0; i < n; ++i) {
        QPen pen(Qt::black, 1);
        if (styles[static_cast<std::size_t>(i)] == 'd') pen.setDashPattern({4, 3});
        painter.setPen(pen);
        const int y = kPictureHeight * (i + 1) / (n + 1);
        painter.drawLine(2, y, kPictureWidth - 3, y);
    }
    return picture;
}

QPixmap CurveTypePicture(int index) {
    QPixmap picture = BlankPicture();
    if (index <= 0 || index >= kStitchCurveTypeCount) return picture;
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    QPainterPath path;
    const double mid = kPictureHeight / 2.0, amp = 6, period = 16;
    path.moveTo(2, mid);
    for (double x = 2; x <= kPictureWidth - 3; x += 1) {
        const double phase = std::fmod(x - 2, period) / period;
        double y = mid;
        switch (StitchCurveTypeCode(index)) {
        case 1: y = mid - amp * std::sin(phase * 2 * 3.14159265358979); break;
        case 2: y = mid - amp * (phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); break;
        case 4: y = mid - amp * (phase < 0.5 ? 1 : -1); break;
        case 8: y = mid + amp - 2 * amp * std::sin(phase * 3.14159265358979); break;
        default: break;
        }
        path.lineTo(x, y);
    }
    painter.drawPath(path);
    return picture;
}

QImage StitchPreviewImage(int lineIndex, int curveIndex) {
    QImage lines = LineTypePicture(lineIndex).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage curve = CurveTypePicture(curveIndex).toImage().convertToFormat(QImage::Format_RGB32);
    // A bitwise AND: black strokes of either picture stay black on white.
    for (int y = 0; y < lines.height(); ++y)
        for (int x = 0; x < lines.width(); ++x) lines.setPixel(x, y, lines.pixel(x, y) & curve.pixel(x, y));
    return lines;
}

CLineTypeCombo::CLineTypeCombo(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(kPictureWidth, kPictureHeight));
    for (int i = 0; i < kStitchLineTypeCount; ++i) addItem(QIcon(LineTypePicture(i)), QString());
    setCurrentIndex(0);
}

int CLineTypeCombo::GetCode() const { return StitchLineTypeCode(currentIndex()); }
void CLineTypeCombo::SetCode(int code) { setCurrentIndex(StitchLineTypeIndex(code)); }

CCurveTypeCombo::CCurveTypeCombo(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(kPictureWidth, kPictureHeight));
    for (int i = 0; i < kStitchCurveTypeCount; ++i) addItem(QIcon(CurveTypePicture(i)), QString());
    setCurrentIndex(0);
}

int CCurveTypeCombo::GetCode() const { return StitchCurveTypeCode(currentIndex()); }
void CCurveTypeCombo::SetCode(int code) { setCurrentIndex(StitchCurveTypeIndex(code)); }

CPreviewWnd::CPreviewWnd(CLineTypeCombo* lines, CCurveTypeCombo* curves, QWidget* parent)
    : QLabel(parent), m_pLines(lines), m_pCurves(curves) {
    setObjectName("StitchPreview");
    setFixedSize(kPictureWidth + 4, kPictureHeight + 4);
    setStyleSheet("background: #d3d3d3");
    connect(lines, &QComboBox::currentIndexChanged, this, &CPreviewWnd::Refresh);
    connect(curves, &QComboBox::currentIndexChanged, this, &CPreviewWnd::Refresh);
    Refresh();
}

void CPreviewWnd::Refresh() {
    setPixmap(QPixmap::fromImage(StitchPreviewImage(m_pLines->currentIndex(), m_pCurves->currentIndex())));
}
