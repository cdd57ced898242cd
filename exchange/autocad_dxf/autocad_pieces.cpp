// Pattern pieces from the block records of an AutoCAD DXF file: which closed
// shape is a piece's outline, the pieces nested in one record, the joining of
// loose lines into closed outlines, and the elements made from the geometry.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "exchange/dxf_common/piece_builder.h"
#include "geometry/bounds.h"
#include "geometry/point_in_polygon.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr double kAcadPiArea = 3.14159265359;
// Sizes named by texts beyond this count are not taken.
constexpr std::size_t kMaxAcadSizes = 200;

bool HasPoint(const CPointList& list, CPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

double AbsArea(const CPointList& list) { return std::fabs(SignedArea(list)); }

double CircleArea(const CPointList& c) {
    if (c.size() != 3) return 0;
    const double r = std::hypot(double(c[2].x) - c[0].x, double(c[2].y) - c[0].y) / 2.0;
    return kAcadPiArea * r * r;
}

int LargestIndex(const CPointGroup& group, bool circles) {
    int best = -1;
    double area = -1;
    for (int i = 0; i < static_cast<int>(group.size()); ++i) {
        const double a = circles ? CircleArea(group[i]) : AbsArea(group[i]);
        if (a > area) {
            area = a;
            best = i;
        }
    }
    return best;
}

CRect GroupRect(const CPointGroup& group, CRect r) {
    for (const CPointList& l : group) {
        if (l.empty()) continue;
        const CRect b = GetPolylineRect(l);
        if (r.IsRectEmpty()) r = b;
        else r.UnionRect(r, b);
    }
    return r;
}

CRect GeometryRect(const CDxfBlockRec& b) {
    CRect r;
    for (const CPointGroup* g : {&b.m_closedLines, &b.m_splines, &b.m_openLines, &b.m_arcs, &b.m_circles,
                                 &b.m_ellipses})
        r = GroupRect(*g, r);
    return r;
}

// Closed list oriented with positive signed area, without repeated points.
CPointList Oriented(CPointList l) {
    RemoveDuplicatePointsClosed(l);
    if (SignedArea(l) < 0) std::reverse(l.begin(), l.end());
    return l;
}

CImportVertexList OutlineVertices(const CPointList& points, const CPointList& mids) {
    CImportVertexList v;
    const bool small = points.size() < 5;
    for (CPoint p : points) {
        const bool arc = HasPoint(mids, p);
        v.push_back({p, arc ? CPK_ARC : (small ? CPK_SEGMENT_END : CPK_CORNER), small ? 1 : 0, 0});
    }
    const int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i)
        if (v[i].kind == CPK_ARC) {
            for (int j : {(i + n - 1) % n, (i + 1) % n})
                if (v[j].kind != CPK_ARC) v[j] = {v[j].pt, CPK_SEGMENT_END, 1, 0};
        }
    return v;
}

CGPOutline* AcadOutline(CGPattern* pattern, const CPointList& shape, const CPointList& mids) {
    const CPointList l = Oriented(shape);
    if (l.size() < 3) return nullptr;
    return AddPieceOutline(pattern, OutlineVertices(l, mids), -1);
}

CGPOutline* AcadCircleOutline(CGPattern* pattern, CPointList c) {
    RemoveDuplicatePointsClosed(c);
    if (c.size() != 3) return nullptr;
    if (IsClockwise(c)) std::reverse(c.begin(), c.end());
    CImportVertexList v;
    for (CPoint p : c) v.push_back({p, CPK_ARC, 1, 0});
    return AddPieceOutline(pattern, v, -1);
}

CGPOutline* AcadEllipseOutline(CGPattern* pattern, CPointList e) {
    if (e.size() != 28) return nullptr;
    if (IsClockwise(e)) std::reverse(e.begin(), e.end());
    CImportVertexList v;
    for (int i = 0; i < 28; ++i) v.push_back({e[i], CPK_CURVE, i % 7 == 0 ? 1 : 0, 0});
    return AddPieceOutline(pattern, v, -1);
}

void AcadPolylineLine(CGPattern* pattern, CPointList l, const CPointList& mids, bool closed) {
    RemoveDuplicatePoints(l);
    if (closed && l.size() > 1 && l.front() == l.back()) l.pop_back();
    if (l.size() < 2) return;
    CImportVertexList v;
    const int flag = closed && l.size() < 5 ? 1 : 0;
    for (CPoint p : l) v.push_back({p, HasPoint(mids, p) ? CPK_ARC : CPK_CORNER, flag, 0});
    const int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i)
        if (v[i].kind == CPK_ARC)
            for (int j : {(i + n - 1) % n, (i + 1) % n})
                if (v[j].kind != CPK_ARC) v[j] = {v[j].pt, CPK_CORNER, 1, 0};
    AddPieceLine(pattern, v, closed && n >= 3, -1);
}

