// Entity readers of the AutoCAD DXF import and the flattening of arcs,
// circles, ellipses and bulged polyline segments into a few points.
#include <algorithm>
#include <cmath>

#include "exchange/autocad_dxf/autocad_flatten.h"
#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/dxf_common/import_text.h"

namespace {

constexpr double kAcadPi = 3.14159265359;
// Vertex counts a POLYLINE, LWPOLYLINE or SPLINE may announce; more is a damaged file.
constexpr int kMaxAnnouncedVertices = 1000000;

CPoint RoundedPoint(double x, double y) { return CPoint(RoundImport(x), RoundImport(y)); }

// The arc point at angle a (degrees, DXF sense) about c, y turned over.
CPoint AcadArcPoint(CPoint c, int r, double a) {
    const double t = (360.0 - a) / 180.0 * kAcadPi;
    return RoundedPoint(c.x + r * std::cos(t), c.y + r * std::sin(t));
}

// P turned about M by a quarter turn with the given sine (cosine 0).
CPoint QuarterTurn(CPoint p, CPoint m, double sinA) {
    const double dx = p.x - m.x, dy = p.y - m.y;
    return RoundedPoint(m.x - dy * sinA, m.y + dx * sinA);
}

CPoint TowardAtDistance(CPoint from, CPoint to, double d) {
    const double len = std::hypot(double(to.x) - from.x, double(to.y) - from.y);
    if (len <= 0) return from;
    return RoundedPoint(from.x + (to.x - from.x) * d / len, from.y + (to.y - from.y) * d / len);
}

CPoint MidOf(CPoint a, CPoint b) { return RoundedPoint((double(a.x) + b.x) / 2.0, (double(a.y) + b.y) / 2.0); }

}  // namespace

void AcadArcToPoints(CPoint c, int r, double a1, double a2, CPointList& out) {
    double am = std::fabs(a2 - a1) / 2.0;
    if (a2 < a1) am = 180.0 - am;
    am += a1;
    out = {AcadArcPoint(c, r, a1), AcadArcPoint(c, r, am), AcadArcPoint(c, r, a2)};
}

void AcadCircleToPoints(CPoint c, int r, CPointList& out) {
    out = {CPoint(c.x, TruncToInt(double(c.y) + r)), CPoint(TruncToInt(double(c.x) + r), c.y),
           CPoint(c.x, TruncToInt(double(c.y) - r))};
}

void AcadEllipseToPoints(CPoint c, CPoint m, double ratio, double start, double end, CPointList& out) {
    out.clear();
    if (!(ratio >= 0.001) || ratio > 1000.0) return;
    const double dx = double(m.x) - c.x, dy = double(m.y) - c.y;
    const double a = std::hypot(dx, dy);
    if (a < 0.1) return;
    const double b = a * ratio;
    double phi = std::atan2(dy, dx);
    if (phi < 0) phi += 2 * kAcadPi;
    const double cs = std::cos(phi), sn = std::sin(phi);
    auto place = [&](double px, double py) {
        const double x = TruncToInt(px), y = TruncToInt(py);
        out.push_back(RoundedPoint(c.x + x * cs - y * sn, c.y + x * sn + y * cs));
    };
    const double step = 2 * kAcadPi / 28;
    if (std::fabs(std::fabs(end - start) - 2 * kAcadPi) < 0.1) {
        for (int i = 0; i < 28; ++i) place(a * std::cos(i * step), b * std::sin(i * step));
        return;
    }
    if (start == end || !std::isfinite(start) || !std::isfinite(end)) return;
    // A damaged file can give parameters far apart; a turn and a half is enough.
    if (std::fabs(start) > 100 || std::fabs(end) > 100) return;
    if (start > end) end += 2 * kAcadPi;
    for (double t = start; t < end; t += step) place(a * std::cos(t), -b * std::sin(t));
    place(a * std::cos(end), -b * std::sin(end));
}

