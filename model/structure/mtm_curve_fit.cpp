#include "model/structure/mtm_curve_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/mtm_primitive.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "model/structure/design_curve.h"

namespace {

// The design points of a piece curve in curve order, with whether the curve
// is closed and the colour its stand-in is drawn in.
bool CollectCtrl(CGPPrimitive* element, std::vector<CMTMCtrlPoint>& ctrl, bool& closed, COLORREF& colour) {
    if (element->GetType() & kOutlineOrInner) {
        closed = true;
        colour = 0x0000FF;
        return element->GetMTMCtrlPoints(ctrl);
    }
    CGDPPrimitive* shown = element->GetType() == kAssistantLine ? element->GetDesignElement() : nullptr;
    if (!shown) return false;
    colour = shown->GetColor();
    return shown->GetMTMCtrlPoints(ctrl, closed);
}

CPoint Along(CPoint from, CPoint to, double f) {
    return CPoint(from.x + RoundToInt(f * (to.x - from.x)), from.y + RoundToInt(f * (to.y - from.y)));
}

// A stand-in curve through copies of the element's points at the base size:
// the fit moves the copies and measures the stand-in, so the real points
// change only once a factor is found.
class CurveFitter {
public:
    CurveFitter(CGStyle* style, const std::vector<CMTMCtrlPoint>& ctrl, bool closed, COLORREF colour,
                const CGDPoint* start, const CGDPoint* end)
        : m_base(style->GetBaseSize()), m_tolerance(style->GetUnitsPerMM() * 0.1), m_upm(style->GetUnitsPerMM()),
          m_closed(closed), m_ctrl(ctrl), m_curve(style, colour, 0) {
        CtrlPointOwnedList list;
        for (const CMTMCtrlPoint& c : ctrl) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = CopyOf(style, c.point);
            cp->isGradePoint = c.graded || c.point == start || c.point == end;
            list.push_back(std::move(cp));
        }
        m_curve.SetCtrlPoints(std::move(list));
        m_curve.SetClosed(closed ? 1 : 0);
        for (size_t i = 0; i < ctrl.size(); ++i) {
            if (ctrl[i].point == start) m_start = static_cast<int>(i);
            if (ctrl[i].point == end) m_end = static_cast<int>(i);
        }
        for (const auto& copy : m_copies) m_initial.push_back(copy.second->GetPosition(m_base));
    }

    bool Slide(bool moveEnd) {
        const int m = moveEnd ? m_end : m_start;
        const int s = moveEnd ? m_start : m_end;
        const std::vector<std::vector<int>> runs = Runs();
        return Search([&](double f) {
            const CPoint m0 = Initial(m);
            const CPoint to = Along(Initial(s), m0, f);
            for (const std::vector<int>& run : runs) {
                if (run.size() < 2 || (run.front() != m && run.back() != m)) continue;
                const CPoint pivot = Initial(run.front() == m ? run.back() : run.front());
                CPointList in, out;
                for (int i : run) in.push_back(Initial(i));
                ScaleRotatePointList(pivot, m0, to, in, out);
                for (size_t k = 0; k < run.size() && k < out.size(); ++k) Copy(run[k])->SetPosition(m_base, out[k]);
            }
        });
    }

    bool Bulge() {
        const int n = static_cast<int>(m_ctrl.size());
        const int step = m_closed || m_start < m_end ? 1 : -1;
        std::vector<int> between;
        for (int i = Wrap(m_start + step); i != m_end && i >= 0 && i < n; i = Wrap(i + step)) between.push_back(i);
        if (between.empty()) return false;
        const CPoint a = Initial(m_start), b = Initial(m_end);
        return Search([&](double f) {
            for (int i : between) {
                CPoint foot;
                ProjectPointOnLine(a, b, Initial(i), foot);
                Copy(i)->SetPosition(m_base, Along(foot, Initial(i), f));
            }
        });
    }

    // The fitted positions, as the base size of the copies holds them.
    CPoint Fitted(const CGDPoint* original) const {
        for (const auto& copy : m_copies)
            if (copy.first == original) return copy.second->GetPosition(m_base);
        return CPoint();
    }

private:
    CGDPoint* CopyOf(CGStyle* style, CGDPoint* original) {
        for (const auto& copy : m_copies)
            if (copy.first == original) return copy.second.get();
        auto copy = std::make_unique<CGDPoint>(style, original->GetColor(), 0);
        copy->SetPosition(-1, original->GetPosition(m_base));
        m_copies.emplace_back(original, std::move(copy));
        return m_copies.back().second.get();
    }
    CGDPoint* Copy(int ctrlIndex) const {
        for (const auto& copy : m_copies)
            if (copy.first == m_ctrl[ctrlIndex].point) return copy.second.get();
        return nullptr;
    }
    CPoint Initial(int ctrlIndex) const {
        for (size_t k = 0; k < m_copies.size(); ++k)
            if (m_copies[k].first == m_ctrl[ctrlIndex].point) return m_initial[k];
        return CPoint();
    }
    int Wrap(int i) const {
        const int n = static_cast<int>(m_ctrl.size());
        if (!m_closed) return i < 0 || i >= n ? -1 : i;
        return (i % n + n) % n;
    }
    bool IsAnchor(int i) const {
        const int n = static_cast<int>(m_ctrl.size());
        return m_ctrl[i].graded || i == m_start || i == m_end || (!m_closed && (i == 0 || i == n - 1));
    }