void AcadArcLine(CGPattern* pattern, const CPointList& a) {
    if (a.size() != 3 || a[0] == a[2]) return;
    AddPieceLine(pattern, {{a[0], CPK_CORNER, 1, 0}, {a[1], CPK_ARC, 0, 0}, {a[2], CPK_CORNER, 1, 0}}, false, -1);
}

void AcadCircleLine(CGPattern* pattern, CPointList c) {
    RemoveDuplicatePointsClosed(c);
    if (c.size() != 3) return;
    AddPieceLine(pattern, {{c[0], CPK_ARC, 1, 0}, {c[1], CPK_ARC, 1, 0}, {c[2], CPK_ARC, 1, 0}}, true, -1);
}

void AcadCurveLine(CGPattern* pattern, CPointList l, bool ellipse) {
    if (l.size() < 2) return;
    const bool closed = (ellipse && l.size() == 28) || (!ellipse && l.size() > 2 && l.front() == l.back());
    if (!ellipse && closed) l.pop_back();
    CImportVertexList v;
    for (std::size_t i = 0; i < l.size(); ++i) v.push_back({l[i], CPK_CURVE, ellipse && closed && i % 7 == 0, 0});
    if (closed) v.front().kind = CPK_CORNER;
    AddPieceLine(pattern, v, closed, -1);
}

void AcadPieceText(CGPattern* pattern, const CDxfTextRec& t, int unitsPerMM) {
    const int height = t.m_dHeight > 0 ? RoundImport(t.m_dHeight) : 5 * unitsPerMM;
    AddPieceText(pattern, t.m_pt, t.m_strText, height, RoundImport(t.m_dAngle * 10.0), -1);
}

// A point list lies inside a closed list: its points (all but those on the
// outline) are inside.
bool IsLineInside(const CPointList& l, const CPointList& q) {
    if (l.empty() || q.size() < 3) return false;
    for (CPoint p : l)
        if (!PtInPolygonRgn(p.x, p.y, q) && DistancePointPolyline(p, q) > 1.0) return false;
    return true;
}

bool IsCentreInside(const CPointList& l, const CPointList& q) {
    if (l.size() < 3 || q.size() < 3) return false;
    const CRect r = GetPolylineRect(l);
    if (r.IsRectEmpty()) return false;
    return PtInPolygonRgn((r.left + r.right) / 2, (r.top + r.bottom) / 2, q);
}

}  // namespace

void CAutoCADReader::CreateSizes() {
    if (m_sizeNames.size() > kMaxAcadSizes) m_sizeNames.resize(kMaxAcadSizes);
    if (m_sizeNames.empty()) {
        InsertImportSizes(*m_pStyle, {"M"}, 0);
    } else {
        int base = 0;
        for (int i = 0; i < static_cast<int>(m_sizeNames.size()); ++i)
            if (m_sizeNames[i] == m_strSampleSize) {
                base = i;
                break;
            }
        InsertImportSizes(*m_pStyle, m_sizeNames, base);
    }
    m_strSampleSize = m_pStyle->GetSize(m_pStyle->GetBaseSize())->GetName();
}

void CAutoCADReader::AddBlockElements(CGPattern* pattern, CDxfBlockRec& rec) {
    for (const CPointList& a : rec.m_arcs) AcadArcLine(pattern, a);
    for (const CPointList& c : rec.m_circles) AcadCircleLine(pattern, c);
    for (const CPointList& e : rec.m_ellipses) AcadCurveLine(pattern, e, true);
    for (const CPointList& l : rec.m_closedLines) AcadPolylineLine(pattern, l, rec.m_arcMidPoints, true);
    for (const CPointList& s : rec.m_splines) AcadCurveLine(pattern, s, false);
    for (const CPointList& l : rec.m_openLines) AcadPolylineLine(pattern, l, rec.m_arcMidPoints, false);
    if (m_options.readTexts)
        for (const CDxfTextRec& t : rec.m_texts) AcadPieceText(pattern, t, m_nUnitsPerMM);
}