bool AcadBulgeCentreMid(CPoint p, CPoint q, double b, CPoint& mid) {
    const double h = std::hypot(double(q.x) - p.x, double(q.y) - p.y) / 2.0;
    if (std::fabs(b) <= 1e-10 || h <= 0.01 || !std::isfinite(b)) return false;
    const CPoint m = MidOf(p, q);
    if (std::fabs(std::fabs(b) - 1.0) < 1e-6) {
        mid = QuarterTurn(p, m, b > 0 ? -1.0 : 1.0);
        return true;
    }
    const double beta = 2.0 * std::atan(std::fabs(b));
    double g = beta;
    bool large = false;
    if (g > kAcadPi / 2) {
        g = kAcadPi - g;
        large = true;
    }
    const double d = std::cos(g) * (h / std::sin(g));
    if (!(d > 0.001)) return false;
    double s = b > 0 ? 1.0 : -1.0;
    if (large) s = -s;
    const CPoint dir = QuarterTurn(p, m, s);
    const CPoint o = TowardAtDistance(m, dir, d);
    const double ang = b > 0 ? -beta : beta;
    const double px = double(p.x) - o.x, py = double(p.y) - o.y;
    mid = RoundedPoint(o.x + px * std::cos(ang) - py * std::sin(ang), o.y + px * std::sin(ang) + py * std::cos(ang));
    return true;
}

bool AcadBulgeSagittaMid(CPoint p, CPoint q, double b, CPoint& mid) {
    if (std::fabs(b) <= 1e-10 || !std::isfinite(b)) return false;
    const double s = std::fabs(b) * std::hypot(double(q.x) - p.x, double(q.y) - p.y) / 2.0;
    if (s <= 0.001) return false;
    const CPoint m = MidOf(p, q);
    mid = TowardAtDistance(m, QuarterTurn(p, m, b > 0 ? -1.0 : 1.0), s);
    return true;
}

CPoint CAutoCADReader::ToModelPoint(double x, double y) const { return FileToModelPoint(x, y, m_dScale); }

bool CAutoCADReader::NextPair(int& code, std::string& value) {
    if (m_reader.AtEnd()) return false;
    code = AtoiSafe(m_reader.ReadLine());
    value = m_reader.ReadLine();
    if (!m_reader.IsLineMode()) TrimBlanksInPlace(value);
    return true;
}

bool CAutoCADReader::ReadUpTo(int code, std::string& value, std::string* layer, int layerCode) {
    int c = 0;
    while (NextPair(c, value)) {
        if (c == code) return true;
        if (layer && c == layerCode) *layer = value;
    }
    return false;
}

double CAutoCADReader::ReadNextValue() {
    int c = 0;
    std::string v;
    return NextPair(c, v) ? AtofSafe(v) : 0.0;
}

void CAutoCADReader::ReadArc(CPointList& out) {
    out.clear();
    std::string v;
    if (!ReadUpTo(10, v)) return;
    const double x = AtofSafe(v), y = ReadNextValue();
    double r = 0, a1 = 0, a2 = 0;
    int c = 0;
    while (NextPair(c, v)) {
        if (c == 40) r = AtofSafe(v);
        else if (c == 50) a1 = AtofSafe(v);
        else if (c == 51) {
            a2 = AtofSafe(v);
            break;
        }
    }
    const int radius = TruncToInt(r * m_dScale);
    if (radius != 0 && a1 != a2) AcadArcToPoints(ToModelPoint(x, y), radius, a1, a2, out);
}

void CAutoCADReader::ReadCircle(CPointList& out, std::string& layer) {
    out.clear();
    std::string v;
    if (!ReadUpTo(10, v, &layer)) return;
    const double x = AtofSafe(v), y = ReadNextValue();
    if (!ReadUpTo(40, v)) return;
    const int radius = TruncToInt(AtofSafe(v) * m_dScale);
    if (radius != 0) AcadCircleToPoints(ToModelPoint(x, y), radius, out);
}

void CAutoCADReader::ReadEllipse(CPointList& out) {
    out.clear();
    std::string v;
    if (!ReadUpTo(10, v)) return;
    const double cx = AtofSafe(v), cy = ReadNextValue();
    if (!ReadUpTo(11, v)) return;
    const double mx = AtofSafe(v), my = ReadNextValue();
    if (!ReadUpTo(40, v)) return;
    const double ratio = AtofSafe(v);
    if (!ReadUpTo(41, v)) return;
    const double start = AtofSafe(v);
    if (!ReadUpTo(42, v)) return;
    const double end = AtofSafe(v);
    const CPoint c = ToModelPoint(cx, cy);
    const CPoint rel = ToModelPoint(mx, my);
    AcadEllipseToPoints(c, CPoint(TruncToInt(double(c.x) + rel.x), TruncToInt(double(c.y) + rel.y)), ratio, start, end,
                        out);
}

