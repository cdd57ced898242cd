// The value popups of the grid's context menu: ready fractions and decimals,
// and a copy and paste of one value shared by every grid and numeric edit.
#include <algorithm>
#include <numeric>

#include "controls/grid_model/grid_model.h"

namespace {
struct GridMenuItem {
    int id;
    const char* label;
};
// Popup 0, sixteenths ("FractionData").
const GridMenuItem kSixteenths[] = {
    {24626, "1/16"}, {24627, "1/8"},  {24628, "3/16"},  {24629, "1/4"},  {24630, "5/16"},
    {24631, "3/ 8"}, {24632, "7/16"}, {24633, "1/2"},   {24634, "9/16"}, {24635, "5/ 8"},
    {24636, "11/16"}, {24637, "3/4"}, {24638, "13/16"}, {24639, "7/8"},  {24640, "15/16"}};
const GridMenuItem kSixteenthsWhole[] = {{24641, "   1"}, {24642, "1\"1/2"}, {24643, "    2"}};
const GridMenuItem kDecimalSteps[] = {{24644, "1.0"}, {24645, "1.5"}, {24646, "2.0"}, {24647, "2.5"}, {24648, "3.0"},
                                      {24649, "3.5"}, {24650, "4.0"}, {24651, "4.5"}, {24652, "5.0"}};
const GridMenuItem kDecimalParts[] = {{24653, "0.1"}, {24654, "0.125"}, {24655, "0.2"}, {24656, "0.25"},
                                      {24657, "0.3"}, {24658, "0.375"}, {24659, "0.4"}, {24660, "0.5"},
                                      {24661, "0.75"}, {24662, "0.875"}};
const GridMenuItem kEighths[] = {{24663, "1/8"}, {24664, "1/4"}, {24665, "3/8"}, {24666, "1/2"},
                                 {24667, "5/8"}, {24668, "3/4"}, {24669, "7/8"}};
constexpr int kFirst32 = 24670;
constexpr int kCopyIds[4] = {24791, 24793, 24795, 24797};

std::string ThirtySecondLabel(int n) {
    const int g = std::gcd(n, 32);
    return std::to_string(n / g) + "/" + std::to_string(32 / g);
}

const char* FindGridMenuLabel(int id) {
    auto find = [id](const auto& items) -> const char* {
        for (const auto& item : items)
            if (item.id == id) return item.label;
        return nullptr;
    };
    if (const char* s = find(kSixteenths)) return s;
    if (const char* s = find(kSixteenthsWhole)) return s;
    if (const char* s = find(kDecimalSteps)) return s;
    if (const char* s = find(kDecimalParts)) return s;
    if (const char* s = find(kEighths)) return s;
    return nullptr;
}

int PopupOfCommand(int id) {
    if ((id >= 24626 && id <= 24643) || id == 24791 || id == 24792) return 0;
    if ((id >= 24644 && id <= 24662) || id == 24793 || id == 24794) return 1;
    if ((id >= 24663 && id <= 24669) || id == 24795 || id == 24796) return 2;
    if ((id >= kFirst32 && id <= 24700) || id == 24797 || id == 24798) return 3;
    return -1;
}
}  // namespace

std::string& CGridModel::SharedValueText() {
    static std::string text;
    return text;
}

int CGridModel::ChooseValuePopup(int displayUnit, int displayPrecision) {
    if (displayUnit != 0) return 1;
    if (displayPrecision == 2 || displayPrecision == 4 || displayPrecision == 8) return 2;
    if (displayPrecision == 16) return 0;
    return 3;
}

std::vector<int> CGridModel::PopupCommands(int popup) {
    if (popup < 0 || popup > 3) return {};
    std::vector<int> ids = {kCopyIds[popup], kCopyIds[popup] + 1, 0};
    auto add = [&ids](const auto& items) {
        for (const auto& item : items) ids.push_back(item.id);
    };
    switch (popup) {
    case 0: add(kSixteenths); ids.push_back(0); add(kSixteenthsWhole); break;
    case 1: add(kDecimalSteps); ids.push_back(0); add(kDecimalParts); break;
    case 2: add(kEighths); break;
    case 3: for (int id = kFirst32; id <= 24700; ++id) ids.push_back(id); break;
    }
    return ids;
}

std::string CGridModel::MenuItemLabel(int id) {
    for (int popup = 0; popup < 4; ++popup) {
        if (id == kCopyIds[popup]) return "复制";
        if (id == kCopyIds[popup] + 1) return "粘贴";
    }
    if (id >= kFirst32 && id <= 24700) return ThirtySecondLabel(id - kFirst32 + 1);
    const char* label = FindGridMenuLabel(id);
    return label ? label : "";
}

std::string CGridModel::MenuItemValue(int id) {
    for (int copy : kCopyIds)
        if (id == copy || id == copy + 1) return {};
    std::string label = MenuItemLabel(id);
    label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
    return label;
}

int CGridModel::OnValueMenuCommand(int commandId, const std::string& editorText) {
    m_nMenuItem = commandId;
    const int popup = PopupOfCommand(commandId);
    if (popup < 0) return 0;
    std::string value;
    if (commandId == kCopyIds[popup]) {
        SharedValueText() = editorText;
        return 1;
    }
    const bool paste = commandId == kCopyIds[popup] + 1;
    value = paste ? SharedValueText() : MenuItemValue(commandId);
    if (value.empty()) return 0;
    if (popup != 1 && !paste) {
        // A whole number with a unit mark in the editor takes the fraction after it.
        const std::string& t = editorText;
        const auto point = t.find('.');
        if (point == std::string::npos) {
            const auto inch = t.find('"');
            const auto foot = t.find('\'');
            if (!t.empty() && ((inch != std::string::npos && inch == t.size() - 1) ||
                               (foot != std::string::npos && foot == t.size() - 1)))
                value = t + value;
        } else if (point == t.size() - 1) {
            value = t.substr(0, point) + "\"" + value;
        }
    }
    if (m_nCurRow == 0 && m_nCurCol == 0 && m_nCurLine == 0) {
        FillBlock(value);
        return 1;
    }
    int r, c, l;
    if (!GetCurrentCell(&r, &c, &l)) return 0;
    SetCellText(r, c, l, value);
    ShowEditor(GridEditor::Text, GetRow(r)->Cell(c, l)->GetRect(), value);
    Notify(kGridMsgCellChanged, m_nId, 0);
    return 1;
}
