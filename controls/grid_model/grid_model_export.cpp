// The table a grid writes into a workbook: the column names "1".."N", then
// one row per line (normal layout) or one row per grid column (transposed).
#include "controls/grid_model/grid_model.h"

std::vector<std::vector<std::string>> CGridModel::BuildExportTable() const {
    std::vector<std::vector<std::string>> table;
    const int C = GetColumnCount();
    if (C <= 0) return table;
    const int lastRow = m_nRowCount - 1;
    const int G = GetGlobalLine(lastRow, GetLineCount(lastRow) - 1);
    if (G < 0) return table;
    const int width = m_bTransposed ? G + 1 : C;
    std::vector<std::string> names;
    for (int i = 1; i <= width; ++i) names.push_back(std::to_string(i));
    table.push_back(names);
    if (!m_bTransposed) {
        std::vector<std::string> header;
        for (int j = 0; j < C; ++j) header.push_back(GetCellTextAt(j, 0));
        table.push_back(header);
        for (int r = 1; r < m_nRowCount; ++r)
            for (int l = 0; l < GetLineCount(r); ++l) {
                std::vector<std::string> values;
                for (int j = 0; j < C; ++j) {
                    const std::string text = j == 0 && l > 0 ? std::string() : GetCellText(r, j, j == 0 ? 0 : l);
                    values.push_back(text == kGridErrorText ? std::string() : text);
                }
                table.push_back(values);
            }
        return table;
    }
    for (int j = 0; j < C; ++j) {
        std::vector<std::string> values;
        values.push_back(m_bShowHeader ? GetCellTextAt(j, 0) : std::string("NULL"));
        for (int k = 1; k <= G; ++k) {
            if (j > 0) {
                values.push_back(GetCellTextAt(j, k));
            } else {
                int r, l;
                GetRowLineOfGlobal(k, &r, &l);
                const std::string label = GetCellText(r, 0, 0);
                values.push_back(label == kGridErrorText ? std::string() : label);
            }
        }
        table.push_back(values);
    }
    return table;
}
