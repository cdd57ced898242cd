// The about box: the product, legal notice, version, maker, contact and web
// lines of the language resources. A click outside it closes it.
#pragma once

#include <string>

#include "app/timer_dialog.h"

class QLabel;

class CAboutDlg : public CTimerDialog {
    Q_OBJECT
public:
    // The contact line is shown only for the interface languages that have
    // one (`languageIndex` as in the configuration).
    explicit CAboutDlg(const std::string& versionId, QWidget* parent = nullptr, int languageIndex = -1);

    // The lines in the order they are shown; empty lines are hidden.
    QStringList ShownLines() const;

private:
    QList<QLabel*> m_lines;
};
