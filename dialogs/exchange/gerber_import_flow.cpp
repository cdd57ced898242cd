#include "dialogs/exchange/gerber_import_flow.h"

#include <QFileDialog>
#include <QTemporaryDir>

#include "dialogs/exchange/gerber_file_type_dialog.h"
#include "dialogs/exchange/gerber_style_dialog.h"
#include "dialogs/exchange/gerber_tmp_dialog.h"
#include "exchange/gerber/gerber_import.h"

bool RunGerberImport(QWidget* parent, CGStyle& out, QString& error) {
    error.clear();
    CGerberFileTypeDlg kindDialog(parent);
    if (kindDialog.exec() != QDialog::Accepted) return false;
    std::string message;
    bool read = false;
    switch (kindDialog.Kind()) {
    case kGerberStyleFolder: {
        CGerberStyleDlg dialog(parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        GerberImportOptions options;
        options.kind = kGerberStyleFolder;
        options.styleEntry = dialog.ChosenIndex();
        read = ReadGerberStyle(dialog.FolderPath().toStdString(), options, out, message);
        break;
    }
    case kGerberTmpFolder: {
        CGerberTmpDlg dialog(QString(), false, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        read = ReadGerberStyle(dialog.FolderPath().toStdString(), dialog.Options(), out, message);
        break;
    }
    default: {
        const QString archive = QFileDialog::getOpenFileName(parent, QStringLiteral("Open zip file"), QString(),
                                                             QStringLiteral("zip file(*.zip)"));
        if (archive.isEmpty()) return false;
        // A folder of this import alone; removed with its files at the end.
        QTemporaryDir unpack;
        if (!unpack.isValid()) {
            error = QStringLiteral("No temporary folder for unpacking");
            return false;
        }
        if (!UnpackGerberArchive(archive.toStdString(), unpack.path().toStdString(), message)) {
            error = QString::fromStdString(message);
            return false;
        }
        CGerberTmpDlg dialog(unpack.path(), true, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        read = ReadGerberStyle(unpack.path().toStdString(), dialog.Options(), out, message);
        break;
    }
    }
    if (!read) error = QString::fromStdString(message);
    return read;
}
