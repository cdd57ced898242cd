// "打开格伯款式": a Gerber style folder and the style to read from it.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "exchange/gerber/gerber_records.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class CGerberStyleDlg : public QDialog {
    Q_OBJECT
public:
    explicit CGerberStyleDlg(QWidget* parent = nullptr);

    QString FolderPath() const { return m_folder; }
    // The style of the selected line; -1 when none.
    int ChosenIndex() const { return m_chosen; }
    const std::vector<CGerberModelEntry>& Entries() const { return m_entries; }
    // Lists the styles of the folder's "model.ctl" (as typing it does).
    void SetFolder(const QString& folder);
    QListWidget* StyleList() const { return m_list; }
    QPushButton* OkButton() const { return m_ok; }

    // A folder holds a style when "model.ctl", "piece.ctl" and a file
    // "model???.mod" are in it or in its sub-folder "data"; the folder that
    // holds them, or empty.
    static QString StyleFolderOf(const QString& folder);
    static QString& RememberedFolder();
    static int& RememberedIndex();

private:
    void OnFolderChanged();
    void OnBrowse();
    void OnOk();

    QLineEdit* m_edit;
    QListWidget* m_list;
    QPushButton* m_ok;
    QString m_folder;
    int m_chosen = -1;
    std::vector<CGerberModelEntry> m_entries;
};
