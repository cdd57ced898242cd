// Notch angles of the AAMA/ASTM import: a file gives a notch's direction as
// an angle in its own coordinates; a piece's notch keeps its angle from the
// bisector of its curve at the notch (the direction of angle 0).
#include <cmath>

#include "exchange/aama_dxf/aama_reader.h"
#include "geometry/circles.h"
#include "model/design_element.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr double kAamaNotchPi = 3.14159265359;

}  // namespace

double CAamaReader::NotchAngleToPiece(CPoint x, CPoint d, double fileAngle, int unitsPerMM) {
    if (!std::isfinite(fileAngle)) return 0.0;
    const CPoint r(x.x + 2 * unitsPerMM, x.y);
    const double e = AngleBetweenLines(x, r, x, d) * 180.0 / kAamaNotchPi;
    // Into -360 .. 360, as adding or subtracting whole turns would bring it.
    return std::fmod((360.0 - fileAngle) - e, 360.0);
}

void CAamaReader::ConvertNotchAngles() {
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) ConvertPieceNotchAngles(m_pStyle->GetPatternAt(i));
    m_notchFileAngles.clear();
}

void CAamaReader::ConvertPieceNotchAngles(CGPattern* pattern) {
    const int b = m_nBaseSize;
    CGDPoint* axis[2] = {nullptr, nullptr};
    pattern->GetSymmetryAxis(axis[0], axis[1]);
    const bool symmetric = axis[0] && axis[1] && axis[0]->GetPosition(b) != axis[1]->GetPosition(b);
    for (int k = 0; k < pattern->GetElementCount(); ++k) {
        auto* notch = dynamic_cast<CGPNotch*>(pattern->GetElementAt(k));
        if (!notch) continue;
        CGPNotchBase::ShapeParams shape = notch->GetShapeParams();
        if (m_notchFileAngles.count(notch) != 0) {
            if (CGPPrimitive* curve = notch->GetCurve()) curve->Recalc(b);
            const CPoint x = notch->CalcPosition(b);
            CPoint d = x;
            bool found = false;
            if (symmetric)
                for (int e = 0; e < 2 && !found; ++e)
                    if (x == axis[e]->GetPosition(b)) {
                        d = axis[1 - e]->GetPosition(b);
                        found = true;
                    }
            if (!found) found = notch->GetBisectorPoint(b, d);
            // A notch whose place on its curve is lost keeps the file's angle.
            if (found && d != x) shape.angle = NotchAngleToPiece(x, d, shape.angle, m_nUnitsPerMM);
        }
        shape.command = kImportNotchCommand;
        notch->SetShapeParams(shape);
        notch->SetModified(b);
    }
}
