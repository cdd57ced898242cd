// The entities of one AAMA/ASTM BLOCK turned into the elements of its piece
// in the current size: cut and sew line, internal lines, grain line, mirror
// line, drill holes, notches, numbered texts, attributes and texts.
#include <algorithm>
#include <cmath>

#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_distances.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/style.h"

namespace {

// Vertices of one POLYLINE; a file announcing more is damaged.
constexpr std::size_t kAamaMaxVertices = 5000000;

bool AamaLayer(const std::string& s, int layer) { return !s.empty() && AtoiSafe(s) == layer; }

double AamaArea(const CPointList& l) { return std::fabs(SignedArea(l)); }

bool AamaNear(CPoint a, CPoint b, double t) { return std::fabs(double(a.x) - b.x) <= t && std::fabs(double(a.y) - b.y) <= t; }

bool AamaClosed(const CPointList& l) { return l.size() > 3 && l.front() == l.back(); }

bool AamaHas(const CPointList& l, CPoint p) { return std::find(l.begin(), l.end(), p) != l.end(); }

// One line from the polylines of a group: the longest first, then every part
// whose end meets one of the growing line's ends within t, turned as needed;
// parts lying along the line within t everywhere are dropped.
CPointList AamaMergeParts(std::vector<CPointList> group, double t) {
    CPointList result;
    if (group.empty()) return result;
    std::size_t longest = 0;
    for (std::size_t i = 1; i < group.size(); ++i)
        if (group[i].size() > group[longest].size()) longest = i;
    result = group[longest];
    group.erase(group.begin() + static_cast<long>(longest));
    auto closedEnough = [&]() { return result.size() > 2 && AamaNear(result.front(), result.back(), t); };
    bool joined = true;
    while (joined && !group.empty() && !closedEnough()) {
        joined = false;
        for (std::size_t i = 0; i < group.size(); ++i) {
            const CPointList& part = group[i];
            if (part.size() < 2) {
                group.erase(group.begin() + static_cast<long>(i));
                joined = true;
                break;
            }
            if (part.size() * result.size() < 4000000 && HausdorffDistance(part, result) < t) {
                group.erase(group.begin() + static_cast<long>(i));
                joined = true;
                break;
            }
            if (AamaNear(part.front(), result.back(), t)) {
                result.insert(result.end(), part.begin() + 1, part.end());
            } else if (AamaNear(part.back(), result.back(), t)) {
                result.insert(result.end(), part.rbegin() + 1, part.rend());
            } else if (AamaNear(part.back(), result.front(), t)) {
                result.insert(result.begin(), part.begin(), part.end() - 1);
            } else if (AamaNear(part.front(), result.front(), t)) {
                result.insert(result.begin(), part.rbegin(), part.rend() - 1);
            } else {
                continue;
            }
            group.erase(group.begin() + static_cast<long>(i));
            joined = true;
            break;
        }
    }
    RemoveDuplicatePoints(result);
    if (SignedArea(result) < 0) std::reverse(result.begin(), result.end());
    if (result.size() > 2 && AamaNear(result.front(), result.back(), t)) result.back() = result.front();
    return result;
}

CPointList AamaLargestClosed(std::vector<CPointList>& group) {
    int best = -1;
    double area = -1;
    for (int i = 0; i < static_cast<int>(group.size()); ++i)
        if (group[i].size() > 4 && group[i].front() == group[i].back() && AamaArea(group[i]) > area) {
            area = AamaArea(group[i]);
            best = i;
        }
    if (best >= 0) {
        CPointList l = group[best];
        group.erase(group.begin() + best);
        return l;
    }
    const CRect r = PointGroupRect(group);
    if (group.empty() || std::all_of(group.begin(), group.end(), [](const CPointList& l) { return l.empty(); }))
        return {};
    CPointList corners = RectCorners(r);
    corners.push_back(corners.front());
    return corners;
}

// The numbered text at p: an untaken one at once, else the last one there.
CAamaMarkRec* AamaFindNumbered(std::vector<CAamaMarkRec>& numbered, CPoint p) {
    CAamaMarkRec* found = nullptr;
    for (CAamaMarkRec& r : numbered)
        if (r.point == p) {
            if (r.kind == 0) return &r;
            found = &r;
        }
    return found;
}

// Control-point vertices of a line: turn points kind 1, curve points kind 2,
// a numbered text at a point gives it the grade flag and the rule number.
// A point less than 15 units from the previous one in x and y updates that
// one instead (an outline keeps a graded turn point of the same number).
CImportVertexList AamaVertices(const CPointList& points, const CPointList& curves, const CPointList& turns,
                               std::vector<CAamaMarkRec>& numbered, bool outline) {
    CImportVertexList vertices;
    for (CPoint p : points) {
        CImportVertex v{p, AamaHas(turns, p) ? 1 : (AamaHas(curves, p) ? 2 : 1), 0, 0};
        if (CAamaMarkRec* n = AamaFindNumbered(numbered, p)) {
            v.graded = 1;
            v.rule = n->value;
            n->kind = 1;
        }
        if (!vertices.empty() && std::abs(p.x - vertices.back().pt.x) < 15 && std::abs(p.y - vertices.back().pt.y) < 15) {
            CImportVertex& last = vertices.back();
            if (v.kind == 1 && v.graded) {
                if (!(outline && last.graded && last.kind == 1 && last.rule == v.rule)) last = {p, 1, 1, v.rule};
            } else if (v.kind == 2 && v.graded && !last.graded) {
                last.graded = 1;
                last.rule = v.rule;
            } else if (v.kind == 1 && last.kind == 2) {
                last = {p, 1, last.graded, last.rule};
            }
            continue;
        }
        vertices.push_back(v);
    }
    return vertices;
}

bool AamaPointLess(CPoint a, CPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// Distance of p from the segment a-b (from a when the segment is a point).
double AamaSegmentDistance(CPoint a, CPoint b, CPoint p) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    double u = len2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    return std::hypot(a.x + u * dx - p.x, a.y + u * dy - p.y);
}

// Distance of p from the infinite line through a and b; from a when they are one point.
double AamaLineDistance(CPoint a, CPoint b, CPoint p) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0) return std::hypot(double(p.x) - a.x, double(p.y) - a.y);
    return std::fabs(dx * (double(p.y) - a.y) - dy * (double(p.x) - a.x)) / len;
}

