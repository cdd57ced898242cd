#include "tools/templates/presser_line_panel.h"

#include <cmath>

#include "geometry/units.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/presser_line_tool.h"
#include "tools/templates/stitch_dialog_requests.h"

namespace {

constexpr int kPresserFallbackMM = 50;

int PanelUnitsFromTenThousandths(int value, int upm) {
    return RoundToInt(static_cast<double>(value) * upm / 10000.0);
}

}  // namespace

CGPLaserTemplate* CPresserLinePanel::Current() const { return m_tool ? m_tool->GetCurrent() : nullptr; }

int CPresserLinePanel::Upm() const {
    const CGStyle* style = m_tool ? m_tool->GetStyle() : nullptr;
    return style && style->GetUnitsPerMM() > 0 ? style->GetUnitsPerMM() : 10;
}

int CPresserLinePanel::Base() const {
    const CGStyle* style = m_tool ? m_tool->GetStyle() : nullptr;
    return style ? style->GetBaseSize() : 0;
}

std::string CPresserLinePanel::FormatPanelLength(int length) const {
    return FormatLength(length, Upm(), ToolSettings().lengthUnit, ToolSettings().lengthPrecision);
}

int CPresserLinePanel::ParsePanelLength(const std::string& text) const { return ParseToolLength(text, Upm()); }

int CPresserLinePanel::DefaultLength() const {
    const int remembered = PanelUnitsFromTenThousandths(StitchToolMemory().presserGlobalLength, Upm());
    return remembered != 0 ? remembered : kPresserFallbackMM * Upm();
}

void CPresserLinePanel::Repaint() const {
    if (m_tool) m_tool->Repaint();
}

void CPresserLinePanel::UpdateControls() {
    CGPLaserTemplate* t = Current();
    if (t) {
        m_currentOn = true;
        t->GetPresserLine(m_mode, m_length, m_angle);
        if (m_length == 0) m_length = DefaultLength();
        m_lengthText = FormatPanelLength(m_length);
        CPoint mirrorEnd, mirrorStart;
        if (m_mode == kPresserNone) {
            m_lengthOn = m_autoOn = m_switchOn = false;
            m_enable = m_autoAngle = 0;
            if (!t->CalcPresserLinePreview(Base(), m_length, m_angle, m_freeEnd, m_attachPoint))
                m_angle = kPresserNormalAngle;
        } else {
            m_lengthOn = m_autoOn = true;
            m_switchOn = m_mode == kPresserGiven;
            m_enable = 1;
            m_autoAngle = m_mode == kPresserAuto ? 1 : 0;
            t->GetPresserLinePoints(Base(), m_freeEnd, m_attachPoint, mirrorEnd, mirrorStart);
        }
        SetSwitchFromAngle();
    } else {
        m_currentOn = m_lengthOn = m_autoOn = m_switchOn = false;
    }
    m_globalEnable = StitchToolMemory().presserGlobalMode != 0;
    m_globalLengthOn = m_globalEnable != 0;
    m_globalLengthText = FormatPanelLength(PanelUnitsFromTenThousandths(StitchToolMemory().presserGlobalLength, Upm()));
    m_scope = -1;
    if (m_onUpdate) m_onUpdate();
}

void CPresserLinePanel::OnEnableClicked() {
    m_lengthOn = m_autoOn = m_enable != 0;
    m_switchOn = m_enable != 0 && !m_autoAngle;
    Repaint();
}

void CPresserLinePanel::OnGlobalEnableClicked() { m_globalLengthOn = m_globalEnable != 0; }

void CPresserLinePanel::OnLengthChanged() {
    CGPLaserTemplate* t = Current();
    if (t) {
        m_length = ParsePanelLength(m_lengthText);
        if (m_length == 0) m_length = DefaultLength();
        if (m_autoAngle) {
            double angle = m_angle;
            CPoint a, b;
            const bool found = t->CalcPresserLinePreview(Base(), m_length, angle, a, b);
            if (found || a != b) {
                m_angle = angle;
                m_freeEnd = a;
                m_attachPoint = b;
            }
            SetSwitchFromAngle();
        } else {
            // Along the present direction; with no direction there is nothing to scale.
            const double dx = double(m_freeEnd.x) - m_attachPoint.x, dy = double(m_freeEnd.y) - m_attachPoint.y;
            const double d = std::hypot(dx, dy);
            if (d > 0) {
                m_freeEnd = CPoint(RoundToInt(m_attachPoint.x + dx * m_length / d),
                                   RoundToInt(m_attachPoint.y + dy * m_length / d));
            }
        }
    }
    Repaint();
}

void CPresserLinePanel::OnAutoAngleClicked() {
    if (m_autoAngle) {
        m_switchOn = false;
        if (CGPLaserTemplate* t = Current()) {
            m_length = ParsePanelLength(m_lengthText);
            if (m_length == 0) m_length = DefaultLength();
            t->CalcPresserLinePreview(Base(), m_length, m_angle, m_freeEnd, m_attachPoint);
        }
    } else {
        m_switchOn = true;
    }
    SetSwitchFromAngle();
    Repaint();
}

void CPresserLinePanel::OnSwitchAngleClicked() {
    const CPoint mirror(2 * m_attachPoint.x - m_freeEnd.x, 2 * m_attachPoint.y - m_freeEnd.y);
    const bool wasNormal = m_angle == kPresserNormalAngle;
    if (!m_switchAngle) {
        m_angle = kPresserNormalAngle;
        if (!wasNormal) m_freeEnd = mirror;
    } else {
        m_angle = -kPresserNormalAngle;
        if (wasNormal) m_freeEnd = mirror;
    }
    Repaint();
}

void CPresserLinePanel::OnApplyCurrent() {
    int mode = !m_enable ? kPresserNone : (m_autoAngle ? kPresserAuto : kPresserGiven);
    int length = ParsePanelLength(m_lengthText);
    if (length == 0) {
        mode = kPresserNone;
        length = kPresserFallbackMM * Upm();
    }
    if (CGPLaserTemplate* t = Current()) {
        m_tool->BeginPanelEdit();
        t->SetPresserLine(mode, length, m_angle);
        m_tool->EndPanelEdit();
    }
    UpdateControls();
    Repaint();
}

void CPresserLinePanel::OnApplyGlobal() {
    int mode = m_globalEnable ? kPresserAuto : kPresserNone;
    int length = ParsePanelLength(m_globalLengthText);
    if (length == 0) {
        mode = kPresserNone;
        length = kPresserFallbackMM * Upm();
    }
    bool changed = false;
    for (CGPattern* piece : m_tool ? m_tool->ScopePieces(m_scope) : std::vector<CGPattern*>()) {
        for (int i = 0; i < piece->GetElementCount(); ++i) {
            CGPPrimitive* e = piece->GetElementAt(i);
            if (!e || e->GetType() != kLaserTemplate) continue;
            auto* t = static_cast<CGPLaserTemplate*>(e);
            int oldMode = 0, oldLength = 0;
            double angle = 0;
            t->GetPresserLine(oldMode, oldLength, angle);
            if (!changed) m_tool->BeginPanelEdit();
            changed = true;
            t->SetPresserLine(mode, length, angle);
        }
    }
    if (changed) m_tool->EndPanelEdit();
    StitchToolMemory().presserGlobalMode = mode;
    StitchToolMemory().presserGlobalLength = RoundToInt(static_cast<double>(length) * 10000.0 / Upm());
    UpdateControls();
    Repaint();
}
