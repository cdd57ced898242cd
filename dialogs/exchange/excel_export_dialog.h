// The pattern-list export dialog ("导出Excel"): the sheet name, the pieces
// (in the work area or all), the size, and the items of piece information
// that become the columns, in order. Its export button asks for the
// workbook's file and writes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

class CGStyle;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// What the dialog remembers between runs.
struct CExcelExportChoices {
    std::vector<int> columns;   // item ids, in column order
    std::string lastPath;       // the last workbook written
};

class CExcelExportDlg : public QDialog {
    Q_OBJECT
public:
    // docPath: the design's file, whose name the workbook's name starts from.
    CExcelExportDlg(CGStyle& style, CExcelExportChoices& choices, const std::string& docPath, int displayUnit,
                    int precision, QWidget* parent = nullptr);

    // Asks for the workbook's path (the save dialog by default); empty: cancelled.
    using PathChooser = std::function<std::string(const std::string& suggested)>;
    void SetPathChooser(PathChooser chooser) { m_chooser = std::move(chooser); }
    // Opens the written workbook in the system's spreadsheet program; false
    // when there is none (QDesktopServices by default).
    using WorkbookOpener = std::function<bool(const std::string& path)>;
    void SetWorkbookOpener(WorkbookOpener opener) { m_opener = std::move(opener); }

    // The export button: remembers the columns, asks for the path, writes
    // the workbook, shows it in the spreadsheet program and closes; a failed
    // write is reported and the dialog stays. Without a spreadsheet program
    // the user is told and the workbook stays written.
    void OnExport();
    void OnSelchangeOffered();
    void OnSelchangeChosen();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();

    QLineEdit* SheetNameEdit() const { return m_sheetName; }
    QButtonGroup* RangeGroup() const { return m_range; }
    QComboBox* SizeBox() const { return m_size; }
    QListWidget* OfferedList() const { return m_offered; }
    QListWidget* ChosenList() const { return m_chosen; }
    QPushButton* UpButton() const { return m_up; }

private:
    void EnableOrderButtons(bool enable);
    std::vector<int> ChosenIds() const;
    void InsertChosen(int row, int id);

    CGStyle& m_style;
    CExcelExportChoices& m_choices;
    std::string m_docPath;
    int m_displayUnit;
    int m_precision;
    PathChooser m_chooser;
    WorkbookOpener m_opener;
    QLineEdit* m_sheetName = nullptr;
    QButtonGroup* m_range = nullptr;
    QComboBox* m_size = nullptr;
    QListWidget* m_offered = nullptr;
    QListWidget* m_chosen = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_delete = nullptr;
};