// Fits the mirror ends to the sew line: an open sew line whose two ends lie
// on the mirror line gives the ends and is closed (the cut line too); a
// closed one gives its two neighbouring vertices on the mirror line (the two
// nearest the mirror's ends when more lie on it).
void AamaRefitMirror(CPointList& sew, CPointList& cut, CPoint mirror[2], int unitsPerMM) {
    const bool closed = sew.size() > 3 && sew.front() == sew.back();
    if (!closed) {
        if (AamaSegmentDistance(mirror[0], mirror[1], sew.front()) > unitsPerMM ||
            AamaSegmentDistance(mirror[0], mirror[1], sew.back()) > unitsPerMM)
            return;
        mirror[0] = sew.front();
        mirror[1] = sew.back();
        sew.push_back(sew.front());
        if (cut.size() > 2 && cut.front() != cut.back()) cut.push_back(cut.front());
        return;
    }
    const int n = static_cast<int>(sew.size()) - 1;   // without the closing point
    std::vector<int> on;
    for (int i = 0; i < n; ++i)
        if (AamaLineDistance(mirror[0], mirror[1], sew[i]) <= unitsPerMM) on.push_back(i);
    if (on.size() >= 3) {
        int nearest[2] = {on.front(), on.front()};
        for (int e = 0; e < 2; ++e)
            for (int i : on)
                if (std::hypot(double(sew[i].x) - mirror[e].x, double(sew[i].y) - mirror[e].y) <
                    std::hypot(double(sew[nearest[e]].x) - mirror[e].x, double(sew[nearest[e]].y) - mirror[e].y))
                    nearest[e] = i;
        if (nearest[0] != nearest[1]) on = {nearest[0], nearest[1]};
    }
    if (on.size() != 2) return;
    const int gap = std::abs(on[0] - on[1]);
    if (gap != 1 && gap != n - 1) return;
    // Each mirror end takes the nearer of the two vertices.
    const bool swap = std::hypot(double(sew[on[0]].x) - mirror[0].x, double(sew[on[0]].y) - mirror[0].y) >
                      std::hypot(double(sew[on[1]].x) - mirror[0].x, double(sew[on[1]].y) - mirror[0].y);
    mirror[0] = sew[swap ? on[1] : on[0]];
    mirror[1] = sew[swap ? on[0] : on[1]];
}

}  // namespace

