#include "dialogs/tools/v_dart_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/tools/dart_mark_dialogs.h"
#include "dialogs/tools/dart_size_grid.h"
#include "dialogs/tools/taper_dart_dialog.h"
#include "tools/adjust/v_dart_request.h"

bool RunVDartDialog(CVDartRequest& r, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8("尖省"));
    auto* top = new QHBoxLayout(&dialog);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    CDartSizeGrid grid(&dialog, left, r,
                       {{"W", &r.widths, r.widthEditable != 0}, {"D", &r.depths, r.depthEditable != 0}},
                       "VDartTable");

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    const CDartOptionGroups options = AddDartOptionGroups(&dialog, right, r.processing, r.overlap);
    auto* lift = new QCheckBox(QString::fromUtf8("增加立体抬高量"), &dialog);
    lift->setObjectName("LiftCheck");
    lift->setChecked(r.lift != 0 && r.noLift == 0);
    lift->setEnabled(r.noLift == 0);
    right->addWidget(lift);
    // The marks are edited on a copy, taken over only with OK.
    CDartMarkOptions marks = r;
    AddDartMarkButtons(&dialog, right, marks, r.unitsPerMM, false);
    AddDartDialogButtons(&dialog, right);
    if (dialog.exec() != QDialog::Accepted) return false;
    grid.Read();
    options.Read(r.processing, r.overlap);
    r.lift = lift->isChecked() ? 1 : 0;
    static_cast<CDartMarkOptions&>(r) = marks;
    return true;
}
