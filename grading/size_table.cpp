#include "grading/size_table.h"

#include <algorithm>

#include "geometry/units.h"
#include "model/style.h"

bool operator==(const CSizeTableLine& a, const CSizeTableLine& b) {
    return a.name == b.name && a.colour == b.colour && a.shown == b.shown && a.values == b.values;
}
bool operator==(const CSizeTableGroup& a, const CSizeTableGroup& b) {
    return a.name == b.name && a.markedLine == b.markedLine && a.lines == b.lines;
}

namespace {

std::string TrimSizeText(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool LineIsFilled(const CSizeTableLine& line, int columns) {
    if (columns == 0) return !TrimSizeText(line.name).empty();
    for (int c = 0; c < columns && c < static_cast<int>(line.values.size()); ++c)
        if (!TrimSizeText(line.values[c]).empty()) return true;
    return false;
}

bool LineIsBlank(const CSizeTableLine& line) {
    if (!TrimSizeText(line.name).empty()) return false;
    return std::all_of(line.values.begin(), line.values.end(),
                       [](const std::string& v) { return TrimSizeText(v).empty(); });
}

}  // namespace

CSizeTable SizeTableFromStyle(const CGStyle& style, const CSizeTextUnit& unit) {
    CSizeTable t;
    for (int r = 0; r < style.GetSizeTableRowCount(); ++r) t.columns.push_back(style.GetSizeTableRowAt(r)->GetName());
    const auto groups = BuildGroupListFromStyle(style);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        CSizeTableGroup group;
        group.name = groups[g].name;
        if (groups[g].baseGroup) t.markedRow = static_cast<int>(g);
        for (std::size_t k = 0; k < groups[g].sizes.size(); ++k) {
            const CSizeEntry& e = groups[g].sizes[k];
            if (e.groupBase) group.markedLine = static_cast<int>(k);
            CSizeTableLine line;
            line.name = e.name;
            line.colour = e.colour;
            line.shown = e.shown;
            line.source = e.sourceIndex;
            for (int r = 0; r < style.GetSizeTableRowCount(); ++r)
                line.values.push_back(FormatLength(style.GetSizeTableRowAt(r)->GetValue(e.sourceIndex),
                                                   style.GetUnitsPerMM(), unit.unit, unit.precision));
            group.lines.push_back(std::move(line));
        }
        t.groups.push_back(std::move(group));
    }
    return t;
}

void DropBlankSizeLines(CSizeTable& t) {
    for (int g = static_cast<int>(t.groups.size()) - 1; g >= 0; --g) {
        auto& grp = t.groups[g];
        for (int l = static_cast<int>(grp.lines.size()) - 1; l >= 0; --l)
            if (LineIsBlank(grp.lines[l])) {
                grp.lines.erase(grp.lines.begin() + l);
                if (grp.markedLine > l) --grp.markedLine;
            }
        if (grp.markedLine >= static_cast<int>(grp.lines.size())) grp.markedLine = 0;
        if (grp.lines.empty() && TrimSizeText(grp.name).empty()) {
            t.groups.erase(t.groups.begin() + g);
            if (t.markedRow > g) --t.markedRow;
            else if (t.markedRow == g) t.markedRow = -1;
        }
    }
}

CSizeTableProblem ValidateSizeTable(CSizeTable& t) {
    const int N = static_cast<int>(t.columns.size());
    for (int c = 0; c < N; ++c)
        if (TrimSizeText(t.columns[c]).empty()) return {"没有人体尺寸名!", -1, -1, c};
    for (auto& g : t.groups)
        for (auto& line : g.lines) line.values.resize(static_cast<std::size_t>(N));
    // Blank lines and groups without any filled line are dropped; the marks follow.
    for (int g = static_cast<int>(t.groups.size()) - 1; g >= 0; --g) {
        auto& grp = t.groups[g];
        for (int l = static_cast<int>(grp.lines.size()) - 1; l >= 0; --l)
            if (LineIsBlank(grp.lines[l])) {
                grp.lines.erase(grp.lines.begin() + l);
                if (grp.markedLine > l) --grp.markedLine;
            }
        const bool unfilled = TrimSizeText(grp.name).empty() &&
                              std::none_of(grp.lines.begin(), grp.lines.end(),
                                           [&](const CSizeTableLine& x) { return LineIsFilled(x, N) || !TrimSizeText(x.name).empty(); });
        if (unfilled) {
            t.groups.erase(t.groups.begin() + g);
            if (t.markedRow > g) --t.markedRow;
            else if (t.markedRow == g) t.markedRow = -1;
        }
    }
    bool anyFilled = false;
    for (const auto& g : t.groups)
        for (const auto& line : g.lines) anyFilled = anyFilled || (N > 0 && LineIsFilled(line, N));
    if (N >= 1 && !anyFilled) return {"没有人体尺寸值!"};
    for (auto& g : t.groups)
        for (auto& line : g.lines)
            if (LineIsFilled(line, N))
                for (auto& v : line.values)
                    if (TrimSizeText(v).empty()) v = "0";
    bool anySize = false;
    for (int g = 0; g < static_cast<int>(t.groups.size()); ++g) {
        const auto& lines = t.groups[g].lines;
        for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
            if (!LineIsFilled(lines[l], N)) continue;
            anySize = true;
            if (TrimSizeText(lines[l].name).empty()) return {"没有号型名!", g, l, -1};
            for (int p = 0; p < l; ++p)
                if (LineIsFilled(lines[p], N) && lines[p].name == lines[l].name) return {"号型名重名!", g, l, -1};
        }
    }
    if (!anySize) return {"没有号型!"};
    for (int g = 0; g < static_cast<int>(t.groups.size()); ++g)
        for (int p = 0; p < g; ++p)
            if (t.groups[p].name == t.groups[g].name) return {"组名重名!", g, -1, -1};
    for (int g = 0; g < static_cast<int>(t.groups.size()); ++g)
        for (int l = 0; l < static_cast<int>(t.groups[g].lines.size()); ++l) {
            const std::string& name = t.groups[g].lines[l].name;
            if (name.empty()) continue;
            for (int p = 0; p < g; ++p)
                for (const auto& other : t.groups[p].lines)
                    if (other.name == name) return {"组间号型名重复", g, l, -1};
        }
    if (t.markedRow < 0 || t.markedRow >= static_cast<int>(t.groups.size())) return {"没有设定组基码!"};
    for (const auto& g : t.groups)
        if (g.markedLine < 0 || g.markedLine >= static_cast<int>(g.lines.size()) ||
            !LineIsFilled(g.lines[g.markedLine], N))
            return {"没有设定组内基码!"};
    return {};
}