struct CAamaReader::BlockWork {
    std::vector<CPointList> cut, sew, internal;
    // The second set of lines (layers 84 to 87) of the sew-line variant, with
    // the vertices of either set.
    bool sewVariant = false;
    std::vector<CPointList> cut2, sew2, internal2;
    CPointList firstVertices, secondVertices;
    // Turn and curve points read after a cut line (layer 1), after a sew line
    // (layer 14) and elsewhere; the sew-line variant keeps one curve list.
    CPointList cutTurns, cutCurves, sewTurns, sewCurves;
    CPointList turns, curves;
    std::vector<CAamaMarkRec> numbered;
    CPoint mirror[2];
    bool mirrorRead = false;
    int lastKind = 0;
};

bool CAamaReader::ReadXY(int xCode, double& x, double& y) {
    x = y = 0;
    while (!m_reader.AtEnd())
        if (AtoiSafe(ReadLine()) == xCode) {
            x = AtofSafe(ReadLine());
            if (AtoiSafe(ReadLine()) == xCode + 10) y = AtofSafe(ReadLine());
            return true;
        }
    return false;
}

void CAamaReader::ReadPolylineVertices(CPointList& points, CPointList& curvePoints) {
    points.clear();
    bool closed = false;
    while (!m_reader.AtEnd()) {
        const std::string raw = m_reader.ReadLine();
        const std::string line = TrimBlanks(raw);
        if (line == "SEQEND") break;
        if (line == "70") {
            closed = AtoiSafe(ReadLine()) == 1;
        } else if (line == "VERTEX") {
            double x = 0, y = 0;
            if (!ReadXY(10, x, y)) break;
            points.push_back(ToModelPoint(x, y));
            if (AtoiSafe(ReadLine()) == 70) curvePoints.push_back(points.back());
            if (points.size() > kAamaMaxVertices) break;
        }
    }
    if (closed && points.size() > 1 && points.front() != points.back()) points.push_back(points.front());
}

void CAamaReader::ReadPoint(BlockWork& work) {
    while (!m_reader.AtEnd() && ReadLine() != "8") {
    }
    const int layer = AtoiSafe(ReadLine());
    double x = 0, y = 0;
    if (layer == 2 || layer == 3) {
        ReadXY(10, x, y);
        const bool afterCut = work.lastKind == 1, afterSew = work.lastKind == 14;
        CPointList& turns = afterCut ? work.cutTurns : afterSew ? work.sewTurns : work.turns;
        CPointList& curves = work.sewVariant ? work.curves : afterCut ? work.cutCurves : afterSew ? work.sewCurves : work.curves;
        (layer == 2 ? turns : curves).push_back(ToModelPoint(x, y));
    } else if (layer == 4 || (layer >= 80 && layer <= 83)) {
        CAamaNotchRec notch;
        notch.shape = layer == 4 ? 4 : layer == 81 ? 5 : layer == 82 ? 2 : layer == 83 ? 3 : 1;
        while (!m_reader.AtEnd()) {
            const std::string code = ReadLine();
            if (code == "0") break;
            const std::string value = ReadLine();
            if (code == "10") x = AtofSafe(value);
            else if (code == "20") y = AtofSafe(value);
            else if (code == "50") {
                notch.angle = AtofSafe(value);
                notch.angleGiven = 1;
            }
        }
        notch.position = ToModelPoint(x, y);
        m_lstNotches.push_back(notch);
    } else if (layer == 13) {
        ReadCircle();
    }
}

void CAamaReader::ReadCircle() {
    double x = 0, y = 0;
    int radius = 0;
    while (!m_reader.AtEnd()) {
        const std::string code = ReadLine();
        if (code == "0") break;
        if (code == "10") x = AtofSafe(ReadLine());
        else if (code == "20") y = AtofSafe(ReadLine());
        else if (code == "30" || code == "40") radius = TruncToInt(AtofSafe(ReadLine()) / 2.0 * m_dScale);
    }
    CAamaMarkRec drill;
    drill.point = ToModelPoint(x, y);
    drill.value = radius != 0 ? std::abs(radius) : ImportUnits(kImportDrillRadius, m_nUnitsPerMM);
    m_lstDrills.push_back(drill);
}