    // Three runs of control points: from the key before the first end to
    // it, from the first end to the second, and from the second to the key
    // after it.
    std::vector<std::vector<int>> Runs() const {
        const int first = m_closed ? m_start : std::min(m_start, m_end);
        const int second = m_closed ? m_end : std::max(m_start, m_end);
        auto walk = [&](int from, int step, int stop) {
            std::vector<int> run{from};
            for (int i = Wrap(from + step); i >= 0; i = Wrap(i + step)) {
                run.push_back(i);
                if (i == stop || IsAnchor(i) || run.size() > m_ctrl.size()) break;
            }
            return run;
        };
        std::vector<int> before = walk(first, -1, -2);
        std::reverse(before.begin(), before.end());
        return {before, walk(first, 1, second), walk(second, 1, -2)};
    }

    // The length between the two ends on the stand-in; negative when an end
    // cannot be found on it.
    double Length() {
        m_curve.SetModified(-1);
        CPointList polyline, part;
        if (!m_curve.CalcPoints(m_base, polyline)) return -1.0;
        const CPoint a = Copy(m_start)->GetPosition(m_base), b = Copy(m_end)->GetPosition(m_base);
        const bool found = m_closed ? GetClosedOutlinePart(m_upm, polyline, a, b, part)
                                    : GetPolylinePart(m_upm, polyline, a, b, part);
        if (!found) return -1.0;
        double length = 0.0;
        PolylineLengthD(part, length);
        return length;
    }

    // Grows or shrinks the factor by tenths until the target is passed, then
    // halves the bracket; false when no factor between 0.1 and 10 is found.
    bool Search(const std::function<void(double)>& apply) {
        double length = Length();
        if (length <= 0.0) return false;   // no measurable part to stretch
        if (std::fabs(length - m_target) < m_tolerance) return true;
        const bool grow = m_target >= length;
        double f = 1.0, low = 1.0, high = 1.0;
        bool bracket = false;
        while (grow ? f < 10.0 - 1e-9 : f > 0.1 + 1e-9) {
            f += grow ? 0.1 : -0.1;
            apply(f);
            length = Length();
            if (std::fabs(length - m_target) < m_tolerance) return true;
            if ((length < m_target) == grow) {
                (grow ? low : high) = f;
            } else {
                (grow ? high : low) = f;
                bracket = true;
                break;
            }
        }
        for (int step = 0; bracket && step < 20; ++step) {
            f = (low + high) / 2.0;
            apply(f);
            length = Length();
            if (std::fabs(length - m_target) < m_tolerance) return true;
            (length < m_target ? low : high) = f;
        }
        return false;
    }

public:
    double m_target = 0.0;
    int m_start = -1;
    int m_end = -1;

private:
    int m_base;
    double m_tolerance;
    int m_upm;
    bool m_closed;
    std::vector<CMTMCtrlPoint> m_ctrl;
    std::vector<std::pair<const CGDPoint*, std::unique_ptr<CGDPoint>>> m_copies;
    std::vector<CPoint> m_initial;   // per copy, where the fit began
    CGDCurve m_curve;                 // declared last: it goes before the copies it runs through
};

}  // namespace

bool FitCurveLength(CGDPoint& point, int size, CGPPrimitive* element, CGDPoint* start, CGDPoint* end,
                    double target, CurveFit mode) {
    if (!element || !start || !end || start == end || (&point != start && &point != end)) return false;
    CGStyle* style = point.GetStyle();
    if (!style || target <= 0.0 || size < 0 || size >= point.GetSizeCount()) return false;
    std::vector<CMTMCtrlPoint> ctrl;
    bool closed = false;
    COLORREF colour = 0;
    if (!CollectCtrl(element, ctrl, closed, colour)) return false;
    for (const CMTMCtrlPoint& c : ctrl)
        if (!c.point) return false;
    CurveFitter fitter(style, ctrl, closed, colour, start, end);
    if (fitter.m_start < 0 || fitter.m_end < 0) return false;
    fitter.m_target = target;
    const bool fitted = mode == CurveFit::Sliding ? fitter.Slide(&point == end) : fitter.Bulge();
    if (!fitted) return false;
    for (const CMTMCtrlPoint& c : ctrl) c.point->SetPosition(size, fitter.Fitted(c.point));
    element->SetModified(size);
    return true;
}
