#include "app/pattern_info_materials.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "app/dictionary_files.h"
#include "controls/grid/grid_ctrl.h"
#include "grading/size_layout.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"
#include "platform/string_table.h"
#include "settings/color_tables.h"

namespace {

enum : int { IDS_MATERIAL_NAME = 20145, IDS_PIECE_COUNT = 20166, IDS_LEFT = 20379, IDS_RIGHT = 20380 };
// Counts read from the table stay far enough below INT_MAX that a left and
// a right count, and a column's total, never overflow.
constexpr long long kMaxTableCount = INT_MAX / 4;

int MaterialValueAt(const std::vector<int>& values, int size) {
    return size >= 0 && size < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(size)] : 0;
}

// The leading number of a cell as C's atoi reads it; no number gives 0,
// negative counts 0 and huge ones the cap.
int MaterialCellCount(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(kMaxTableCount, value * 10 + (text[i] - '0'));
    return negative ? 0 : static_cast<int>(value);
}

// Left and right counts of one size as the table shows them.
void MaterialHalves(const CPatternMaterial& m, int size, bool leftValid, int& left, int& right) {
    const int count = MaterialValueAt(m.pieceCounts, size);
    if (leftValid) {
        left = MaterialValueAt(m.secondCounts, size);
        right = count - left;
    } else {
        left = right = count == 1 ? 1 : count / 2;
    }
}

std::string MaterialTableText(int id) { return qmkvt::LoadString(id); }

int MaterialTableBaseSize(const CGStyle& style) {
    const int base = style.GetBaseSize();
    return base >= 0 && base < style.GetSizeCount() ? base : 0;
}

// One column read back: its material and the total of its counts.
CPatternMaterial ReadMaterialColumn(const CGridCtrl& grid, int column, int sizes, CMaterialTableLayout layout,
                                    long long& total) {
    CPatternMaterial m;
    m.name = grid.GetCellText(0, column, 0);
    m.pieceCounts.assign(static_cast<std::size_t>(sizes), 0);
    m.secondCounts.assign(static_cast<std::size_t>(sizes), 0);
    auto put = [&](int size, int count, int left) {
        if (size < 0 || size >= sizes) return;
        m.pieceCounts[static_cast<std::size_t>(size)] = count;
        m.secondCounts[static_cast<std::size_t>(size)] = left;
    };
    if (!layout.perSize) {
        const int a = MaterialCellCount(grid.GetCellText(1, column, 0));
        const int b = layout.leftRight ? MaterialCellCount(grid.GetCellText(1, column, 1)) : 0;
        for (int s = 0; s < sizes; ++s) layout.leftRight ? put(s, a + b, a) : put(s, a, a / 2);
    } else {
        const int step = layout.leftRight ? 2 : 1;
        int size = 0;
        for (int r = 1; r < grid.GetRowCount(); ++r) {
            if (grid.IsRowEmpty(r)) continue;
            for (int l = 0; l + step - 1 < grid.GetLineCount(r); l += step, ++size) {
                const int a = MaterialCellCount(grid.GetCellText(r, column, l));
                if (layout.leftRight)
                    put(size, a + MaterialCellCount(grid.GetCellText(r, column, l + 1)), a);
                else
                    put(size, a, a / 2);
            }
        }
    }
    total = 0;
    for (int c : m.pieceCounts) total += c;
    return m;
}

}  // namespace

bool CheckMaterialCounts(const std::vector<CPatternMaterial>& list, bool* odd, bool* leftRightDiffer) {
    bool differ = false, isOdd = false, lrDiffer = false;
    for (const CPatternMaterial& original : list) {
        CPatternMaterial m;
        m = original;   // the normalised copy
        for (std::size_t i = 0; i < m.pieceCounts.size(); ++i) {
            const int count = m.pieceCounts[i], left = m.secondCounts[i];
            if (count != m.pieceCounts[0] || left != m.secondCounts[0]) differ = true;
            if (count % 2 != 0) isOdd = true;
            if (count - left != left) lrDiffer = true;
            if (differ && isOdd && lrDiffer) break;
        }
        if (differ && isOdd && lrDiffer) break;
    }
    if (odd) *odd = isOdd;
    if (leftRightDiffer) *leftRightDiffer = lrDiffer;
    return differ;
}