void CAutoCADReader::ReadLineEntity(CPointList& out, std::string& layer) {
    out.clear();
    std::string v;
    if (!ReadUpTo(10, v, &layer)) return;
    const double x = AtofSafe(v), y = ReadNextValue();
    if (!ReadUpTo(11, v)) return;
    const double x2 = AtofSafe(v), y2 = ReadNextValue();
    out = {ToModelPoint(x, y), ToModelPoint(x2, y2)};
}

void CAutoCADReader::ReadLwPolyline(CPointList& out, CPointList& extras) {
    out.clear();
    extras.clear();
    bool closed = false;
    int count = -1;
    int c = 0;
    std::string v;
    bool first = false;
    while (NextPair(c, v)) {
        if (c == 70) closed = AtoiSafe(v) == 1;
        else if (c == 90) {
            count = AtoiSafe(v);
            if (count <= 0) return;
        } else if (c == 10) {
            first = true;
            break;
        }
    }
    if (!first) return;
    if (count > kMaxAnnouncedVertices) count = kMaxAnnouncedVertices;
    out.push_back(ToModelPoint(AtofSafe(v), ReadNextValue()));
    for (int i = 1; i < count && !m_reader.AtEnd(); ++i) {
        double bulge = 0;
        bool found = false;
        while (NextPair(c, v)) {
            if (c == 42) bulge = AtofSafe(v);
            if (c == 10) {
                found = true;
                break;
            }
        }
        if (!found) break;
        const CPoint q = ToModelPoint(AtofSafe(v), ReadNextValue());
        CPoint mid;
        if (AcadBulgeCentreMid(out.back(), q, bulge, mid)) {
            out.push_back(mid);
            extras.push_back(mid);
        }
        out.push_back(q);
    }
    if (closed && out.size() > 1 && out.front() != out.back()) out.push_back(out.front());
}

void CAutoCADReader::ReadPolyline(CPointList& out, CPointList& extras, std::string& layer, CPointList* flagged) {
    out.clear();
    extras.clear();
    bool closed = false;
    double bulge = 0;
    bool bulgeGiven = false;
    int c = 0;
    std::string v;
    while (NextPair(c, v)) {
        if (EqualsNoCase(v, "SEQEND")) break;
        if (c == 70) {
            const int f = AtoiSafe(v);
            if (f == 1 || f == 129) closed = true;
            if (f == 8 && flagged && !out.empty()) flagged->push_back(out.back());
        } else if (c == 8) {
            layer = v;
        } else if (c == 42) {
            bulge = AtofSafe(v);
            bulgeGiven = true;
        } else if (EqualsNoCase(v, "VERTEX")) {
            const double b = bulgeGiven ? bulge : 0.0;
            bulge = bulgeGiven ? bulge : 0.0;
            bulgeGiven = false;
            std::string xv;
            if (!ReadUpTo(10, xv)) break;
            const CPoint q = ToModelPoint(AtofSafe(xv), ReadNextValue());
            CPoint mid;
            if (!out.empty() && AcadBulgeSagittaMid(out.back(), q, b, mid)) {
                out.push_back(mid);
                extras.push_back(mid);
            }
            out.push_back(q);
            bulge = 0;
        }
        if (out.size() > autocad_import::kMaxEntityPoints) break;
    }
    if (closed && out.size() > 1 && out.front() != out.back()) {
        CPoint mid;
        if (bulgeGiven && AcadBulgeSagittaMid(out.back(), out.front(), bulge, mid)) {
            out.push_back(mid);
            extras.push_back(mid);
        }
        out.push_back(out.front());
    }
}

