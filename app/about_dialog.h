// The about box: the program's version id and the product, legal notice,
// maker and web lines of the language resources.
#pragma once

#include <QDialog>

#include <string>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(const std::string& versionId, QWidget* parent = nullptr);

    // The lines in the order they are shown; empty lines are hidden.
    QStringList ShownLines() const;

private:
    QList<QLabel*> m_lines;
};
