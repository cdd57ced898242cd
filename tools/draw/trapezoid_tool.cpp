#include "tools/draw/trapezoid_tool.h"

#include <cstdlib>

#include "model/style.h"
#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/shape_points.h"

namespace {

constexpr int kTrapezoidPrompt = 39037;   // "选择梯形两点"
constexpr int kTrapezoidCursor = 1027;

}  // namespace

CTTrapezia::CTTrapezia(IToolHost* host) : CCornerShapeTool(host, kTrapezoidPrompt, kTrapezoidCursor) {}

void CTTrapezia::SetDefaultValues(int dx, int dy) {
    TrapezoidDefaults(dx, dy, m_nTopLength, m_nBottomLength, m_nHeight);
    m_nShape = kTrapezoidIsosceles;
}

CPointList CTTrapezia::BuildCorners(CPoint p) const {
    return TrapezoidCorners(p, m_nTopLength, m_nBottomLength, m_nHeight, m_nShape);
}

void CTTrapezia::BuildFromValues(int top, int bottom, int height, int shape) {
    m_nTopLength = top;
    m_nBottomLength = bottom;
    m_nHeight = height;
    m_nShape = shape;
    Rebuild();
}

bool CTTrapezia::RunShapeDialog() {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style) return false;
    // The dialog shows magnitudes; the sides and the height keep their directions.
    const bool sidesNegative = m_nTopLength <= 0, heightNegative = m_nHeight <= 0;
    auto apply = [this, sidesNegative, heightNegative](int top, int bottom, int height, int shape) {
        top = std::abs(top);
        bottom = std::abs(bottom);
        height = std::abs(height);
        if (sidesNegative) {
            top = -top;
            bottom = -bottom;
        }
        if (heightNegative) height = -height;
        BuildFromValues(top, bottom, height, shape);
    };
    CTrapezoidRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.top = std::abs(m_nTopLength);
    request.bottom = std::abs(m_nBottomLength);
    request.height = std::abs(m_nHeight);
    request.shape = kTrapezoidIsosceles;
    request.onEdit = [this, apply](int top, int bottom, int height, int shape) {
        apply(top, bottom, height, shape);
        if (m_pHost) m_pHost->InvalidateView();
    };
    if (!m_pHost->RunToolDialog(request)) return false;
    apply(request.top, request.bottom, request.height, request.shape);
    return true;
}
