// "文件名": asks for a new name of a library file. An unchanged name ends
// the dialog as cancelled; an empty name and a name already taken in the
// same list are refused with a message, and the dialog stays open.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;

class CFileNameDlg : public QDialog {
    Q_OBJECT
public:
    CFileNameDlg(const QString& name, const QStringList& takenNames, QWidget* parent = nullptr);

    QString GetName() const;
    QLineEdit* GetNameEdit() const { return m_pName; }

public slots:
    void accept() override;

private:
    QLineEdit* m_pName;
    QStringList m_taken;
    QString m_initial;
};
