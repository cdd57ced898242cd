// "选择格伯文件类型": the kind of Gerber source to read.
#pragma once

#include <QDialog>

class QRadioButton;

class CGerberFileTypeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CGerberFileTypeDlg(QWidget* parent = nullptr);
    // 0 style folder, 1 ".tmp" files, 2 ZIP archive.
    int Kind() const;
    void SetKind(int kind);
    // The kind chosen last while the program runs (0 before the first).
    static int& RememberedKind();

private:
    QRadioButton* m_kinds[3];
};
