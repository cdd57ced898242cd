// "打开格伯tmp文件": exported Gerber styles and pieces of a folder; either
// one style is chosen, or single pieces are picked for a new style.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "exchange/gerber/gerber_import.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CGerberTmpDlg : public QDialog {
    Q_OBJECT
public:
    // archive: the folder is the unpack folder of a ZIP archive and cannot change.
    CGerberTmpDlg(const QString& folder, bool archive, QWidget* parent = nullptr);

    bool NewStyleMode() const { return m_newStyle; }
    int ChosenStyle() const { return m_chosenStyle; }
    const std::vector<int>& ChosenPieces() const { return m_chosenPieces; }
    QString NewStyleName() const;
    QString FolderPath() const { return m_folder; }
    const GerberTmpListing& Listing() const { return m_listing; }
    // The choice as import options.
    GerberImportOptions Options() const;

    QListWidget* StyleList() const { return m_styles; }
    QListWidget* PieceList() const { return m_pieces; }
    QCheckBox* NewStyleCheck() const { return m_newStyleCheck; }
    void SetNewStyleMode(bool on);
    void SelectAllPieces();
    static QString& RememberedFolder();

private:
    void FillLists();
    void OnStyleSelChanged();
    void EnableByMode();
    void OnBrowse();
    void OnOk();
    void FallBackToNewStyle();

    QLineEdit* m_folderEdit;
    QPushButton* m_browse;
    QPushButton* m_allPieces;
    QListWidget* m_styles;
    QListWidget* m_pieces;
    QCheckBox* m_newStyleCheck;
    QLineEdit* m_nameEdit;
    QString m_folder;
    bool m_newStyle = false;
    int m_chosenStyle = -1;
    std::vector<int> m_chosenPieces;
    GerberTmpListing m_listing;
};
