#include "tools/draw/parallelogram_tool.h"

#include <cstdlib>

#include "model/style.h"
#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/shape_points.h"

namespace {

constexpr int kParallelogramPrompt = 39036;   // "选择平行四边形两点"
constexpr int kParallelogramCursor = 1026;

int ParallelogramSigned(int magnitude, int signOf) { return signOf < 0 ? -std::abs(magnitude) : std::abs(magnitude); }

}  // namespace

CTParallQuadrangle::CTParallQuadrangle(IToolHost* host)
    : CCornerShapeTool(host, kParallelogramPrompt, kParallelogramCursor) {}

void CTParallQuadrangle::SetDefaultValues(int dx, int dy) { ParallelogramDefaults(dx, dy, m_nSideLength, m_nSlantLength, m_dAngle); }

CPointList CTParallQuadrangle::BuildCorners(CPoint p) const {
    return ParallelogramCorners(p, m_nSideLength, m_nSlantLength, m_dAngle);
}

void CTParallQuadrangle::BuildFromValues(int side, int slant, double angle) {
    m_nSideLength = side;
    m_nSlantLength = slant;
    m_dAngle = angle;
    Rebuild();
}

bool CTParallQuadrangle::RunShapeDialog() {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style) return false;
    const int sideSign = m_nSideLength < 0 ? -1 : 1, slantSign = m_nSlantLength < 0 ? -1 : 1;
    CParallelogramRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.side = std::abs(m_nSideLength);
    request.slant = std::abs(m_nSlantLength);
    request.angle = m_dAngle;
    request.onEdit = [this, sideSign, slantSign](int side, int slant, double angle) {
        BuildFromValues(ParallelogramSigned(side, sideSign), ParallelogramSigned(slant, slantSign), angle);
        if (m_pHost) m_pHost->InvalidateView();
    };
    if (!m_pHost->RunToolDialog(request)) return false;
    BuildFromValues(ParallelogramSigned(request.side, sideSign), ParallelogramSigned(request.slant, slantSign),
                    request.angle);
    return true;
}
