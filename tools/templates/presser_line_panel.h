// The values and handlers of the presser-line panel ("压线属性"): the
// current template's presser line (on, length, automatic or given angle,
// switched side) and the global setting for chosen pieces. The window's
// panel shows these values and calls the handlers; the tool owns them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

class CGPLaserTemplate;
class CGPattern;
class CTPresserLine;

// The presser line's angle on its normal side (radians, as stored).
constexpr double kPresserNormalAngle = 1.570796326795;

class CPresserLinePanel {
public:
    explicit CPresserLinePanel(CTPresserLine* tool) : m_tool(tool) {}

    // Current template.
    int m_mode = 0;
    int m_length = 0;
    double m_angle = kPresserNormalAngle;
    CPoint m_freeEnd, m_attachPoint;
    int m_enable = 0;
    std::string m_lengthText;
    int m_autoAngle = 0;
    int m_switchAngle = 0;
    // Global setting.
    int m_globalEnable = 0;
    std::string m_globalLengthText;
    int m_scope = -1;     // 0 selected pieces, 1 work area, 2 all; -1 none
    int m_showAll = 1;
    // Which controls are enabled: 3280, 2457 (current), 2586 (length),
    // 2098 (automatic angle), 3281 (switch), 2587 (global length).
    bool m_currentOn = false, m_lengthOn = false, m_autoOn = false, m_switchOn = false, m_globalLengthOn = false;

    // The window's panel reads the values again after every refresh.
    std::function<void()> m_onUpdate;

    void UpdateControls();
    void OnEnableClicked();
    void OnGlobalEnableClicked();
    void OnLengthChanged();
    void OnAutoAngleClicked();
    void OnSwitchAngleClicked();
    void OnApplyCurrent();
    void OnApplyGlobal();

    // The length a zero length stands for: the remembered global length,
    // else 50 mm (internal units).
    int DefaultLength() const;

private:
    CGPLaserTemplate* Current() const;
    int Upm() const;
    int Base() const;
    std::string FormatPanelLength(int length) const;
    int ParsePanelLength(const std::string& text) const;
    void SetSwitchFromAngle() { m_switchAngle = m_angle != kPresserNormalAngle; }
    void Repaint() const;

    CTPresserLine* m_tool;
};
