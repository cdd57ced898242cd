// "编辑词典": the categories of one dictionary number, each a file of the
// Dict folder, and the entries of the one shown as a text of lines. Files
// are written when the shown category changes, on "保存", "另存" and OK, and
// deleted at once on "删除"; Cancel undoes none of that. The opener sets the
// category it remembers and reads the one shown at OK.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "词典": asks for the name of a new category, refusing an empty name and
// one the opener's list already holds.
class CDictNameDlg : public QDialog {
    Q_OBJECT
public:
    CDictNameDlg(const QComboBox* taken, QWidget* parent = nullptr);
    QLineEdit* NameEdit() const { return m_pName; }
    const QString& GetName() const { return m_name; }

public slots:
    void accept() override;

private:
    const QComboBox* m_pTaken;
    QLineEdit* m_pName = nullptr;
    QString m_name;
};

class CEditDictDlg : public QDialog {
    Q_OBJECT
public:
    CEditDictDlg(std::filesystem::path folder, std::string category, std::string extension, QWidget* parent = nullptr);

    // Runs the name prompt (exec by default; tests answer it).
    std::function<int(CDictNameDlg&)> nameRunner;

    const std::string& GetCategory() const { return m_category; }
    const std::string& GetExtension() const { return m_extension; }
    QComboBox* Categories() const { return m_pCategories; }
    QPlainTextEdit* TextEdit() const { return m_pText; }
    QPushButton* Button(const char* name) const;

    void OnNew();
    void OnSave() { SaveCategory(); }
    void OnSaveAs();
    void OnDelete();

public slots:
    void accept() override;

private:
    void LoadCategory(int index);
    void SaveCategory();
    void UpdateButtons();
    void OnSelectionChanged(int index);
    bool AskName(QString& name);

    std::filesystem::path m_folder;
    std::string m_category;
    std::string m_extension;
    int m_shown = -1;
    QComboBox* m_pCategories = nullptr;
    QPlainTextEdit* m_pText = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pSaveAs = nullptr;
    QPushButton* m_pDelete = nullptr;
};

// Opens the editor for the dictionary of the extension with the category
// remembered for it; OK makes the category shown the remembered one.
// `runner` runs the dialog (exec when empty). True after OK.
bool EditProgramDictionary(const std::string& extension, QWidget* parent,
                           const std::function<int(QDialog&)>& runner = {});