void CAamaReader::ReadText(std::vector<CAamaMarkRec>& numbered) {
    bool annotation = false;
    std::string text;
    double x = 0, y = 0, height = -1, angle = 0;
    while (!m_reader.AtEnd()) {
        const std::string code = ReadLine();
        const std::string value = m_reader.ReadLine();
        if (code == "8") annotation = AamaLayer(TrimBlanks(value), 15);
        else if (code == "1") text = TrimBlanks(value);
        else if (AtoiSafe(code) == 10 && !code.empty()) {
            x = AtofSafe(value);
            break;
        }
    }
    while (!m_reader.AtEnd()) {
        const std::string code = ReadLine();
        if (code == "0" || code == "7") break;
        const std::string value = m_reader.ReadLine();
        if (code == "20") y = AtofSafe(value);
        else if (code == "40") height = AtofSafe(value);
        else if (code == "50") angle = AtofSafe(value);
        else if (code == "1") text = TrimBlanks(value);
    }
    text = FileTextToUtf8(text);
    if (text.empty()) return;
    CAamaTextRec rec;
    rec.position = ToModelPoint(x, y);
    rec.height = height >= 0 ? TruncToInt(height * m_dScale) : ImportUnits(kImportTextHeight, m_nUnitsPerMM);
    rec.angleTenths = RoundImport(angle * 10.0);
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) {
        numbered.push_back({rec.position, AtoiSafe(TrimBlanks(text.substr(hash + 1))), 0});
        return;
    }
    ParsePieceAttribute(text);
    if (!m_options.readTexts) return;
    std::string key, value;
    if (annotation) {
        rec.text = text;
    } else if (SplitKeyValue(text, key, value)) {
        if (key.find("COMMENT") == std::string::npos && key.find("ANNOTATION") == std::string::npos) return;
        rec.text = value;
    } else {
        rec.text = text;
    }
    m_lstTexts.push_back(rec);
}

void CAamaReader::ParsePieceAttribute(const std::string& raw) {
    const std::string text = TrimBlanks(raw);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return;
    const std::string key = ToUpperAscii(text.substr(0, colon));
    const std::string value = text.substr(colon + 1);
    CGPattern* p = m_pPattern;
    auto material = [&](int k) -> CPatternMaterial& { return ImportMaterialEntry(p, k, m_pStyle->GetSizeCount()); };
    if (key.find("FLIP") != std::string::npos) {
        const std::string v = ToUpperAscii(TrimBlanks(value));
        p->SetAllowFlip(v == "Y" || v == "X" ? 1 : 0);
        return;
    }
    if (key.find("QUANTITY") != std::string::npos) {
        if (++m_nQuantityIndex > kMaxImportMaterials) return;
        CPatternMaterial& m = material(m_nQuantityIndex);
        std::fill(m.pieceCounts.begin(), m.pieceCounts.end(), std::max(0, AtoiSafe(value)));
        return;
    }
    if (key.find("MATERIAL") != std::string::npos || key.find("CATEGORY") != std::string::npos) {
        if (++m_nMaterialIndex <= kMaxImportMaterials) material(m_nMaterialIndex).name = value;
    }
    if (key.find("TILT") != std::string::npos) p->SetMaxTilt(AtofSafe(value));
    if (key.find("COMMENT") != std::string::npos || key.find("ANNOTATION") != std::string::npos) {
        const std::string d = p->GetDescription();
        p->SetDescription(d.empty() ? value : d + "\r\n" + value);
    }
}

