// "开关设置": display and behaviour switches of the work view, the pattern
// list and the pattern tools, one check box each.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "dialogs/settings/setup_page.h"

class QCheckBox;

class CSetupPageSwitch : public CSetupPage {
    Q_OBJECT
public:
    // The key text of a command's shortcut, empty when it has none; three
    // of the boxes show the key of their command in their caption.
    using ShortcutText = std::function<QString(int command)>;
    explicit CSetupPageSwitch(ShortcutText shortcut = {}, QWidget* parent = nullptr);

    void OnOK() override;
    bool IsModified() const override;
    // The box of the control number, null for an unknown one.
    QCheckBox* Box(int id) const;

private:
    std::vector<QCheckBox*> m_boxes;
};