bool CAutoCADReader::MakeFramePiece(const std::string& name, CDxfBlockRec& rec, CGPattern*& made) {
    made = nullptr;
    const CRect r = GeometryRect(rec);
    const int least = 10 * m_nUnitsPerMM;
    if (r.IsRectEmpty() || r.Width() < least || r.Height() < least) return false;
    CGPattern* pattern = m_pStyle->AddPattern(std::make_unique<CGPattern>(m_pStyle.get()));
    pattern->SetName(name);
    const CPointList frame = {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                              CPoint(r.left, r.bottom)};
    if (!AcadOutline(pattern, frame, rec.m_arcMidPoints)) {
        m_pStyle->DeletePattern(pattern);
        return false;
    }
    AddBlockElements(pattern, rec);
    pattern->ResetGrainLine(0, 0.618);
    made = pattern;
    return true;
}

bool CAutoCADReader::MakeBlockPiece(const std::string& name, CDxfBlockRec& rec, CGPattern*& made) {
    made = nullptr;
    CRect r = GeometryRect(rec);
    const int least = 10 * m_nUnitsPerMM;
    if (r.IsRectEmpty() || r.Width() < least || r.Height() < least) return false;
    if (rec.m_closedLines.empty() && rec.m_splines.empty() && rec.m_arcs.empty() && rec.m_circles.empty() &&
        rec.m_ellipses.empty() && rec.m_openLines.size() < 4 &&
        std::all_of(rec.m_openLines.begin(), rec.m_openLines.end(), [](const CPointList& l) { return l.size() < 3; }))
        return false;
    const int margin = RoundImport(m_dScale);
    r.InflateRect(margin, margin);
    const CPointList frame = {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                              CPoint(r.left, r.bottom)};
    CGPattern* pattern = m_pStyle->AddPattern(std::make_unique<CGPattern>(m_pStyle.get()));
    pattern->SetName(name);
    CGPOutline* outline = nullptr;
    const double v = AbsArea(frame);
    const int s = LargestIndex(rec.m_closedLines, false);
    const int c = LargestIndex(rec.m_circles, true);
    const int e = LargestIndex(rec.m_ellipses, false);
    const double a = s >= 0 ? AbsArea(rec.m_closedLines[s]) : 0;
    const double w = c >= 0 ? CircleArea(rec.m_circles[c]) : 0;
    const double b = e >= 0 ? AbsArea(rec.m_ellipses[e]) : 0;
    if (s >= 0 || c >= 0 || e >= 0) {
        if (w > a && w > b) {
            if (2 * w >= v) {
                const CPointList circle = rec.m_circles[c];
                rec.m_circles.erase(rec.m_circles.begin() + c);
                outline = AcadCircleOutline(pattern, circle);
            } else {
                outline = AcadOutline(pattern, frame, rec.m_arcMidPoints);
            }
        } else if (a < b && w < b) {
            if (2 * b >= v) {
                const CPointList ellipse = rec.m_ellipses[e];
                rec.m_ellipses.erase(rec.m_ellipses.begin() + e);
                outline = AcadEllipseOutline(pattern, ellipse);
            } else {
                outline = AcadOutline(pattern, frame, rec.m_arcMidPoints);
            }
        } else if (2 * a >= v) {
            const CPointList shape = rec.m_closedLines[s];
            rec.m_closedLines.erase(rec.m_closedLines.begin() + s);
            outline = AcadOutline(pattern, shape, rec.m_arcMidPoints);
        } else {
            outline = AcadOutline(pattern, frame, rec.m_arcMidPoints);
        }
    } else {
        outline = AcadOutline(pattern, frame, rec.m_arcMidPoints);
    }
    if (!outline) {
        m_pStyle->DeletePattern(pattern);
        return false;
    }
    AddBlockElements(pattern, rec);
    pattern->ResetGrainLine(0, 0.618);
    made = pattern;
    return true;
}