void CAamaReader::ParseBlock(CGPattern* pattern) {
    m_pPattern = pattern;
    m_lstDrills.clear();
    m_lstTexts.clear();
    m_lstNotches.clear();
    BlockWork work;
    const BlockInfo& info = m_blocks[m_nBlock];
    // Files with a second set of lines (a layer-84 cut line) are read from
    // that set, except those of the one system that writes it otherwise.
    work.sewVariant = info.sewCount > 0 && m_strAuthor.find("SOLVANE") == std::string::npos;
    auto groupOf = [&](int layer, bool polyline) -> std::vector<CPointList>* {
        if (layer == 1) return &work.cut;
        if (layer == 14) return &work.sew;
        if (layer == 8 || layer == 11) return &work.internal;
        if (work.sewVariant) {
            if (layer == 84) return &work.cut2;
            if (layer == 87) return &work.sew2;
            if (!polyline && (layer == 9 || layer == 10)) return nullptr;
            return &work.internal2;
        }
        if (layer >= 85 && layer <= 87) return nullptr;
        if (polyline && layer == 84) return nullptr;
        return &work.internal;
    };
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (EqualsNoCase(line, "ENDBLK")) break;
        if (EqualsNoCase(line, "POLYLINE")) {
            if (AtoiSafe(ReadLine()) != 8) continue;
            const int layer = AtoiSafe(ReadLine());
            CPointList points;
            ReadPolylineVertices(points, work.curves);
            if (work.sewVariant) {
                CPointList& set = layer >= 84 && layer <= 87 ? work.secondVertices : work.firstVertices;
                set.insert(set.end(), points.begin(), points.end());
            }
            if (points.size() >= 2)
                if (auto* g = groupOf(layer, true)) g->push_back(points);
            work.lastKind = layer;
        } else if (EqualsNoCase(line, "LINE")) {
            if (AtoiSafe(ReadLine()) != 8) continue;
            const int layer = AtoiSafe(ReadLine());
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            ReadXY(10, x1, y1);
            ReadXY(11, x2, y2);
            const CPoint a = ToModelPoint(x1, y1), b = ToModelPoint(x2, y2);
            if (layer == 5) {
                if (a != b && m_nBlock >= 0 && m_nBlock < static_cast<int>(m_adRuleSin.size())) {
                    const double angle = std::atan2(double(b.y) - a.y, double(b.x) - a.x);
                    m_adRuleSin[m_nBlock] = std::fabs(std::sin(angle));
                    m_adRuleCos[m_nBlock] = std::fabs(std::cos(angle));
                }
            } else if (layer == 6) {
                work.mirror[0] = a;
                work.mirror[1] = b;
                work.mirrorRead = true;
            } else if (layer == 7) {
                if (m_bNeedGrainLine && std::hypot(double(b.x) - a.x, double(b.y) - a.y) > m_nUnitsPerMM) {
                    m_bNeedGrainLine = false;
                    AddPieceGrainLine(pattern, a, b, m_nCurSize);
                }
            } else if (a != b) {
                if (auto* g = groupOf(layer, false)) g->push_back({a, b});
            }
            work.lastKind = layer;
        } else if (EqualsNoCase(line, "POINT")) {
            ReadPoint(work);
        } else if (EqualsNoCase(line, "TEXT")) {
            ReadText(work.numbered);
        } else if (EqualsNoCase(line, "CIRCLE")) {
            ReadCircle();
        }
    }
    AssembleBlock(work);
}

CGPPrimitive* CAamaReader::BuildOutline(const CPointList& input, const CPointList& curves, const CPointList& turns,
                                        std::vector<CAamaMarkRec>& numbered) {
    CPointList points = input;
    if (points.size() > 2 && points.front() == points.back()) points.pop_back();
    if (points.size() < 3) return nullptr;
    if (SignedArea(points) < 0) std::reverse(points.begin() + 1, points.end());
    RemoveDuplicatePointsClosed(points);
    const CImportVertexList vertices = AamaVertices(points, curves, turns, numbered, true);
    if (vertices.size() < 3) return nullptr;
    std::vector<CGPCtrlPoint*> made;
    CGPPrimitive* outline = AddPieceOutline(m_pPattern, vertices, m_nCurSize, &made);
    for (std::size_t i = 0; i < made.size() && i < vertices.size(); ++i)
        if (vertices[i].graded) m_ctrlRules[made[i]] = vertices[i].rule;
    return outline;
}

CGPPrimitive* CAamaReader::BuildInternalLine(CPointList points, const CPointList& curves, const CPointList& turns,
                                             std::vector<CAamaMarkRec>& numbered, bool temporary) {
    RemoveDuplicatePoints(points);
    if (points.size() < 2) return nullptr;
    bool closed = false;
    if (points.size() > 2 && points.front() == points.back()) {
        points.pop_back();
        closed = true;
    }
    const CImportVertexList vertices = AamaVertices(points, curves, turns, numbered, false);
    if (vertices.size() < 2 || (closed && vertices.size() < 3)) return nullptr;
    std::vector<CGDCtrlPoint*> made;
    CGPAssistantLine* line = AddPieceLine(m_pPattern, vertices, closed, m_nCurSize, 0, &made);
    if (!line) return nullptr;
    line->SetTemporary(temporary ? 1 : 0);
    for (std::size_t i = 0; i < made.size() && i < vertices.size(); ++i)
        if (made[i]->isGradePoint) m_lineRules[made[i]] = vertices[i].rule;
    return line;
}

