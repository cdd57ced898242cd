#include "output/print/print_preview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

bool ShowPrintPreview(QWidget* parent, const std::function<bool(QPagedPaintDevice&)>& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, parent);
    bool drawn = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        target->setFullPage(true);
        if (!print(*target)) drawn = false;
    });
    dialog.exec();
    return drawn;
}