std::vector<std::string> MaterialNameChoices(const CGStyle& style) {
    std::vector<std::string> names;
    auto offer = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    CNamedColorList colours;
    style.GetNamedValues(colours);
    for (const CNamedColor& c : colours) offer(c.name);
    if (auto words = ReadDictEntries(ProgramDictionaryFolder(), ".d04", ProgramDictionaryNames()))
        for (const std::string& w : *words) offer(w);
    return names;
}

void BuildMaterialTable(CGridCtrl& grid, const CGStyle& style, const std::vector<CPatternMaterial>& materials,
                        CMaterialTableLayout layout, bool leftCountsValid) {
    const CGradeSizeLayout sizes(&style);
    const int groups = std::max(1, sizes.GroupCount());
    const int columns = std::max(3, 2 + static_cast<int>(materials.size()));
    const bool grouped = layout.perSize;
    const int rows = grouped ? groups + 1 : 2;
    const int code = grouped && groups > 1 ? 101 : 103;
    const int linesPerSize = layout.leftRight ? 2 : 1;
    grid.HideEditors();
    grid.DeleteAllRows();
    grid.SetAutoAddRow(0);
    grid.SetAutoAddColumn(1);
    grid.SetLayout(rows, columns, 1, kGridEditText, code, 111, 1, 0, RGB(0, 255, 0), nullptr);
    for (int r = 1; r < rows; ++r) {
        const int count = grouped && sizes.GroupCount() > 0 ? sizes.Group(r - 1).count : 1;
        grid.SetRowLineCount(r, std::max(1, count * linesPerSize));
    }
    grid.BuildRows();
    grid.EnableCopyPaste(1);
    for (int c = 2; c < columns; ++c) grid.SetHeaderEditType(c, kGridEditListCombo);

    grid.SetCellText(0, 1, 0, MaterialTableText(IDS_MATERIAL_NAME));
    grid.SetRowWidth(0, grouped ? 100 : 140);
    const std::string left = MaterialTableText(IDS_LEFT), right = MaterialTableText(IDS_RIGHT);
    // The size of every (row, line) that holds a count, left lines only.
    std::vector<std::pair<int, int>> cellOfSize(static_cast<std::size_t>(style.GetSizeCount()), {-1, -1});
    if (!grouped) {
        if (layout.leftRight) {
            grid.SetCellText(1, 1, 0, left);
            grid.SetCellText(1, 1, 1, right);
        } else {
            grid.SetCellText(1, 1, 0, MaterialTableText(IDS_PIECE_COUNT));
        }
        grid.SetRowWidth(1, 45);
    } else {
        for (int g = 0; g < sizes.GroupCount(); ++g) {
            const CGradeSizeGroup& grp = sizes.Group(g);
            grid.SetCellText(g + 1, 0, 0, style.GetSize(grp.first)->GetGroupName());
            for (int k = 0; k < grp.count; ++k) {
                const std::string name = style.GetSize(grp.first + k)->GetName();
                if (layout.leftRight) {
                    grid.SetCellText(g + 1, 1, 2 * k, name + left);
                    grid.SetCellText(g + 1, 1, 2 * k + 1, name + right);
                } else {
                    grid.SetCellText(g + 1, 1, k, name);
                }
                cellOfSize[static_cast<std::size_t>(grp.first + k)] = {g + 1, k * linesPerSize};
            }
            grid.SetMarkedLine(g + 1, grp.basePos * linesPerSize);
            grid.SetRowWidth(g + 1, 35);
        }
        grid.SetMarkedRow(sizes.GroupCount() > 0 ? sizes.BaseGroup() + 1 : 1);
    }

    grid.ResetComboContent();
    for (const std::string& name : MaterialNameChoices(style)) grid.AddComboString(QString::fromStdString(name));

    const int base = MaterialTableBaseSize(style);
    auto fill = [&](int column, const CPatternMaterial* m) {
        auto put = [&](int row, int line, int size) {
            int l = 0, r = 0;
            if (m && layout.leftRight) MaterialHalves(*m, size, leftCountsValid, l, r);
            const int count = m ? MaterialValueAt(m->pieceCounts, size) : 0;
            grid.SetCellText(row, column, line, std::to_string(layout.leftRight ? l : count));
            if (layout.leftRight) grid.SetCellText(row, column, line + 1, std::to_string(r));
        };
        grid.SetCellText(0, column, 0, m ? m->name : std::string());
        if (!grouped) {
            put(1, 0, base);
        } else {
            for (std::size_t s = 0; s < cellOfSize.size(); ++s)
                if (cellOfSize[s].first > 0) put(cellOfSize[s].first, cellOfSize[s].second, static_cast<int>(s));
        }
    };
    if (materials.empty()) fill(2, nullptr);
    for (std::size_t k = 0; k < materials.size(); ++k) fill(static_cast<int>(k) + 2, &materials[k]);
    grid.RecalcLayout();
}

