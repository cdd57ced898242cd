// Text on plots: stroke fonts, outlines or the device's own text.
#include <cmath>

#include "output/plot/device_plot_dc.h"

#include <QLocale>
#include <QString>
#include <QStringEncoder>

#include "platform/text_encoding.h"
#include "output/plot/plot_outline_text.h"

namespace {

int TextRound(double v) { return CPlotterDriver::RoundToInt(v); }

PlotOutlineTextMaker& OutlineMakerSlot() {
    static PlotOutlineTextMaker maker;
    return maker;
}

// The plot context's part of the shape interpreter: local glyph points to
// plot points, and the pen moves.
struct CShapeWalker {
    CDevicePlotDC* dc;
    int x, y;             // text position
    double t, H, c, s;    // angle, cell height, divisor, scale
    double cx = 0, cy = 0;
    bool down = true;

    CPoint Plot(double X, double Y) const {
        return CPoint(x + TextRound((X * std::cos(t) - (Y - H) * std::sin(t)) / c),
                      y - TextRound((X * std::sin(t) + (Y - H) * std::cos(t)) / c));
    }
    void MoveBy(double dx, double dy) {
        cx += dx * s;
        cy += dy * s;
        const CPoint p = Plot(cx, cy);
        down ? dc->DoLineTo(p.x, p.y) : dc->DoMoveTo(p.x, p.y);
    }
    // An arc about the local centre from angle a1 to a2 (radians, local,
    // counter-clockwise when ccw); the current point becomes its end.
    void ArcAbout(double mx, double my, double r, double a1, double a2, bool ccw) {
        const double sx = mx + r * std::cos(a1), sy = my + r * std::sin(a1);
        const double ex = mx + r * std::cos(a2), ey = my + r * std::sin(a2);
        const CPoint centre = Plot(mx, my), ps = Plot(sx, sy), pe = Plot(ex, ey);
        const int rr = TextRound(r / c);
        // The glyph's y runs against the plot's, so a counter-clockwise glyph
        // arc is the plot arc of decreasing angles that Arc draws.
        const CPoint from = ccw ? ps : pe, to = ccw ? pe : ps;
        if (rr > 0) dc->Arc(centre.x - rr, centre.y - rr, centre.x + rr, centre.y + rr, from.x, from.y, to.x, to.y);
        cx = ex;
        cy = ey;
        const CPoint p = Plot(cx, cy);
        dc->DoMoveTo(p.x, p.y);
    }
};

constexpr int kShapeVector[16][2] = {{2, 0},  {2, 1},   {2, 2},   {1, 2},  {0, 2},  {-1, 2}, {-2, 2}, {-2, 1},
                                     {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1}};

// Bytes a command takes, the code included, for the skip code.
std::size_t ShapeCommandSize(const std::vector<std::uint8_t>& b, std::size_t i) {
    switch (b[i]) {
        case 3: case 4: return 2;
        case 8: case 10: return 3;
        case 11: return 6;
        case 12: return 4;
        case 9: {
            std::size_t j = i + 1;
            while (j + 1 < b.size() && (b[j] != 0 || b[j + 1] != 0)) j += 2;
            return j + 2 - i;
        }
        default: return 1;
    }
}

}  // namespace

void SetPlotOutlineTextMaker(PlotOutlineTextMaker maker) { OutlineMakerSlot() = std::move(maker); }
const PlotOutlineTextMaker& GetPlotOutlineTextMaker() { return OutlineMakerSlot(); }

void CDevicePlotDC::SetFont(const LOGFONT& font) {
    logFont = font;
    textHeight = std::abs(font.lfHeight);
    textAngle = font.lfEscapement * 3.1415927 / 1800;
}

std::string CDevicePlotDC::ToFontBytes(const std::string& utf8) const {
    if (IsAscii(utf8)) return utf8;
    if (languageCode == 4) return Utf8ToThaiBytes(utf8);
    if (languageCode == 2) {
        QStringEncoder big5("Big5");
        if (big5.isValid()) {
            const QByteArray bytes = big5.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            if (!big5.hasError()) return bytes.toStdString();
        }
    }
    return Utf8ToLocal(utf8);
}

namespace {

// Outline text on a system whose language is Arabic (Syria) is written in
// reverse character order, as the plotter's fonts lay it out left to right.
std::string OutlineTextOrder(const std::string& utf8) {
    if (QLocale::system().name() != QStringLiteral("ar_SY")) return utf8;
    const QList<uint> chars = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    QList<uint> reversed(chars.rbegin(), chars.rend());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(reversed.constData()), reversed.size()).toStdString();
}

}  // namespace