void CAutoCADReader::ReadSpline(CPointList& out) {
    out.clear();
    bool closed = false;
    int controls = -1, fits = -1;
    int c = 0;
    std::string v;
    bool found = false;
    while (NextPair(c, v)) {
        if (c == 70) closed = AtoiSafe(v) == 1;
        else if (c == 73) {
            // Writers give 0 control points for a spline defined by fit
            // points alone; the fit points are taken then.
            controls = AtoiSafe(v);
        } else if (c == 74) {
            fits = AtoiSafe(v);
        } else if (c == 10 && fits <= 0) {
            found = true;
            break;
        } else if (c == 11 && fits > 0) {
            found = true;
            break;
        }
    }
    const int want = std::min(fits > 0 ? fits : controls, kMaxAnnouncedVertices);
    if (!found || want <= 0) return;
    const int code = fits > 0 ? 11 : 10;
    out.push_back(ToModelPoint(AtofSafe(v), ReadNextValue()));
    for (int i = 1; i < want; ++i) {
        if (!ReadUpTo(code, v)) break;
        out.push_back(ToModelPoint(AtofSafe(v), ReadNextValue()));
    }
    if (closed && out.size() > 1 && out.front() != out.back()) out.push_back(out.front());
}

void CAutoCADReader::ReadPoint(CPoint& out, std::string& layer) {
    std::string v;
    out = CPoint(0, 0);
    if (!ReadUpTo(10, v, &layer)) return;
    const double x = AtofSafe(v);
    out = ToModelPoint(x, ReadNextValue());
}

void CAutoCADReader::ReadInsert(CDxfInsertRec& out) {
    out = CDxfInsertRec();
    std::string v;
    if (!ReadUpTo(10, v, &out.m_strBlockName, 2)) return;
    const double x = AtofSafe(v);
    out.m_ptInsert = ToModelPoint(x, ReadNextValue());
}

void CAutoCADReader::ReadText(CDxfTextRec& out) {
    out = CDxfTextRec();
    std::string v;
    if (!ReadUpTo(10, v)) return;
    const double x = AtofSafe(v);
    out.m_pt = ToModelPoint(x, ReadNextValue());
    int c = 0;
    while (NextPair(c, v)) {
        if (c == 40) out.m_dHeight = TruncToInt(AtofSafe(v) * m_dScale);
        else if (c == 50) out.m_dAngle = AtofSafe(v);
        else if (c == 1) {
            out.m_strText = m_bUtf8 ? v : FileTextToUtf8(v);
            break;
        }
    }
}

void CAutoCADReader::ReadMText(CDxfTextRec& out) {
    out = CDxfTextRec();
    std::string v;
    if (!ReadUpTo(10, v)) return;
    const double x = AtofSafe(v);
    out.m_pt = ToModelPoint(x, ReadNextValue());
    std::string text;
    int c = 0;
    while (NextPair(c, v)) {
        if (c == 40) out.m_dHeight = TruncToInt(AtofSafe(v) * m_dScale);
        else if (c == 3) text += v;
        else if (c == 72) out.m_dAngle = AtoiSafe(v) == 3 ? -90.0 : 0.0;
        else if (c == 1) {
            text += v;
            break;
        }
        if (text.size() > kDxfMaxLine * 64) break;
    }
    for (std::size_t at = text.find("\\P"); at != std::string::npos; at = text.find("\\P", at + 1))
        text.replace(at, 2, "\n");
    out.m_strText = m_bUtf8 ? text : FileTextToUtf8(text);
}

int CAutoCADReader::AddTextRec(std::vector<CDxfTextRec>& list, CDxfTextRec text) {
    if (text.m_strText.empty()) return 0;
    list.push_back(text);
    std::string key, value;
    if (!SplitKeyValue(text.m_strText, key, value)) return 0;
    if (key.find("STYLE") != std::string::npos) {
        m_strStyleName = value;
        return 0;
    }
    if (key.find("NAME") != std::string::npos) {
        list.back().m_strText = value;
        return 1;
    }
    if (key.find("SAMPLE SIZE") != std::string::npos) {
        m_strSampleSize = value;
        return 0;
    }
    if (key.find("SIZE") != std::string::npos) {
        bool known = false;
        for (const std::string& n : m_sizeNames) known = known || n == value;
        if (!known && !value.empty()) m_sizeNames.push_back(value);
        list.back().m_strText = value;
        return 2;
    }
    return 0;
}
