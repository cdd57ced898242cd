// The browse page of the find-file sheet: the files of one folder that the
// chosen type names, each shown with the picture its header names.
// "打开(&O)" or a double click hands the chosen file to the sheet.
#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>

class CDriveTreeCtrl;
class CPictureListBox;
class QComboBox;
class QLineEdit;

// The picture path in the header of an older design file (tag 0xB5686E9D,
// version 109 on); empty for a file of another kind or version; nothing
// for a file that cannot be read or ends inside the fields read.
std::optional<std::string> ReadBrowsePicturePath(const std::string& path);

class CBrowseFilePage : public QWidget {
    Q_OBJECT
public:
    // `startPath`: the file last opened; the page lists its folder.
    explicit CBrowseFilePage(const QString& startPath, QWidget* parent = nullptr);

    CPictureListBox* GetFileList() const { return m_pFiles; }
    QComboBox* GetTypeCombo() const { return m_pType; }
    QLineEdit* GetFolderEdit() const { return m_pFolder; }
    CDriveTreeCtrl* GetFolderTree() const { return m_pTree; }
    // The texts listed: path, line feed, picture path.
    const QStringList& GetFileTexts() const { return m_files; }

    void SetFolder(const QString& folder);
    void RefreshFileList();
    void OnOpen();

signals:
    void fileChosen(const QString& path);
    void exitRequested();

private:
    CPictureListBox* m_pFiles;
    QComboBox* m_pType;
    CDriveTreeCtrl* m_pTree;
    QLineEdit* m_pFolder;
    QString m_folder;
    QStringList m_files;
};
