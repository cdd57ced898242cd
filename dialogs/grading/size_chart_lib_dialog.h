// "尺码表": picks a size chart file (".srl") from the rule library folder
// and its sub-folders; the caller loads the chosen path.
#pragma once

#include <QDialog>
#include <QString>

class CDriveTreeCtrl;
class QListWidget;

class CSizeChartLibDlg : public QDialog {
    Q_OBJECT
public:
    // ruleLibrary: the folder "RuleLib" of the program folder.
    explicit CSizeChartLibDlg(const QString& ruleLibrary, QWidget* parent = nullptr);

    // The full path after OK; empty when nothing was chosen, "Error Path"
    // when the chosen title is gone from the folder.
    QString GetChosenPath() const { return m_chosenPath; }
    QString GetFolder() const { return m_folder; }
    CDriveTreeCtrl* Tree() const { return m_pTree; }
    QListWidget* List() const { return m_pList; }

    // Lists the size charts of a folder (the tree's selection).
    void ShowFolder(const QString& folder);
    void accept() override;

private:
    QString m_root;
    QString m_folder;
    QString m_chosenPath;
    CDriveTreeCtrl* m_pTree = nullptr;
    QListWidget* m_pList = nullptr;
};