void CAamaReader::AssembleBlock(BlockWork& work) {
    const double t = 0.15 * m_dScale;
    if (work.sewVariant) {
        // Vertices only the second set has are curve points.
        CPointList first = work.firstVertices;
        std::sort(first.begin(), first.end(), AamaPointLess);
        for (CPoint p : work.secondVertices)
            if (!std::binary_search(first.begin(), first.end(), p, AamaPointLess)) work.curves.push_back(p);
        if (!work.cut2.empty()) work.cut = std::move(work.cut2);
        if (!work.sew2.empty()) work.sew = std::move(work.sew2);
        if (!work.internal2.empty()) work.internal = std::move(work.internal2);
    }
    // Points are kept apart by line only while both lines have turn points.
    // (The curve points of a line without turn points join the general list
    // too, rather than being lost.)
    if (work.cutTurns.empty() || work.sewTurns.empty()) {
        for (auto [turns, curves] : {std::pair{&work.cutTurns, &work.cutCurves}, std::pair{&work.sewTurns, &work.sewCurves}}) {
            work.turns.insert(work.turns.end(), turns->begin(), turns->end());
            work.curves.insert(work.curves.end(), curves->begin(), curves->end());
            turns->clear();
            curves->clear();
        }
    }
    // Each line's own lists, or the general ones when it has no turn points.
    auto turnsOf = [&](bool cutLine) -> CPointList& {
        CPointList& own = cutLine ? work.cutTurns : work.sewTurns;
        return own.empty() ? work.turns : own;
    };
    auto curvesOf = [&](bool cutLine) -> CPointList& {
        if ((cutLine ? work.cutTurns : work.sewTurns).empty()) return work.curves;
        return cutLine ? work.cutCurves : work.sewCurves;
    };
    for (bool cutLine : {true, false}) {
        const std::vector<CPointList>& group = cutLine ? work.cut : work.sew;
        if (group.size() >= 2)
            for (const CPointList& l : group)
                if (l.front() != l.back()) {
                    turnsOf(cutLine).push_back(l.front());
                    turnsOf(cutLine).push_back(l.back());
                }
    }
    CPointList sew = AamaMergeParts(work.sew, t);
    CPointList cut = AamaMergeParts(work.cut, t);
    if (cut.size() > (work.sewVariant ? 2u : 3u) && cut.front() != cut.back()) cut.push_back(cut.front());
    RemoveDuplicatePoints(sew);
    RemoveDuplicatePoints(cut);
    bool same = false;
    if (!sew.empty() && !cut.empty() && sew.size() * cut.size() < 4000000 &&
        HausdorffDistance(sew, cut) < m_nUnitsPerMM) {
        sew.clear();
        same = true;
    }
    // The fold of a piece whose sew line becomes its outline sits on the sew line.
    CPoint refit[2] = {work.mirror[0], work.mirror[1]};
    if (m_options.seamAllowance && work.mirrorRead && sew.size() >= 2)
        AamaRefitMirror(sew, cut, refit, m_nUnitsPerMM);
    const double a = AamaArea(cut);
    const double b = AamaClosed(sew) ? AamaArea(sew) : 0;
    CGPPrimitive* outline = nullptr;
    std::vector<CAamaMarkRec>& numbered = work.numbered;
    if (m_options.seamAllowance && AamaClosed(sew) && AamaClosed(cut)) {
        if (a > b) {
            work.mirror[0] = refit[0];
            work.mirror[1] = refit[1];
            outline = BuildOutline(sew, curvesOf(false), turnsOf(false), numbered);
            BuildInternalLine(cut, curvesOf(true), turnsOf(true), numbered, true);
        } else {
            outline = BuildOutline(cut, curvesOf(true), turnsOf(true), numbered);
            BuildInternalLine(sew, curvesOf(false), turnsOf(false), numbered, true);
        }
    } else if (cut.size() > 3) {
        const bool cutOuter = a > b;
        outline = BuildOutline(cutOuter ? cut : sew, curvesOf(cutOuter), turnsOf(cutOuter), numbered);
        BuildInternalLine(cutOuter ? sew : cut, curvesOf(!cutOuter), turnsOf(!cutOuter), numbered, false);
    } else if (sew.size() > 3) {
        outline = BuildOutline(sew, curvesOf(false), turnsOf(false), numbered);
        BuildInternalLine(cut, curvesOf(true), turnsOf(true), numbered, false);
    } else {
        const CPointList largest = AamaLargestClosed(work.internal);
        if (largest.size() < 3) return;
        outline = BuildOutline(largest, work.curves, work.turns, numbered);
        BuildInternalLine(cut, curvesOf(true), turnsOf(true), numbered, false);
        BuildInternalLine(sew, curvesOf(false), turnsOf(false), numbered, false);
    }
    for (const CPointList& l : work.internal) BuildInternalLine(l, work.curves, work.turns, numbered, false);
    auto* curve = dynamic_cast<CGPCurve*>(outline);
    // Symmetry: the outline's control points at the mirror line's ends.
    if (curve && work.mirrorRead) {
        CCtrlPointPtrs ctrl;
        curve->GetCtrlPoints(ctrl);
        CGPCtrlPoint* ends[2] = {nullptr, nullptr};
        for (int e = 0; e < 2; ++e) {
            double best = m_nUnitsPerMM;
            for (CGPCtrlPoint* c : ctrl) {
                const double d = std::hypot(double(c->GetPos(m_nCurSize).x) - work.mirror[e].x,
                                            double(c->GetPos(m_nCurSize).y) - work.mirror[e].y);
                if (d <= best) {
                    best = d;
                    ends[e] = c;
                }
            }
        }
        if (ends[0] && ends[1] && ends[0] != ends[1]) {
            CGPCtrlPoint* next = nullptr;
            curve->GetNextCtrlPointCyclic(ends[0], next);
            if (next == ends[1]) m_pPattern->SetSymmetryAxis(ends[0]->m_pPoint, ends[1]->m_pPoint);
            else m_pPattern->SetSymmetryAxis(ends[1]->m_pPoint, ends[0]->m_pPoint);
        }
    }
    for (const CAamaMarkRec& drill : m_lstDrills) {
        int rule = -1;
        if (CAamaMarkRec* n = AamaFindNumbered(numbered, drill.point)) {
            n->kind = 1;
            rule = n->value;
        }
        CGPPrimitive* made = AddPieceDrill(m_pPattern, drill.point, drill.value, drill.kind, 0, m_nCurSize);
        if (rule >= 0) m_drillRules[made] = rule;
    }
    m_lstDrills.clear();
    if (same) {
        // Notches given once on the cut line and once on the dropped sew line.
        std::vector<CAamaNotchRec> kept;
        for (const CAamaNotchRec& n : m_lstNotches)
            if (std::none_of(kept.begin(), kept.end(), [&](const CAamaNotchRec& k) {
                    return std::hypot(double(k.position.x) - n.position.x, double(k.position.y) - n.position.y) <
                           m_nUnitsPerMM;
                }))
                kept.push_back(n);
        m_lstNotches = kept;
    }
    if (curve) {
        for (const CAamaNotchRec& n : m_lstNotches) {
            CGPCtrlPoint* at = CtrlPointForMark(m_pPattern, curve, m_nCurSize, n.position, m_dSnap);
            if (!at) continue;
            CGPPrimitive* notch =
                AddPieceNotch(m_pPattern, curve, at->m_pPoint, n.shape, ImportUnits(kImportNotchDepth, m_nUnitsPerMM),
                              ImportUnits(kImportNotchWidth, m_nUnitsPerMM), n.angleGiven ? n.angle : 0.0, m_nCurSize);
            if (n.angleGiven) m_notchFileAngles.insert(notch);
        }
    }
    m_lstNotches.clear();
    if (m_options.readTexts)
        for (const CAamaTextRec& t : m_lstTexts)
            AddPieceText(m_pPattern, t.position, t.text, t.height, t.angleTenths, m_nCurSize);
    m_lstTexts.clear();
}