void CDevicePlotDC::TextOut(int x, int y, const std::string& text) {
    const bool outline = outlineTextIni != 0 || outlineTextArg != 0;
    if (driverText && outline) {
        // The plot file holds the text in its code page, as the plotter reads it.
        const CPoint d = ToDriver(CPoint(x, y));
        driver->TextAt(d.x, d.y, ToFontBytes(text));
        return;
    }
    const bool qmPen = typeName == "HPGL_QM" || typeName == "HPGL_QM1";
    const int savedPen = driver->CurrentPen(), savedType = driver->CurrentLineType();
    const double savedWidth = driver->CurrentWidth(), savedPattern = driver->CurrentPatternLength();
    if (qmPen) SetPen(2, 0, 0.35, 3.0);
    const PlotOutlineTextMaker& maker = GetPlotOutlineTextMaker();
    if (outline && maker) {
        for (const CPointList& contour : maker(CPoint(x, y), logFont, OutlineTextOrder(text))) {
            if (contour.empty()) continue;
            DoMoveTo(contour[0].x, contour[0].y);
            for (std::size_t i = 1; i < contour.size(); ++i) DoLineTo(contour[i].x, contour[i].y);
        }
    } else {
        StrokeText(x, y, ToFontBytes(text));
    }
    if (qmPen) SetPen(savedPen, savedType, savedWidth, savedPattern);
}

void CDevicePlotDC::StrokeText(int x, int y, const std::string& text) {
    const double E = fonts.above + fonts.below, U = E * fonts.hzHeight;
    if (U <= 0 || textHeight <= 0) return;
    const double c = U / textHeight;
    if (languageCode == 4) {
        ThaiStrokeText(x, y, text, U, c);
        return;
    }
    double a = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80 && i + 1 < text.size()) {
            const unsigned code = byte * 256u + static_cast<unsigned char>(text[i + 1]);
            ++i;
            const CStrokeGlyphEntry* g = CStrokeFontSet::Find(fonts.hzIndex, code);
            if (g && g->length > 0) InterpretShape(fonts.ReadShape(true, *g), CPoint(TextRound(a), 0), x, y, E, U, c);
            a += E * fonts.hzAdvance;
            continue;
        }
        const CStrokeGlyphEntry* g = CStrokeFontSet::Find(fonts.englishIndex, byte);
        std::vector<std::uint8_t> shape;
        if (g && g->length > 0) shape = fonts.ReadShape(false, *g);
        if (!shape.empty()) {
            driver->SetStrokeTextActive(1);
            InterpretShape(shape, CPoint(TextRound(a), 0), x, y, fonts.hzHeight, U, c);
            driver->SetStrokeTextActive(0);
            a += double(g->advance) * fonts.hzHeight;
        } else if (!fonts.englishIndex.empty()) {
            a += double(fonts.englishIndex[0].advance) * fonts.hzHeight;
        }
    }
}

namespace {

// The advance of a Thai character in interpreter units of the cell U: none
// for marks above and below, 24 of the 48-unit Thai cell, 9 for sara e.
double ThaiAdvance(const CThaiChar& t, double U) {
    if (t.klass == 1 || t.klass == 2) return 0;
    return t.key == 'g' ? TextRound(U / 48 * 24 * 2 / 5) : TextRound(U / 48 * 24);
}

}  // namespace

void CDevicePlotDC::ThaiStrokeText(int x, int y, const std::string& text, double U, double c) {
    double a = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        const CThaiChar* thai = FindThaiChar(byte);
        if (!thai) {
            // Any other byte: a single-byte character of the English font.
            const CStrokeGlyphEntry* g = CStrokeFontSet::Find(fonts.englishIndex, byte);
            std::vector<std::uint8_t> shape;
            if (g && g->length > 0) shape = fonts.ReadShape(false, *g);
            if (!shape.empty()) {
                InterpretShape(shape, CPoint(TextRound(a), 0), x, y, fonts.hzHeight, U, c);
                a += double(g->advance) * fonts.hzHeight;
            } else if (!fonts.englishIndex.empty()) {
                a += double(fonts.englishIndex[0].advance) * fonts.hzHeight;
            }
            continue;
        }
        const CThaiGlyph* glyph = fonts.FindThai(thai->key);
        if (glyph && !glyph->shape.empty()) {
            int tx = x, ty = y;
            if (thai->key == 'N') {   // thanthakhat sits over the letter before
                tx -= textHeight / 4;
                ty += textHeight / 6;
            }
            const int origin = static_cast<int>(static_cast<long long>(a) * 48 / static_cast<long long>(U));
            InterpretShape(glyph->shape, CPoint(origin, 0), tx, ty, 1.0, 48.0, 48.0 / textHeight);
        }
        a += ThaiAdvance(*thai, U);
    }
}

