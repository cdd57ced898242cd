// " 缺省参数 ": the defaults the marking tools start from, the point mark
// sizes and the pick radius. Lengths are typed in millimetres.
#pragma once

#include <vector>

#include "dialogs/settings/setup_page.h"

class QWidget;

class CSetupPageDefault : public CSetupPage {
    Q_OBJECT
public:
    explicit CSetupPageDefault(QWidget* parent = nullptr);

    void OnOK() override;
    bool IsModified() const override;
    // False (and the angle edit focused) when the angle is no number.
    bool Validate() override;
    // The control of the number (edit, list or box), null for an unknown one.
    QWidget* Control(int id) const;

private:
    std::vector<QWidget*> m_controls;
    bool m_modified = false;
};
