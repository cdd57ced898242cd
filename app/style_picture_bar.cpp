#include "app/style_picture_bar.h"

#include <QImageReader>
#include <QLabel>

#include "app/command_text.h"

namespace {

constexpr int kPictureSide = 200;
constexpr int kIdsStylePicture = 20021;

}  // namespace

CStylePictureBar::CStylePictureBar(QWidget* parent)
    : QDockWidget(StringText(kIdsStylePicture), parent), m_pPicture(new QLabel(this)) {
    setObjectName(QString("Bar%1").arg(kId));
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPicture->setMinimumSize(kPictureSide / 2, kPictureSide / 2);
    setWidget(m_pPicture);
    setAllowedAreas(Qt::NoDockWidgetArea);
}

bool CStylePictureBar::SetPicture(const QString& path) {
    m_pPicture->clear();
    if (path.isEmpty()) return false;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) return false;
    m_pPicture->setPixmap(QPixmap::fromImage(
        image.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

bool CStylePictureBar::HasPicture() const { return !m_pPicture->pixmap().isNull(); }
