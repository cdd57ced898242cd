// "输出自动缝制文件": one automatic-sewing file for every chosen piece and
// size that holds a sewing template, named from the piece and the size,
// written into one folder with uniform step lengths and back-tack counts
// when asked. Existing files and failed writes are reported and keep the
// dialog open.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "templates/stitch/stitch_output.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class CGStyle;
class CGPattern;
struct CConfigValues;

class CAutoStitchOutputDlg : public QDialog {
public:
    CAutoStitchOutputDlg(CGStyle* style, std::vector<CGPattern*> selected, CConfigValues& config,
                         QWidget* parent = nullptr);

    // Shows a message (the window's message box; a test records it).
    std::function<void(const std::string&)> showMessage;

    const std::vector<CStitchOutputEntry>& Entries() const { return m_entries; }
    QLineEdit* FolderEdit() const { return m_folder; }
    void SetScope(int scope);
    void accept() override;

private:
    void FillFileList();
    void OnSizesChanged();
    void OnFileSelected();
    void OnNameEdited();
    void OnBrowse();

    CGStyle* m_style;
    std::vector<CGPattern*> m_selected;
    CConfigValues& m_config;
    std::vector<CStitchOutputEntry> m_entries;
    std::vector<int> m_sizeChosen;
    QButtonGroup* m_scope = nullptr;
    QListWidget* m_sizes = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_cutJumps = nullptr;
    QCheckBox* m_uniformLength = nullptr;
    QLineEdit* m_lengths = nullptr;
    QCheckBox* m_uniformStart = nullptr;
    QLineEdit* m_startCount = nullptr;
    QCheckBox* m_uniformEnd = nullptr;
    QLineEdit* m_endCount = nullptr;
};
