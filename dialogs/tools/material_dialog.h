// "布料": choose one material from a list of names shown with their colours.
// The caller gives the names and colours; after OK the names hold the
// chosen one, or nothing when no item was clicked.
#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

#include "platform/types.h"

class CFontColorListBox;

class CMaterialDlg : public QDialog {
    Q_OBJECT
public:
    CMaterialDlg(QStringList names, std::vector<COLORREF> colours, QWidget* parent = nullptr);

    CFontColorListBox* List() const { return m_pList; }
    // The chosen names after OK (at most one).
    const QStringList& GetNames() const { return m_names; }

public slots:
    void accept() override;

private:
    CFontColorListBox* m_pList = nullptr;
    QStringList m_names;
    std::vector<int> m_flags;   // 1 for the chosen material
};
