// The per-size table of the dart dialogs: one row per size, one column per
// measure, shown as values or, with "档差", as grade steps (the base size's
// step is 0 and cannot be typed); "各码相等" and "均码" act on the current
// cell's column within its group, or in every group with "所有组" (hidden
// with one group). A column that may not be typed is grey; "各码相等" spares
// it, "均码" still regrades it. Sizes that make no valid group layout are
// shown as values only. The table writes the caller's arrays when read.
#pragma once

#include <QString>

#include <vector>

#include "grading/size_layout.h"

class QCheckBox;
class QDialog;
class QTableWidget;
class QVBoxLayout;
struct CDartSizeRows;

class CDartSizeGrid {
public:
    struct Column {
        const char* header;
        std::vector<int>* values;   // one entry per size, resized to fit
        bool editable;
    };
    // Builds the table and its button row into layout; the object must live
    // as long as the dialog runs.
    CDartSizeGrid(QDialog* dialog, QVBoxLayout* layout, const CDartSizeRows& rows, std::vector<Column> columns,
                  const QString& tableName);

    // The arrays in the form the table shows.
    void Fill();
    // The table taken back into the arrays, in the form it shows.
    void Read();
    QTableWidget* Table() const { return m_table; }

private:
    std::vector<int> Shown(int column) const;
    void Regrade(bool makeEqual);

    std::vector<Column> m_columns;
    CGradeSizeLayout m_layout;
    int m_sizes = 0;
    int m_base = 0;
    int m_unitsPerMM = 10;
    QTableWidget* m_table = nullptr;
    QCheckBox* m_steps = nullptr;
    QCheckBox* m_allGroups = nullptr;
};
