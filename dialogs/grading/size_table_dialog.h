// The size specification table editor "设置号型规格表": the style's size
// groups, sizes (names, colours, shown flags), base sizes and body
// measurements in one grid. Size grading files (.SML) import, size table
// files (.siz) and workbooks open and save; OK checks the table and applies
// it to the style in one undo step, each surviving size keeping its data.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "grading/size_table.h"
#include "model/style_records.h"

class CGStyle;
class CSizeTableGrid;
class QLineEdit;
class QPushButton;

// Where the editor keeps its side files and how it reaches the program.
struct CSizeTableHost {
    std::function<void()> saveUndo;                 // one undo step before OK changes the style
    std::function<void(const std::string&)> message; // a validation or file message
    std::string colourFile;                         // the size colour file
    std::string stepFile;                           // the step value file
    // Asks for a file to open or save; empty when cancelled.
    std::function<std::string(bool save, const std::string& filter)> askFile;
    // Runs the unit dialog (exec when not given).
    std::function<int(QDialog&)> runDialog;
    // The display unit or precision was changed from the editor.
    std::function<void()> unitChanged;
    // Opens the dictionary editor on a dictionary file extension (".d01"
    // size names, ".d02" body measurements); without it the dictionary
    // buttons are disabled.
    std::function<void(const std::string& extension)> editDictionary;
};

class CSizeTableDlg : public QDialog {
    Q_OBJECT
public:
    CSizeTableDlg(CGStyle* style, CSizeTableHost host, QWidget* parent = nullptr);

    CSizeTableGrid* Grid() const { return m_pGrid; }
    // The grid as a table, with each line's source size.
    CSizeTable ReadTable() const;
    void LoadTable(const CSizeTable& table);
    QPushButton* Button(const char* name) const;

    // The editor's commands, as its buttons run them.
    void OnInsert();
    void OnDelete();
    void OnSetBase();
    void OnStepWithinGroup();
    void OnStepBetweenGroups();
    bool ImportSizeGradingFile(const std::string& path);
    bool OpenFile(const std::string& path);
    bool SaveFile(const std::string& path);
    void OnClearBlank();
    // "设置单位": a new display unit; every value of the table is shown in it.
    void OnUnit();
    void OnToggleGrouped();
    void SetStepText(const std::string& text);
    // A command of the grid's context menus.
    void OnMenuCommand(int command);
    void accept() override;

private:
    void AddButton(QWidget* parent, const char* name, const char* text, void (CSizeTableDlg::*slot)());
    void UpdateButtonStates();
    // Empty places to type new entries: a blank line before and after every
    // group's sizes, an empty measurement column at the end, and in grouped
    // mode an empty group row before the first and after the last.
    void EnsureBlankBorders();
    int StepValue() const;
    void Reject(const CSizeTableProblem& problem);

    CGStyle* m_pStyle;
    CSizeTableHost m_host;
    CSizeTableGrid* m_pGrid = nullptr;
    QLineEdit* m_pStep = nullptr;
    std::vector<std::vector<int>> m_sources;   // source size of each row's lines
    std::vector<std::string> m_stepTexts;
    CNamedColorList m_colours;
    int m_bGrouped = 1;
    int m_bBaseChosen = 0;
};
