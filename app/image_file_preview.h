// The open dialog for picture files: beside the file list the picture
// named shows fitted into a picture window; moving to another folder
// clears it.
#pragma once

#include <QFileDialog>

class CPictureWnd;

class CPreviewImageFileDlg : public QFileDialog {
    Q_OBJECT
public:
    // initialName: the file the dialog starts on (its folder when the file
    // is gone); filter in the string table's "description|patterns|" form.
    CPreviewImageFileDlg(QWidget* parent, const QString& initialName, const QString& filter);

    CPictureWnd* GetPictureWindow() const { return m_pPicture; }
    // Shows the picture file; an empty path clears the window.
    void ShowPreview(const QString& path);
    // The file chosen after OK.
    QString GetChosenPath() const;

private:
    CPictureWnd* m_pPicture;
};
