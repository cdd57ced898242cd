#include "output/plot/glyph_outline_text.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kGlyphWorkHeight = 1000.0;
constexpr double kGlyphThinTolerance = 5.0;

// The font's cell (ascent and descent) is made 1000 units high: f scales
// the glyph's own units to that.
struct CGlyphFrame {
    double cursor, ascent, f;
    CPoint At(const QPointF& p) const {
        return CPoint(CGlyphOutlineText::RoundCoord(cursor + p.x() * f), CGlyphOutlineText::RoundCoord((ascent + p.y()) * f));
    }
};

void CloseGlyphContour(CPointList& contour, std::vector<CPointList>& out) {
    if (contour.empty()) return;
    contour.push_back(contour.front());
    out.push_back(std::move(contour));
    contour.clear();
}

}  // namespace

int CGlyphOutlineText::RoundCoord(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

void CGlyphOutlineText::RemoveRepeatedPoints(CPointList& points) {
    CPointList kept;
    for (const CPoint& p : points)
        if (kept.empty() || kept.back() != p) kept.push_back(p);
    points = std::move(kept);
}

double CGlyphOutlineText::PointLineDistance(CPoint p, CPoint a, CPoint b) {
    const double dy = double(b.y) - a.y, dx = double(a.x) - b.x;
    const double n = std::sqrt(dy * dy + dx * dx);
    if (n == 0) return 0;
    return std::fabs(dy * p.x + dx * p.y + (double(a.y) * b.x - double(a.x) * b.y)) / n;
}

void CGlyphOutlineText::FlattenQuadratic(CPoint q0, CPoint q1, CPoint q2, CPointList& result) {
    result.clear();
    for (double t = 0; t <= 1.0; t += 0.16666666666666666) {
        const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
        result.emplace_back(RoundCoord(a * q0.x + b * q1.x + c * q2.x), RoundCoord(a * q0.y + b * q1.y + c * q2.y));
    }
    result.push_back(q2);
    RemoveRepeatedPoints(result);
}

void CGlyphOutlineText::FlattenCubic(CPoint c0, CPoint c1, CPoint c2, CPoint c3, CPointList& result) {
    result.clear();
    for (double t = 0; t <= 1.0; t += 0.16666666666666666) {
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
        result.emplace_back(RoundCoord(a * c0.x + b * c1.x + c * c2.x + d * c3.x),
                            RoundCoord(a * c0.y + b * c1.y + c * c2.y + d * c3.y));
    }
    result.push_back(c3);
    RemoveRepeatedPoints(result);
}

void CGlyphOutlineText::ThinContour(CPointList& contour) {
    if (contour.size() <= 2) return;
    CPointList kept{contour[0]};
    CPoint anchor = contour[0], candidate = contour[1];
    CPointList skipped;
    for (std::size_t i = 2; i < contour.size(); ++i) {
        const CPoint w = contour[i];
        bool near = true;
        for (const CPoint& s : skipped)
            if (PointLineDistance(s, anchor, w) > kGlyphThinTolerance) near = false;
        if (PointLineDistance(candidate, anchor, w) > kGlyphThinTolerance) near = false;
        if (near) {
            skipped.push_back(candidate);
        } else {
            kept.push_back(candidate);
            anchor = candidate;
            skipped.clear();
        }
        candidate = w;
    }
    kept.push_back(candidate);
    contour = std::move(kept);
}

bool CGlyphOutlineText::BuildText(int x, int y, const std::string& text, const LOGFONT& font,
                                  std::vector<CPointList>& out) {
    const CPoint origin(x / 4 * 4, y / 4 * 4);
    const double angle = -font.lfEscapement * 3.1415927 / 1800;
    const double s = std::fabs(font.lfHeight / kGlyphWorkHeight);
    QFont qfont(QString::fromStdString(font.lfFaceName));
    qfont.setPixelSize(static_cast<int>(kGlyphWorkHeight));
    qfont.setWeight(font.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.lfItalic != 0);
    const QRawFont raw = QRawFont::fromFont(qfont);
    const std::size_t first = out.size();
    bool ok = raw.isValid();
    if (ok) {
        const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QList<quint32> glyphs = raw.glyphIndexesForString(qtext);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        const double cell = raw.ascent() + raw.descent();
        const double f = cell > 0 ? kGlyphWorkHeight / cell : 1.0;
        double cursor = 0;
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            if (glyphs[g] == 0 && !qtext.at(g).isSpace()) {
                ok = false;
                break;
            }
            const QPainterPath path = raw.pathForGlyph(glyphs[g]);
            const CGlyphFrame at{cursor, raw.ascent(), f};
            CPointList contour, piece;
            for (int i = 0; i < path.elementCount(); ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                if (e.isMoveTo()) {
                    CloseGlyphContour(contour, out);
                    contour.push_back(at.At(e));
                } else if (e.isLineTo()) {
                    contour.push_back(at.At(e));
                } else if (e.isCurveTo() && i + 2 < path.elementCount() && !contour.empty()) {
                    FlattenCubic(contour.back(), at.At(e),
                                 at.At(path.elementAt(i + 1)),
                                 at.At(path.elementAt(i + 2)), piece);
                    contour.insert(contour.end(), piece.begin() + 1, piece.end());
                    i += 2;
                }
            }
            // A path closes its contours back to their start itself.
            if (!contour.empty() && contour.size() > 1 && contour.back() == contour.front()) contour.pop_back();
            CloseGlyphContour(contour, out);
            cursor += g < advances.size() ? advances[g].x() * f : 0;
            for (std::size_t c = first; c < out.size(); ++c) ThinContour(out[c]);
        }
    }
    for (std::size_t c = first; c < out.size(); ++c) {
        CPointList moved;
        for (const CPoint& p : out[c]) {
            CPoint q;
            if (angle != 0) {
                const double sx = p.x * s, sy = p.y * s;
                q = CPoint(RoundCoord(sx * std::cos(angle) - sy * std::sin(angle)),
                           RoundCoord(sx * std::sin(angle) + sy * std::cos(angle)));
            } else {
                q = CPoint(RoundCoord(p.x * s), RoundCoord(p.y * s));
            }
            q = CPoint(q.x + origin.x, q.y + origin.y);
            if (moved.empty() || moved.back() != q) moved.push_back(q);
        }
        out[c] = std::move(moved);
    }
    return ok;
}

std::vector<CPointList> MakeGlyphOutlineContours(CPoint position, const LOGFONT& font, const std::string& text) {
    std::vector<CPointList> contours;
    CGlyphOutlineText().BuildText(position.x, position.y, text, font, contours);
    return contours;
}
