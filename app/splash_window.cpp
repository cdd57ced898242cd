#include "app/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "app/command_text.h"
#include "platform/string_table.h"

namespace {

bool g_splashEnabled = true;
constexpr int kShowMilliseconds = 2000;

QPixmap SplashPicture() {
    QPixmap picture(420, 240);
    picture.fill(QColor(0xEC, 0xE9, 0xD8));
    QPainter p(&picture);
    p.setPen(QPen(QColor(0x33, 0x25, 0x79), 2));
    p.drawRect(picture.rect().adjusted(1, 1, -2, -2));
    QFont font = p.font();
    font.setPixelSize(36);
    font.setBold(true);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, StringText(qmkvt::AFX_IDS_APP_TITLE));
    return picture;
}

class CSplashLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent*) override { close(); }
};

}  // namespace

void CSplashWnd::EnableSplashScreen(bool enable) { g_splashEnabled = enable; }
bool CSplashWnd::IsEnabled() { return g_splashEnabled; }

QWidget* CSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (!g_splashEnabled) return nullptr;
    auto* splash = new CSplashLabel(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash->setObjectName("Splash");
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setPixmap(SplashPicture());
    splash->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    }
    splash->show();
    QTimer::singleShot(kShowMilliseconds, splash, &QWidget::close);
    return splash;
}
