#include "tools/measure/compare_length_table.h"

#include "geometry/units.h"
#include "model/style.h"
#include "model/style_records.h"

void CompareModeHeaders(int mode, std::string out[3]) {
    static const char* const kHeaders[3][3] = {{"L", "DL", "DDL"}, {"X", "DX", "DDX"}, {"Y", "DY", "DDY"}};
    const int m = mode == kCompareWidth || mode == kCompareHeight ? mode : kCompareLength;
    for (int k = 0; k < 3; ++k) out[k] = kHeaders[m][k];
}

std::string CompareNumberText(double value, const CCompareTextFormat& format) {
    const int v = RoundToInt(value);
    std::string text = FormatLength(v, format.unitsPerMM, format.unit, format.precision);
    if (format.exactInch && format.unit == 0) text += "(" + FormatLength(v, format.unitsPerMM, 1, 10000) + ")";
    return text;
}

CCompareTable BuildCompareLayout(const CGStyle& style, int mode) {
    CCompareTable table;
    std::string modes[3];
    CompareModeHeaders(mode, modes);
    table.headers = {"", "号型", modes[0], modes[1], modes[2], "统计+", "统计-"};
    const int groups = style.GetSizeGroupCount();
    for (int g = 0; g < groups; ++g) {
        CCompareTableRow row;
        const int first = style.GetGroupFirstSize(g);
        const int count = style.GetGroupSizeCount(g);
        for (int k = 0; k < count; ++k) {
            const CGSizeItem* item = style.GetSize(first + k);
            if (!item) continue;
            if (k == 0) row.groupName = item->GetGroupName();
            row.lines.push_back({first + k, item->GetName(), item->GetColor(), {}});
        }
        row.markedLine = style.GetGroupBaseSize(g);
        if (row.markedLine < 0) row.markedLine = 0;
        table.rows.push_back(std::move(row));
    }
    table.markedRow = style.GetBaseSizeGroup() + 1;
    return table;
}

namespace {

// The text cut at its first "(" (the exact value the table adds).
std::string CompareShownPart(const std::string& text) {
    const auto at = text.find('(');
    return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace

void FillCompareTable(CCompareLengthState& state, const CCompareTextFormat& format, CCompareTable& table) {
    const int plusCount = state.m_plus.LineCount();
    const int minusCount = state.m_minus.LineCount();
    if (plusCount + minusCount == 0) return;
    // Columns grow with the comparison, never shrink while it grows.
    while (table.ColumnCount() < kCompareFirstLineColumn + plusCount + minusCount)
        table.headers.push_back(table.ColumnCount() < kCompareFirstLineColumn + plusCount ? " + " : " - ");
    const int cells = table.ColumnCount() - kCompareDiffColumn;
    table.groupDiffs.assign(table.rows.size(), {});
    for (size_t r = 0; r < table.rows.size(); ++r) {
        for (CCompareTableLine& line : table.rows[r].lines) {
            state.MeasureSize(line.size);
            double plus = 0, minus = 0;
            for (int v : state.m_PlusLengths) plus += v;
            for (int v : state.m_MinusLengths) minus += v;
            line.cells.assign(static_cast<size_t>(cells), std::string());
            auto cell = [&](int column) -> std::string& { return line.cells[static_cast<size_t>(column - kCompareDiffColumn)]; };
            cell(kComparePlusColumn) = CompareNumberText(plus, format);
            cell(kCompareMinusColumn) = CompareNumberText(minus, format);
            // The difference of the sums as shown, so that the columns add up.
            const int shownPlus = ParseLength(CompareShownPart(cell(kComparePlusColumn)), format.unitsPerMM,
                                              format.unit, 0, format.precision);
            const int shownMinus = ParseLength(CompareShownPart(cell(kCompareMinusColumn)), format.unitsPerMM,
                                               format.unit, 0, format.precision);
            const double d = static_cast<double>(shownPlus) - shownMinus;
            cell(kCompareDiffColumn) = CompareNumberText(d, format);
            table.groupDiffs[r].push_back(d);
            int column = kCompareFirstLineColumn;
            for (int v : state.m_PlusLengths) cell(column++) = CompareNumberText(v, format);
            for (int v : state.m_MinusLengths) cell(column++) = CompareNumberText(v, format);
        }
    }
    FillCompareGradeColumns(format, table);
}

void FillCompareGradeColumns(const CCompareTextFormat& format, CCompareTable& table) {
    const int rows = static_cast<int>(table.rows.size());
    if (static_cast<int>(table.groupDiffs.size()) != rows || rows == 0) return;
    auto diffAt = [&](int g, int l) -> double {
        const auto& diffs = table.groupDiffs[static_cast<size_t>(g)];
        return l >= 0 && l < static_cast<int>(diffs.size()) ? diffs[static_cast<size_t>(l)] : 0.0;
    };
    auto marked = [&](int g) { return table.rows[static_cast<size_t>(g)].markedLine; };
    const int b = table.markedRow - 1 >= 0 && table.markedRow - 1 < rows ? table.markedRow - 1 : 0;
    const double base = diffAt(b, marked(b));
    for (int g = 0; g < rows; ++g) {
        CCompareTableRow& row = table.rows[static_cast<size_t>(g)];
        const int m = marked(g);
        for (int l = 0; l < static_cast<int>(row.lines.size()); ++l) {
            CCompareTableLine& line = row.lines[static_cast<size_t>(l)];
            if (line.cells.size() < 3) continue;
            const double d = diffAt(g, l);
            double step = 0, neighbour = 0;
            if (l == m) {
                if (g != b) {
                    step = d - base;
                    neighbour = d - diffAt(g > b ? g - 1 : g + 1, marked(g > b ? g - 1 : g + 1));
                }
            } else {
                step = d - diffAt(g, m);
                neighbour = d - diffAt(g, l < m ? l + 1 : l - 1);
            }
            line.cells[kCompareStepColumn - kCompareDiffColumn] = CompareNumberText(step, format);
            line.cells[kCompareNeighbourColumn - kCompareDiffColumn] = CompareNumberText(neighbour, format);
        }
    }
}

std::vector<std::vector<std::string>> CompareTableTexts(const CCompareTable& table) {
    std::vector<std::vector<std::string>> out;
    out.push_back(table.headers);
    const size_t columns = table.headers.size();
    for (const CCompareTableRow& row : table.rows) {
        for (size_t l = 0; l < row.lines.size(); ++l) {
            std::vector<std::string> texts(columns);
            if (l == 0) texts[0] = row.groupName;
            texts[1] = row.lines[l].sizeName;
            for (size_t c = 0; c < row.lines[l].cells.size() && c + 2 < columns; ++c) texts[c + 2] = row.lines[l].cells[c];
            out.push_back(std::move(texts));
        }
    }
    return out;
}
