// Grading of the imported AAMA/ASTM pieces: by the grade rules (points with a
// rule move by its delta, points between follow their neighbouring grade
// points), by the per-size blocks of a graded nest, or by copying the base
// size; then the import-only values are cleared.
#include <cmath>
#include <complex>

#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "geometry/circles.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

const char* const kAamaOrigins[] = {"OPTITEX", "SCANVEC", "PAD",    "ASSYST", "GRAFIS",      "DOCAD",   "ECHO",
                                    "SYSTEMA", "LECTRA",  "ET",     "NISSYO", "SOFTFASHION", "FK GROUP"};

constexpr double kAamaPi = 3.14159265359;

// Turns the piece so that its base-size grain line runs along a multiple of
// 90 degrees, about the grain line's first end; a piece without one keeps
// its placement.
void AamaAlignGrainLine(CGPattern* pattern, int base) {
    CGPPrimitive* grain = nullptr;
    if (!pattern->FindSizeElementByType(base, kGrainLine, grain)) return;
    CGDPPrimitive* e1 = nullptr;
    CGDPPrimitive* e2 = nullptr;
    grain->GetEndElements(e1, e2);
    auto* p1 = dynamic_cast<CGDPoint*>(e1);
    auto* p2 = dynamic_cast<CGDPoint*>(e2);
    if (!p1 || !p2 || p1->GetPosition(base) == p2->GetPosition(base)) return;
    const double a = GetAngle(p1->GetPosition(base), p2->GetPosition(base)) + pattern->GetRotationAngle();
    const double g = a * 180.0 / kAamaPi;
    const double target = RoundImport(g / 90.0) * 90.0;
    if (std::fabs(target - g) <= 0.001) return;
    pattern->SetPlacement(pattern->IsInWorkArea(), pattern->GetPlacementOffset(), p1->GetPosition(base),
                          pattern->GetRotationAngle() + target * kAamaPi / 180.0 - a);
}

}  // namespace

// The similarity that carries A to B and C to D, applied to P.
CPoint MapByChords(CPoint a, CPoint b, CPoint p, CPoint c, CPoint d) {
    using Z = std::complex<double>;
    const Z za(a.x, a.y), zb(b.x, b.y), zp(p.x, p.y), zc(c.x, c.y), zd(d.x, d.y);
    Z r = zb + (zp - za);
    if (std::abs(zc - za) > 1e-9) r = zb + (zp - za) * ((zd - zb) / (zc - za));
    return CPoint(RoundImport(r.real()), RoundImport(r.imag()));
}

// The positions of unflagged points from their flagged neighbours (searched
// cyclically) in every size other than the base.
void PlaceBetweenGradePoints(const std::vector<CGDPoint*>& points, const std::vector<int>& flagged, int base,
                             int sizes) {
    const int n = static_cast<int>(points.size());
    int count = 0;
    for (int f : flagged) count += f ? 1 : 0;
    if (count == n) return;
    if (count < 2) {
        for (int i = 0; i < n; ++i)
            if (!flagged[i])
                for (int s = 0; s < sizes; ++s)
                    if (s != base) points[i]->SetPosition(s, points[i]->GetPosition(base));
        return;
    }
    // Nearest flagged point before and after each index, in two linear sweeps.
    std::vector<int> before(n, -1), after(n, -1);
    int last = -1;
    for (int k = 0; k < 2 * n; ++k) {
        const int i = k % n;
        if (flagged[i]) last = i;
        else if (k >= n || last >= 0) before[i] = last;
    }
    last = -1;
    for (int k = 2 * n - 1; k >= 0; --k) {
        const int i = k % n;
        if (flagged[i]) last = i;
        else if (k < n || last >= 0) after[i] = last;
    }
    for (int i = 0; i < n; ++i) {
        if (flagged[i] || before[i] < 0 || after[i] < 0) continue;
        const CGDPoint* a = points[before[i]];
        const CGDPoint* c = points[after[i]];
        for (int s = 0; s < sizes; ++s)
            if (s != base)
                points[i]->SetPosition(s, MapByChords(a->GetPosition(base), a->GetPosition(s), points[i]->GetPosition(base),
                                                      c->GetPosition(base), c->GetPosition(s)));
    }
}

CPoint CAamaReader::RuleOffset(int rule, int size, int block) const {
    const CPoint d = m_rules.Delta(std::abs(rule), size);
    double s = 0, c = 1;
    if (block >= 0 && block < static_cast<int>(m_adRuleSin.size())) {
        s = m_adRuleSin[block];
        c = m_adRuleCos[block];
    }
    return CPoint(TruncToInt(d.x * c - d.y * s), TruncToInt(d.x * s + d.y * c));
}

