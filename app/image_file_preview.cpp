#include "app/image_file_preview.h"

#include <QFileInfo>
#include <QGridLayout>

#include "app/picture_window.h"
#include "app/command_text.h"

CPreviewImageFileDlg::CPreviewImageFileDlg(QWidget* parent, const QString& initialName, const QString& filter)
    : QFileDialog(parent), m_pPicture(new CPictureWnd) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters(QtFileFilter(filter).split(";;"));
    const QFileInfo initial(initialName);
    if (!initialName.isEmpty()) {
        setDirectory(initial.isDir() ? initialName : initial.absolutePath());
        if (initial.isFile()) selectFile(initial.fileName());
    }
    m_pPicture->setFixedSize(168, 132);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(m_pPicture, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &CPreviewImageFileDlg::ShowPreview);
    connect(this, &QFileDialog::directoryEntered, this, [this] { ShowPreview(QString()); });
    if (initial.isFile()) ShowPreview(initial.absoluteFilePath());
}

void CPreviewImageFileDlg::ShowPreview(const QString& path) {
    // A folder or a file that is not a picture shows the empty window.
    m_pPicture->LoadPicture(QFileInfo(path).isFile() ? path : QString());
}

QString CPreviewImageFileDlg::GetChosenPath() const {
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}