void ApplySizeTableToStyle(CGStyle& style, const CSizeTable& t, int baseChosen, const CSizeTextUnit& unit) {
    const int N = static_cast<int>(t.columns.size());
    std::vector<CSizeGroupEntry> groups(t.groups.size());
    for (std::size_t g = 0; g < t.groups.size(); ++g) {
        CSizeGroupEntry& entry = groups[g];
        entry.name = t.groups[g].name;
        entry.baseGroup = static_cast<int>(g) == t.markedRow ? 1 : 0;
        for (std::size_t l = 0; l < t.groups[g].lines.size(); ++l) {
            const CSizeTableLine& line = t.groups[g].lines[l];
            CSizeEntry e;
            e.name = line.name;
            e.colour = line.colour;
            e.shown = line.shown;
            e.sourceIndex = line.source;
            e.isNew = line.source < 0 ? 1 : 0;
            e.groupBase = static_cast<int>(l) == t.groups[g].markedLine ? 1 : 0;
            entry.sizes.push_back(e);
        }
    }
    ApplySizesToStyle(&style, groups, baseChosen);
    while (style.GetSizeTableRowCount() > 0) style.RemoveSizeTableRowAt(style.GetSizeTableRowCount() - 1);
    for (int c = 0; c < N; ++c) {
        auto row = std::make_unique<CGSizeTableRow>(&style, t.columns[c]);
        int size = 0;
        for (const auto& g : t.groups)
            for (const auto& line : g.lines) {
                if (size < style.GetSizeCount() && LineIsFilled(line, N))
                    row->SetValue(size, ParseLength(line.values[c], style.GetUnitsPerMM(), unit.unit, 0, unit.precision));
                ++size;
            }
        style.AddSizeTableRowObject(std::move(row));
    }
}

void ApplyStepWithinGroup(CSizeTable& t, int group, int column, int step, int unitsPerMM, const CSizeTextUnit& unit) {
    if (group < 0 || group >= static_cast<int>(t.groups.size()) || column < 0) return;
    CSizeTableGroup& g = t.groups[group];
    if (g.markedLine < 0 || g.markedLine >= static_cast<int>(g.lines.size())) return;
    for (auto& line : g.lines)
        if (static_cast<int>(line.values.size()) <= column) line.values.resize(static_cast<std::size_t>(column) + 1);
    const int v = ParseLength(g.lines[g.markedLine].values[column], unitsPerMM, unit.unit, 0, unit.precision);
    if (v == 0) g.lines[g.markedLine].values[column] = "0";
    for (int i = 0; i < static_cast<int>(g.lines.size()); ++i) {
        if (i == g.markedLine || LineIsBlank(g.lines[i])) continue;
        g.lines[i].values[column] =
            FormatLength(v + step * (i - g.markedLine), unitsPerMM, unit.unit, unit.precision);
    }
}

void ApplyStepBetweenGroups(CSizeTable& t, int column, int step, int unitsPerMM, const CSizeTextUnit& unit) {
    const int rows = static_cast<int>(t.groups.size());
    if (column < 0 || t.markedRow < 0 || t.markedRow >= rows) return;
    auto cell = [&](int g) -> std::string* {
        CSizeTableGroup& grp = t.groups[g];
        if (grp.markedLine < 0 || grp.markedLine >= static_cast<int>(grp.lines.size())) return nullptr;
        auto& values = grp.lines[grp.markedLine].values;
        if (static_cast<int>(values.size()) <= column) values.resize(static_cast<std::size_t>(column) + 1);
        return &values[column];
    };
    std::string* base = cell(t.markedRow);
    if (!base) return;
    const int v = ParseLength(*base, unitsPerMM, unit.unit, 0, unit.precision);
    if (v == 0) *base = "0";
    for (int g = 0; g < rows; ++g) {
        if (g == t.markedRow) continue;
        if (std::string* c = cell(g)) *c = FormatLength(v + (g - t.markedRow) * step, unitsPerMM, unit.unit, unit.precision);
    }
}