void CAamaReader::GradeByRules(CGPattern* pattern, int block) {
    const int base = m_nBaseSize;
    const int sizes = m_pStyle->GetSizeCount();
    auto gradePoint = [&](CGDPoint* p, int rule) {
        const CPoint b = p->GetPosition(base);
        for (int s = 0; s < sizes; ++s)
            if (s != base) {
                const CPoint o = RuleOffset(rule, s, block);
                p->SetPosition(s, CPoint(TruncToInt(double(b.x) + o.x), TruncToInt(double(b.y) + o.y)));
            }
    };
    const std::vector<CGPPrimitive*> elements = pattern->GetSizeElements(base);
    for (CGPPrimitive* e : elements) {
        const int type = e->GetType();
        if (auto* curve = dynamic_cast<CGPCurve*>(e); curve && type == kOutline) {
            CCtrlPointPtrs ctrl;
            curve->GetCtrlPoints(ctrl);
            std::vector<CGDPoint*> points;
            std::vector<int> flagged;
            for (CGPCtrlPoint* c : ctrl) {
                points.push_back(c->m_pPoint);
                flagged.push_back(c->m_bGraded ? 1 : 0);
                if (c->m_bGraded) {
                    auto it = m_ctrlRules.find(c);
                    gradePoint(c->m_pPoint, it == m_ctrlRules.end() ? 0 : it->second);
                }
            }
            PlaceBetweenGradePoints(points, flagged, base, sizes);
        } else if (auto* line = dynamic_cast<CGPAssistantLine*>(e)) {
            auto* dcurve = dynamic_cast<CGDCurve*>(line->GetDesignCurve());
            if (!dcurve) continue;
            CtrlPointList ctrl;
            dcurve->GetCtrlPoints(ctrl);
            if (ctrl.size() == 2) {
                // A two-point line graded at one end moves as a whole.
                for (int e2 = 0; e2 < 2; ++e2) {
                    auto it = m_lineRules.find(ctrl[e2]);
                    auto other = m_lineRules.find(ctrl[1 - e2]);
                    if (it != m_lineRules.end() && it->second != 0 &&
                        (other == m_lineRules.end() || other->second == 0))
                        m_lineRules[ctrl[1 - e2]] = it->second;
                }
            }
            std::vector<CGDPoint*> points;
            std::vector<int> flagged;
            for (CGDCtrlPoint* c : ctrl) {
                points.push_back(c->designPoint);
                auto it = m_lineRules.find(c);
                const bool has = it != m_lineRules.end();
                flagged.push_back(has ? 1 : 0);
                if (has) gradePoint(c->designPoint, it->second);
            }
            PlaceBetweenGradePoints(points, flagged, base, sizes);
        } else if (type == kDrill) {
            auto it = m_drillRules.find(e);
            if (auto* anchor = dynamic_cast<CGDPoint*>(e->GetAnchor()))
                gradePoint(anchor, it == m_drillRules.end() ? 0 : it->second);
        }
        for (int s = 0; s < sizes; ++s)
            if (s != base && !pattern->IsSizeElement(s, e)) pattern->AddSizeElement(s, e);
    }
}

void CAamaReader::CopyPieceBaseToAllSizes(CGPattern* pattern) {
    const int sizes = m_pStyle->GetSizeCount();
    const int base = m_nBaseSize;
    if (base < 0 || base >= sizes) return;
    const std::vector<CGPPrimitive*> shown = pattern->GetSizeElements(base);
    for (int s = 0; s < sizes; ++s) {
        if (s == base) continue;
        const std::vector<CGPPrimitive*> own = pattern->GetSizeElements(s);
        for (auto it = own.rbegin(); it != own.rend(); ++it) pattern->DeleteElement(s, *it);
        for (CGPPrimitive* e : shown) pattern->AddSizeElement(s, e);
    }
}

bool CAamaReader::HasNotOneOutline(const CGPattern* pattern) {
    int outlines = 0;
    for (int k = 0; k < pattern->GetElementCount(); ++k) outlines += pattern->GetElementAt(k)->GetType() == kOutline ? 1 : 0;
    return outlines != 1;
}

void CAamaReader::FinishPieces() {
    const int sizes = m_pStyle->GetSizeCount();
    bool merged = false;
    if (m_bGraded && m_options.baseSizeOnly) {
        if (sizes > 1)
            for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) CopyPieceBaseToAllSizes(m_pStyle->GetPatternAt(i));
    } else if (m_bGraded) {
        const std::string author = ToUpperAscii(m_strAuthor);
        for (const char* origin : kAamaOrigins)
            if (author.find(origin) != std::string::npos) {
                std::fill(m_adRuleSin.begin(), m_adRuleSin.end(), 0.0);
                std::fill(m_adRuleCos.begin(), m_adRuleCos.end(), 1.0);
                break;
            }
        for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
            CGPattern* p = m_pStyle->GetPatternAt(i);
            auto it = m_pieceBlock.find(p);
            GradeByRules(p, it == m_pieceBlock.end() ? -1 : it->second);
        }
    } else {
        ChooseGradePoints();
        if (sizes > 1) {
            AttachSymmetryAxis();
            MergeSizeBlocks();
            merged = true;
        }
    }
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* p = m_pStyle->GetPatternAt(i);
        for (int k = 0; k < p->GetElementCount(); ++k)
            if (auto* curve = dynamic_cast<CGPCurve*>(p->GetElementAt(k))) {
                CCtrlPointPtrs ctrl;
                curve->GetCtrlPoints(ctrl);
                for (CGPCtrlPoint* c : ctrl)
                    if (c->m_nKind == CPK_CORNER && c->m_bGraded) c->m_nKind = CPK_SEGMENT_END;
            } else if (auto* line = dynamic_cast<CGPAssistantLine*>(p->GetElementAt(k))) {
                line->SetKind(0);
            }
    }
    m_ctrlRules.clear();
    m_lineRules.clear();
    m_drillRules.clear();
    ConvertNotchAngles();
    for (int i = m_pStyle->GetPatternCount() - 1; i >= 0; --i) {
        CGPattern* p = m_pStyle->GetPatternAt(i);
        CGPPrimitive* outline = nullptr;
        if (p->IsLinkedTwin()) continue;
        if (!p->FindSizeElementByType(m_nBaseSize, kOutline, outline)) {
            m_strWarnings += p->GetName() + "纸样数据错误! 纸样被删除!\n";
            m_pStyle->DeletePattern(p);
            continue;
        }
        if (merged) GradeIntermediatePoints(p);
        AamaAlignGrainLine(p, m_nBaseSize);
        if (m_options.seamAllowance) RecogniseSeam(p);
        MarkImportedPieceStale(p);
    }
}