void CDevicePlotDC::InterpretShape(const std::vector<std::uint8_t>& b, CPoint origin, int textX, int textY,
                                   double scale, double cellHeight, double divisor) {
    CShapeWalker w{this, textX, textY, textAngle, cellHeight, divisor, scale, double(origin.x), double(origin.y)};
    const CPoint start = w.Plot(w.cx, w.cy);
    DoMoveTo(start.x, start.y);
    auto sbyte = [&](std::size_t k) { return static_cast<double>(static_cast<std::int8_t>(b[k])); };
    const double octant = M_PI / 4;
    std::size_t i = 0;
    while (i < b.size()) {
        const std::uint8_t code = b[i];
        if (code == 0) { ++i; continue; }
        if (code == 1 || code == 2) { w.down = code == 1; ++i; continue; }
        if (code == 14) {
            // The next command is for vertical text: passed over.
            ++i;
            while (i < b.size() && b[i] <= 2) {
                if (b[i] != 0) w.down = b[i] == 1;
                ++i;
            }
            if (i < b.size()) i += ShapeCommandSize(b, i);
            continue;
        }
        const std::size_t size = ShapeCommandSize(b, i);
        if (i + size > b.size()) break;
        switch (code) {
            case 8:
                w.MoveBy(sbyte(i + 1), sbyte(i + 2));
                break;
            case 9:
                for (std::size_t k = i + 1; k < i + size - 2; k += 2)
                    w.MoveBy(sbyte(k), sbyte(k + 1));
                break;
            case 10: {
                const double r = b[i + 1] * scale;
                const int spec = b[i + 2];
                const bool ccw = !(spec & 0x80);
                const int first = (spec >> 4) & 7, count = spec & 7;
                const double a1 = first * octant, a2 = a1 + (ccw ? 1 : -1) * count * octant;
                w.ArcAbout(w.cx - r * std::cos(a1), w.cy - r * std::sin(a1), r, a1, count ? a2 : a1, ccw);
                break;
            }
            case 11: {
                const double r = (b[i + 3] * 256 + b[i + 4]) * scale;
                const int spec = b[i + 5];
                const bool ccw = !(spec & 0x80);
                const int first = (spec >> 4) & 7, count = spec & 7;
                const double a1 = first * octant + b[i + 1] * octant / 256;
                const double a2 = (first + (ccw ? 1 : -1) * count) * octant + b[i + 2] * octant / 256;
                w.ArcAbout(w.cx - r * std::cos(a1), w.cy - r * std::sin(a1), r, a1, a2, ccw);
                break;
            }
            case 12: {
                const double dx = sbyte(i + 1) * scale, dy = sbyte(i + 2) * scale, bulge = sbyte(i + 3);
                const double d = std::hypot(dx, dy);
                if (bulge == 0 || d == 0) {
                    w.MoveBy(sbyte(i + 1), sbyte(i + 2));
                    break;
                }
                // Circle through start, bulge point and end.
                const double h = bulge / 127.0 * d / 2;
                const double sag = std::fabs(h), half = d / 2;
                const double r = (half * half + sag * sag) / (2 * sag);
                const double mx = w.cx + dx / 2, my = w.cy + dy / 2;
                const double nx = -dy / d, ny = dx / d;   // left of the chord
                const double off = (r - sag) * (h > 0 ? -1 : 1);
                const double ox = mx + nx * off, oy = my + ny * off;
                const double a1 = std::atan2(w.cy - oy, w.cx - ox), a2 = std::atan2(w.cy + dy - oy, w.cx + dx - ox);
                w.ArcAbout(ox, oy, r, a1, a2, h > 0);
                break;
            }
            default:
                if (code >= 15) {
                    const int len = code >> 4, dir = code & 15;
                    w.MoveBy(kShapeVector[dir][0] * len / 2, kShapeVector[dir][1] * len / 2);
                }
                break;
        }
        i += size;
    }
}

CSize CDevicePlotDC::GetTextExtent(const std::string& utf8, int h, int* lineCount) const {
    h = std::abs(h);
    const std::string text = ToFontBytes(utf8);
    const double E = fonts.above + fonts.below, U = E * fonts.hzHeight;
    if (U <= 0 || E <= 0) return CPlotDC::GetTextExtent(text, h, lineCount);
    int widest = 0, tallest = 0, lines = 0;
    double w = 0;
    bool any = false;
    auto endLine = [&] {
        widest = std::max(widest, TextRound(w * h / U));
        tallest = std::max(tallest, TextRound((E + fonts.lineGap) * h / E));
        ++lines;
        w = 0;
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' || byte == '\n') {
            endLine();
            if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
            continue;
        }
        any = true;
        if (languageCode == 4) {
            if (const CThaiChar* thai = FindThaiChar(byte)) {
                w += ThaiAdvance(*thai, U);
                continue;
            }
        } else if ((byte & 0x80) && i + 1 < text.size()) {
            w += E * fonts.hzAdvance;
            ++i;
            continue;
        }
        const CStrokeGlyphEntry* g = CStrokeFontSet::Find(fonts.englishIndex, byte);
        if (!g && !fonts.englishIndex.empty()) g = &fonts.englishIndex[0];
        if (g) w += double(g->advance) * fonts.hzHeight;
    }
    if (any) endLine();
    if (lineCount) *lineCount = lines;
    return CSize(widest, tallest * lines);
}