void CAutoCADReader::MakeSeveralPieces(CDxfBlockRec& rec, int firstNumber, bool place, CPoint offset) {
    const double smallArea = 400.0 * m_nUnitsPerMM * m_nUnitsPerMM;
    CPointGroup small, candidates;
    for (const CPointList& l : rec.m_closedLines) (AbsArea(l) <= smallArea ? small : candidates).push_back(l);
    // Outer outlines, largest first, each with the candidates inside it.
    CPointGroup outer;
    std::vector<CPointGroup> nested;
    std::sort(candidates.begin(), candidates.end(),
              [](const CPointList& x, const CPointList& y) { return AbsArea(x) > AbsArea(y); });
    for (const CPointList& l : candidates) {
        bool inside = false;
        for (std::size_t j = 0; j < outer.size() && !inside; ++j)
            if (IsLineInside(l, outer[j]) || IsCentreInside(l, outer[j])) {
                nested[j].push_back(l);
                inside = true;
            }
        if (!inside) {
            outer.push_back(l);
            nested.emplace_back();
        }
    }
    // Circles and full ellipses inside no outer outline are pieces of their own.
    CPointGroup circlePieces, ellipsePieces;
    auto splitOff = [&](CPointGroup& group, CPointGroup& pieces, bool ellipses) {
        CPointGroup keep;
        for (const CPointList& c : group) {
            const bool alone = (!ellipses || c.size() == 28) &&
                               std::none_of(outer.begin(), outer.end(), [&](const CPointList& o) {
                                   return IsLineInside(c, o) || IsCentreInside(c, o);
                               });
            (alone ? pieces : keep).push_back(c);
        }
        group = keep;
    };
    splitOff(rec.m_circles, circlePieces, false);
    splitOff(rec.m_ellipses, ellipsePieces, true);
    std::vector<CGPattern*> made;
    int number = firstNumber;
    if (outer.empty() && circlePieces.empty() && ellipsePieces.empty()) {
        CGPattern* p = nullptr;
        if (MakeFramePiece("1", rec, p)) made.push_back(p);
    } else {
        for (std::size_t j = 0; j < outer.size(); ++j) {
            const std::string name = std::to_string(++number);
            CPointList o = outer[j];
            RemoveDuplicatePointsClosed(o);
            if (o.size() < 3) continue;
            CGPattern* pattern = m_pStyle->AddPattern(std::make_unique<CGPattern>(m_pStyle.get()));
            pattern->SetName(name);
            if (!AcadOutline(pattern, o, rec.m_arcMidPoints)) {
                m_pStyle->DeletePattern(pattern);
                continue;
            }
            for (const CPointList& n : nested[j]) AcadPolylineLine(pattern, n, rec.m_arcMidPoints, true);
            auto takeInside = [&](CPointGroup& group, auto&& add) {
                CPointGroup keep;
                for (const CPointList& l : group) {
                    if (IsLineInside(l, o)) add(l);
                    else keep.push_back(l);
                }
                group = keep;
            };
            takeInside(rec.m_arcs, [&](const CPointList& l) { AcadArcLine(pattern, l); });
            takeInside(rec.m_circles, [&](const CPointList& l) { AcadCircleLine(pattern, l); });
            takeInside(rec.m_ellipses, [&](const CPointList& l) { AcadCurveLine(pattern, l, true); });
            takeInside(rec.m_splines, [&](const CPointList& l) { AcadCurveLine(pattern, l, false); });
            takeInside(rec.m_openLines, [&](const CPointList& l) { AcadPolylineLine(pattern, l, rec.m_arcMidPoints, false); });
            takeInside(small, [&](const CPointList& l) { AcadPolylineLine(pattern, l, rec.m_arcMidPoints, true); });
            if (m_options.readTexts) {
                std::vector<CDxfTextRec> keep;
                for (const CDxfTextRec& t : rec.m_texts) {
                    if (PtInPolygonRgn(t.m_pt.x, t.m_pt.y, o)) AcadPieceText(pattern, t, m_nUnitsPerMM);
                    else keep.push_back(t);
                }
                rec.m_texts = keep;
            }
            pattern->ResetGrainLine(0, 0.618);
            made.push_back(pattern);
        }
        auto shapePieces = [&](const CPointGroup& shapes, CGPOutline* (*makeOutline)(CGPattern*, CPointList)) {
            for (const CPointList& shape : shapes) {
                CGPattern* pattern = m_pStyle->AddPattern(std::make_unique<CGPattern>(m_pStyle.get()));
                pattern->SetName(std::to_string(++number));
                if (!makeOutline(pattern, shape)) {
                    m_pStyle->DeletePattern(pattern);
                    continue;
                }
                pattern->ResetGrainLine(0, 0.618);
                made.push_back(pattern);
            }
        };
        shapePieces(circlePieces, &AcadCircleOutline);
        shapePieces(ellipsePieces, &AcadEllipseOutline);
        rec.m_closedLines.clear();
        if (HasContent(rec)) {
            rec.m_closedLines = small;
            CGPattern* p = nullptr;
            if (MakeFramePiece(std::to_string(++number), rec, p)) made.push_back(p);
        }
    }
    if (place)
        for (CGPattern* p : made) p->SetPlacement(1, offset, CPoint(0, 0), 0.0);
}