std::vector<CPatternMaterial> ReadMaterialTable(CGridCtrl& grid, const CGStyle& style, CMaterialTableLayout layout) {
    grid.HideEditors();
    std::vector<CPatternMaterial> out;
    for (int c = 2; c < grid.GetColumnCount(); ++c) {
        long long total = 0;
        CPatternMaterial m = ReadMaterialColumn(grid, c, style.GetSizeCount(), layout, total);
        if (!m.name.empty() || total != 0) out.emplace_back() = m;
    }
    return out;
}

int ReadMaterialTableForApply(CGridCtrl& grid, const CGStyle& style, CMaterialTableLayout layout,
                              std::vector<CPatternMaterial>& out) {
    grid.HideEditors();
    out.clear();
    int error = kMaterialTableOk;
    std::vector<std::string> seen;
    bool unnamedTaken = false;
    for (int c = 2; c < grid.GetColumnCount(); ++c) {
        long long total = 0;
        CPatternMaterial m = ReadMaterialColumn(grid, c, style.GetSizeCount(), layout, total);
        if (std::find(seen.begin(), seen.end(), m.name) != seen.end()) {
            error = kMaterialNameTwice;
            continue;
        }
        if (!m.name.empty()) {
            seen.push_back(m.name);
        } else if (total == 0) {
            continue;
        } else if (unnamedTaken) {
            error = kMaterialUnnamedTwice;
            continue;
        } else {
            unnamedTaken = true;
        }
        out.emplace_back() = m;
    }
    return error;
}

void WriteMaterialsToPattern(CGPattern& pattern, CGStyle& style, const std::vector<CPatternMaterial>& materials) {
    CNamedColorList fileColours;
    LoadMaterialColors(fileColours);
    CNamedColorList styleColours;
    style.GetNamedValues(styleColours);
    std::vector<CPatternMaterial>& list = pattern.GetMaterials();
    list.clear();
    for (const CPatternMaterial& m : materials) {
        list.emplace_back() = m;
        if (m.name.empty()) continue;
        AppendProgramDictEntry(".d04", m.name);
        const bool known = std::any_of(styleColours.begin(), styleColours.end(),
                                       [&m](const CNamedColor& c) { return c.name == m.name; });
        if (known) continue;
        int colour = 0;
        FindNamedColor(fileColours, m.name, colour);   // white when the file has none
        styleColours.push_back({m.name, static_cast<COLORREF>(colour)});
    }
    if (!styleColours.empty()) style.SetNamedValues(styleColours);
    // The remembered colours are a convenience: a file that cannot be
    // written loses nothing of the piece.
    SaveMaterialColors(fileColours, styleColours);
}
