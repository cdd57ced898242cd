// The slant-line dialog "斜线属性" of a pleat: whether it gets slant lines
// ("使用斜线"), how many ("斜线条数"), where they start ("开 始 处") and their
// spacing ("间    隔"). The edits are enabled only with slant lines on; the
// two lengths stay texts in the display unit, read by the owner.
#pragma once

#include <QString>

class QWidget;

struct CPleatSlantLineValues {
    bool on = true;
    int count = 3;
    QString interval = "1";
    QString start = "1";
};

// On OK the values as they stand (also when slant lines were switched off).
bool RunPleatSlantLineDialog(CPleatSlantLineValues& values, QWidget* parent);
