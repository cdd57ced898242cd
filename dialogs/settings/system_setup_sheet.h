// "系统设置": the tabbed sheet of the settings pages. A page is built the
// first time its tab shows; OK and Apply let every built page write its
// settings, Cancel writes nothing (values an earlier Apply wrote stay).
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class CSetupPage;
class QPushButton;
class QTabWidget;

class CSystemSetupSheet : public QDialog {
    Q_OBJECT
public:
    // After every page wrote its settings (OK and Apply): the caller puts
    // the new settings to work.
    using AppliedHandler = std::function<void()>;
    // The key text of a command's shortcut, empty when it has none.
    using ShortcutText = std::function<QString(int command)>;
    explicit CSystemSetupSheet(AppliedHandler applied, QWidget* parent = nullptr, int firstTab = 0,
                               ShortcutText shortcut = {});

    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* ApplyButton() const { return m_apply; }
    // The page of the tab, built when it has shown; null before.
    CSetupPage* Page(int tab) const;

    void accept() override;
    // Lets every built page write its settings; false, with nothing
    // written, when a page refuses one of its values.
    bool Apply();

private:
    void BuildPage(int tab);
    void UpdateApply();

    struct CSheetTab {
        std::function<CSetupPage*()> make;
        CSetupPage* page = nullptr;
        QWidget* holder = nullptr;
    };
    std::vector<CSheetTab> m_pages;
    QTabWidget* m_tabs;
    QPushButton* m_apply;
    AppliedHandler m_applied;
};