bool CAutoCADReader::AssemblePieces() {
    if (HasContent(m_entitiesRec)) m_blockRecs.push_back(m_entitiesRec);
    if (m_blockRecs.empty()) return false;
    CreateSizes();
    if (m_bHasBlocks) {
        int k = 0;
        for (const CDxfBlockRec& original : m_blockRecs) {
            ++k;
            CDxfBlockRec b = original;
            CPoint at(0, 0);
            if (!b.m_strBlockName.empty())
                for (const CDxfInsertRec& insert : m_inserts)
                    if (insert.m_strBlockName == b.m_strBlockName) {
                        at = insert.m_ptInsert;
                        break;
                    }
            if (b.m_closedLines.size() >= 2) {
                MakeSeveralPieces(b, k - 1, true, at);
                continue;
            }
            if (b.m_closedLines.empty() && (!b.m_openLines.empty() || !b.m_splines.empty())) JoinOpenLines(b);
            CGPattern* made = nullptr;
            if (MakeBlockPiece(std::to_string(k), b, made)) made->SetPlacement(1, at, CPoint(0, 0), 0.0);
        }
        return m_pStyle->GetPatternCount() > 0;
    }
    CDxfBlockRec b = m_blockRecs.front();
    if (!HasContent(b)) return false;
    if (b.m_closedLines.empty() && (!b.m_openLines.empty() || !b.m_splines.empty())) {
        JoinOpenLines(b);
        if (!b.m_closedLines.empty() || !b.m_circles.empty() || !b.m_ellipses.empty()) m_bClosedOutline = true;
    }
    if (!m_bClosedOutline) {
        CGPattern* made = nullptr;
        return MakeFramePiece("1", b, made);
    }
    MakeSeveralPieces(b, 0, false, CPoint(0, 0));
    return m_pStyle->GetPatternCount() > 0;
}

// Loose open lines and splines whose ends meet (within the join tolerance)
// are chained; a chain that comes back to its start becomes a closed
// outline, the others stay open lines. Ends are found through a grid, so
// the joining is linear in the number of lines.
void CAutoCADReader::JoinOpenLines(CDxfBlockRec& rec) {
    CPointGroup pool = rec.m_openLines;
    pool.insert(pool.end(), rec.m_splines.begin(), rec.m_splines.end());
    const int tol = autocad_import::kJoinTolerance;
    const long long cell = tol * 2;
    auto keyOf = [&](long long cx, long long cy) { return (cx << 32) ^ (cy & 0xFFFFFFFF); };
    auto cellOf = [&](int v) { return static_cast<long long>(std::floor(double(v) / cell)); };
    std::unordered_multimap<long long, int> ends;   // value: index * 2 + (0 start, 1 end)
    for (int i = 0; i < static_cast<int>(pool.size()); ++i) {
        if (pool[i].size() < 2) continue;
        for (int side = 0; side < 2; ++side) {
            const CPoint p = side ? pool[i].back() : pool[i].front();
            ends.emplace(keyOf(cellOf(p.x), cellOf(p.y)), i * 2 + side);
        }
    }
    std::vector<char> used(pool.size(), 0);
    auto findEnd = [&](CPoint p, int& index, int& side) {
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto range = ends.equal_range(keyOf(cellOf(p.x) + dx, cellOf(p.y) + dy));
                for (auto it = range.first; it != range.second; ++it) {
                    const int i = it->second / 2, s = it->second % 2;
                    if (used[i]) continue;
                    const CPoint q = s ? pool[i].back() : pool[i].front();
                    if (std::abs(q.x - p.x) < tol && std::abs(q.y - p.y) < tol) {
                        index = i;
                        side = s;
                        return true;
                    }
                }
            }
        return false;
    };
    CPointGroup open, closed;
    for (int i = 0; i < static_cast<int>(pool.size()); ++i) {
        if (used[i] || pool[i].size() < 2) continue;
        used[i] = 1;
        CPointList chain = pool[i];
        std::vector<int> parts{i};
        for (int grow = 0; grow < 2; ++grow) {
            int index = 0, side = 0;
            while (!(chain.size() > 2 && std::abs(chain.front().x - chain.back().x) < tol &&
                     std::abs(chain.front().y - chain.back().y) < tol) &&
                   findEnd(chain.back(), index, side)) {
                used[index] = 1;
                parts.push_back(index);
                CPointList next = pool[index];
                if (side) std::reverse(next.begin(), next.end());
                chain.insert(chain.end(), next.begin() + 1, next.end());
            }
            std::reverse(chain.begin(), chain.end());
        }
        const bool isClosed = chain.size() > 3 && std::abs(chain.front().x - chain.back().x) < tol &&
                              std::abs(chain.front().y - chain.back().y) < tol;
        if (isClosed) {
            chain.pop_back();
            closed.push_back(chain);
        } else {
            for (int p : parts) open.push_back(pool[p]);
        }
    }
    if (closed.empty()) return;
    rec.m_closedLines.insert(rec.m_closedLines.end(), closed.begin(), closed.end());
    rec.m_openLines = open;
    rec.m_splines.clear();
}
