#include "app/style_picture_bar.h"

#include "app/command_text.h"
#include "app/picture_window.h"

namespace {

constexpr int kPictureSide = 200;
constexpr int kIdsStylePicture = 20021;

}  // namespace

CStylePictureBar::CStylePictureBar(QWidget* parent)
    : QDockWidget(StringText(kIdsStylePicture), parent), m_pPicture(new CPictureWnd(this)) {
    setObjectName(QString("Bar%1").arg(kId));
    m_pPicture->setMinimumSize(kPictureSide / 2, kPictureSide / 2);
    m_pPicture->resize(kPictureSide, kPictureSide);
    setWidget(m_pPicture);
    setAllowedAreas(Qt::NoDockWidgetArea);
}

bool CStylePictureBar::SetPicture(const QString& path) { return m_pPicture->LoadPicture(path); }

bool CStylePictureBar::HasPicture() const { return m_pPicture->HasPicture(); }
