// A length edit whose context menu offers common fractions (inch with
// fractions) or decimals (every other unit) and a copy buffer shared by all
// such edits.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>

// The menu items for a display unit and precision: decimals for every unit
// but inch with fractions; for that unit the 1/16 list at precision 16, the
// 1/8 list at 2, 4 or 8 and the 1/32 list otherwise.
QStringList FractionMenuItems(int unit, int precision, bool& decimal);
// The edit's text after choosing an item: a decimal replaces the text; a
// fraction follows a text ending in an inch or foot mark, turns a trailing
// point into an inch mark, and otherwise replaces the text.
QString InsertFractionText(const QString& text, const QString& item, bool decimal);

class CFractionEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFractionEdit(QWidget* parent = nullptr);
    static QString& SharedBuffer();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
