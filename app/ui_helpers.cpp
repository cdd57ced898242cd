#include "app/ui_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "platform/notifier.h"
#include "platform/string_table.h"

namespace {
constexpr double kDefaultDpi = 96.0;
}

int AppMessageBoxMain(const std::string& text, unsigned type) { return NotifyUser(text, type); }
int AppMessageBox(const std::string& text, unsigned type) { return NotifyUser(text, type); }
int AppMessageBoxId(int stringId, unsigned type) { return NotifyUser(qmkvt::LoadString(stringId), type); }

std::string FormatFixed2(double v) {
    // A value read from a damaged file: no digits to give.
    if (!std::isfinite(v)) return "0.00";
    const bool negative = !(v >= 0);
    const double d = std::fabs(v) + 0.005;
    std::string digits;
    double r = d;
    while (r >= 10) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(std::trunc(r - std::trunc(r / 10) * 10))));
        r /= 10;
    }
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(std::trunc(r))));
    const int first = static_cast<int>(std::trunc(d * 10 - std::trunc(d) * 10));
    const int second = static_cast<int>(std::trunc(d * 100 - std::trunc(d) * 100 - first * 10));
    return (negative ? "-" : "") + digits + "." + static_cast<char>('0' + first) + static_cast<char>('0' + second);
}

int PixelsToTenThousandthsAt(int pixels, double dpi) { return RoundToInt(pixels / dpi * 25.4 * 10000); }
int TenThousandthsToPixelsAt(int v, double dpi) { return RoundToInt(v / 10000.0 / 25.4 * dpi); }
int PixelsToTenThousandths(int pixels, bool horizontal) {
    return PixelsToTenThousandthsAt(pixels, ScreenDpi(horizontal));
}
int TenThousandthsToPixels(int v, bool horizontal) { return TenThousandthsToPixelsAt(v, ScreenDpi(horizontal)); }

double ScreenDpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kDefaultDpi;
    return horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}

namespace {
// One axis of PlaceNearPoint.
int PlaceAlong(int extent, int p, int low, int high, int gap) {
    if (p < (low + high) / 2) return std::min(p + gap, high - extent);
    return std::max(p - gap - extent, low);
}
}  // namespace

CPoint PlaceNearPoint(CSize size, CPoint p, const CRect& area, int gap) {
    return {PlaceAlong(size.cx, p.x, area.left, area.right, gap), PlaceAlong(size.cy, p.y, area.top, area.bottom, gap)};
}

void PlaceWindowNearPoint(QWidget& window, int x, int y, const CRect& area, int gap) {
    const QSize s = window.frameGeometry().size();
    const CPoint at = PlaceNearPoint({s.width(), s.height()}, {x, y}, area, gap);
    window.move(at.x, at.y);
}

CPoint PlaceAvoidingPoints(CSize size, const CPointList& points, const CRect& area) {
    const int left = area.left, right = area.right - size.cx;
    const int top = area.top, bottom = area.bottom - size.cy;
    const int midX = area.left + (area.right - area.left - size.cx) / 2;
    const int midY = area.top + (area.bottom - area.top - size.cy) / 2;
    const CPoint candidates[] = {{left, top},   {midX, top},     {right, top},   {right, midY}, {right, bottom},
                                 {midX, bottom}, {left, bottom}, {left, midY},   {midX, midY}};
    auto covered = [&](CPoint at) {
        return std::count_if(points.begin(), points.end(), [&](const CPoint& p) {
            return p.x >= at.x && p.x < at.x + size.cx && p.y >= at.y && p.y < at.y + size.cy;
        });
    };
    CPoint best(right, bottom);
    auto fewest = static_cast<std::ptrdiff_t>(points.size());
    for (const CPoint& at : candidates) {
        const auto n = covered(at);
        if (n < fewest) {
            fewest = n;
            best = at;
        }
    }
    return best;
}

QFont CreateUIFont(int languageIndex, int height, const std::string& vietnameseFace) {
    struct Row { int language; const char* face; };
    static constexpr Row kFaces[] = {{0, "宋体"}, {1, "System"}};
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (const Row& row : kFaces)
        if (row.language == languageIndex) font = QFont(QString::fromUtf8(row.face));
    if (languageIndex == 4 && !vietnameseFace.empty()) font = QFont(QString::fromStdString(vietnameseFace));
    font.setPixelSize(std::max(1, height));
    font.setWeight(QFont::Normal);
    return font;
}

bool FileExists(const std::string& pathOrPattern) {
    const QFileInfo info(QString::fromStdString(pathOrPattern));
    const QString name = info.fileName();
    if (!name.contains('*') && !name.contains('?')) return info.exists();
    return !QDir(info.path()).entryList({name}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

CPoint MidPointOf(CPoint a, CPoint b) {
    CPoint mid;
    MidPoint(a, b, mid);
    return mid;
}

bool NearestPointOf(CPoint p, const CPointList& list, CPoint& out) {
    if (list.empty()) return false;
    int distance = 0;
    out = NearestListPoint(p, list, distance);
    return true;
}
