// Craft library files (".tlb", tag PLIB): shapes of stitching and sewing
// details, shown as thumbnails in a list whose files can be renamed, and
// the dialog "工艺图库" that browses folders of them and picks one.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

class CDriveTreeCtrl;
class QComboBox;

inline constexpr std::uint32_t kCraftLibraryTag = 0x504C4942;   // "PLIB"

// The shapes of a craft library file (points as stored). False when the
// file cannot be read, has another tag, a file password other than
// `documentPassword` (files after version 162 carry one), a shape without
// points, or ends early; `shapes` then holds what was read.
bool ReadCraftLibraryShapes(const std::string& path, int documentPassword, std::vector<CPointList>& shapes);

// The thumbnail list: one item per file, its picture drawn from the file's
// shapes (the two diagonals when the file cannot be drawn) and its title
// below. A right click renames the selected file.
class CCraftLibListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kItemSide = 80;

    explicit CCraftLibListBox(QWidget* parent = nullptr);
    // Files with a file password are drawn only for the document that has
    // the same one (set before SetFiles).
    void SetDocumentPassword(int password) { m_nDocumentPassword = password; }
    // Lists the files in order; the list keeps the paths.
    void SetFiles(const QStringList& paths);
    const QStringList& GetFiles() const { return m_files; }
    // Renames the selected file through the file name dialog (the runner
    // shows it; exec by default). False when nothing was renamed.
    bool RenameSelected();
    std::function<int(QDialog&)> dialogRunner;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList m_files;
    int m_nDocumentPassword = 0;
};

class CCraftLibraryDlg : public QDialog {
    Q_OBJECT
public:
    // `startPath`: a file or a folder; the dialog opens on its folder.
    explicit CCraftLibraryDlg(const QString& startPath, QWidget* parent = nullptr);

    // Lists the files of the current folder that the chosen type names.
    void FillFileList();
    void SetCurrentFolder(const QString& folder);
    QString GetCurrentFolder() const { return m_folder; }
    QString GetChosenFile() const { return m_chosen; }
    CCraftLibListBox* GetLibraryList() const { return m_pList; }
    QComboBox* GetFileTypeBox() const { return m_pType; }

public slots:
    // Takes the selected file; with none the dialog stays open.
    void accept() override;

private:
    CCraftLibListBox* m_pList;
    QComboBox* m_pType;
    CDriveTreeCtrl* m_pTree;
    QString m_folder;
    QString m_chosen;
};
