// The find-file sheet with its search page: design documents are searched
// below a start folder by customer, order number, style name and piece name,
// one folder per timer tick; "打开(&O)" or a double click hands the chosen
// file to the sheet.
#pragma once

#include <QDialog>
#include <QWidget>

#include "app/file_search.h"

class CBrowseFilePage;
class CDriveTreeCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class CSearchFilePage : public QWidget {
    Q_OBJECT
public:
    // `startPath`: a file or folder; the search starts in its folder.
    explicit CSearchFilePage(const QString& startPath, QWidget* parent = nullptr);

    QLineEdit* GetCustomerEdit() const { return m_pCustomer; }
    QLineEdit* GetOrderNumberEdit() const { return m_pOrderNumber; }
    QLineEdit* GetStyleNameEdit() const { return m_pStyleName; }
    QLineEdit* GetPatternNameEdit() const { return m_pPatternName; }
    QCheckBox* GetMatchCaseBox() const { return m_pMatchCase; }
    QLineEdit* GetStartFolderEdit() const { return m_pStartFolder; }
    QListWidget* GetResultList() const { return m_pResults; }
    QLabel* GetStatusLabel() const { return m_pStatus; }
    CDriveTreeCtrl* GetFolderTree() const { return m_pTree; }
    bool IsSearching() const { return m_search.IsSearching(); }

    void OnStart();
    // One timer tick: one folder.
    void OnTimer();

signals:
    // "打开(&O)" or a double click: the selected result, empty when none.
    void fileChosen(const QString& path);
    void exitRequested();

private:
    QLineEdit* m_pCustomer;
    QLineEdit* m_pOrderNumber;
    QLineEdit* m_pStyleName;
    QLineEdit* m_pPatternName;
    QCheckBox* m_pMatchCase;
    QLineEdit* m_pStartFolder;
    CDriveTreeCtrl* m_pTree;
    QListWidget* m_pResults;
    QLabel* m_pStatus;
    QTimer* m_pTimer;
    CFolderSearch m_search;
};

// "查找档案": the sheet of the search and browse pages; after OK the chosen file.
class CFindFileSheet : public QDialog {
    Q_OBJECT
public:
    explicit CFindFileSheet(const QString& startPath, QWidget* parent = nullptr);
    CSearchFilePage* GetSearchPage() const { return m_pPage; }
    CBrowseFilePage* GetBrowsePage() const { return m_pBrowse; }
    QString GetChosenFile() const { return m_chosen; }

private:
    CSearchFilePage* m_pPage;
    CBrowseFilePage* m_pBrowse = nullptr;
    QString m_chosen;
};
