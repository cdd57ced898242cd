// The small dialogs that give the numbers of new templates: "创建规则模板"
// (a regular template's size) and "生成缝制模板" (the margins and rounding of
// templates generated around pieces, previewed while typed).
// Lengths are internal units; the remembered ones live in the settings in
// 1/10000 mm. The corner radius is one value for both template dialogs.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QLineEdit;
struct CConfigValues;

// W, H, R, A, B, C, D.
struct CRegularTemplateValues {
    std::array<int, 7> v{};
};

class CRegularTemplateDlg : public QDialog {
public:
    CRegularTemplateDlg(CConfigValues& config, int unitsPerMM, QWidget* parent = nullptr);
    std::array<QLineEdit*, 7> edits{};
    CRegularTemplateValues values;   // after OK
    void accept() override;

private:
    CConfigValues& m_config;
    int m_upm;
};

// The side whose corners are rounded (0 top, 1 bottom, 2 left, 3 right):
// one value for the program run, bottom at start.
int& TemplateRoundedSide();

struct CGenerateTemplateValues {
    int top = 0, bottom = 0, left = 0, right = 0, radius = 0;
    int side = 1;
};

class CGenerateTemplateDlg : public QDialog {
public:
    // preview runs on opening and after every change (the tool redraws).
    CGenerateTemplateDlg(CConfigValues& config, int unitsPerMM, std::function<void(const CGenerateTemplateValues&)> preview,
                         QWidget* parent = nullptr);
    std::array<QLineEdit*, 5> edits{};   // top, bottom, left, right, radius
    QButtonGroup* sides = nullptr;
    CGenerateTemplateValues values;
    void accept() override;

private:
    void Update();
    CConfigValues& m_config;
    int m_upm;
    std::function<void(const CGenerateTemplateValues&)> m_preview;
};
