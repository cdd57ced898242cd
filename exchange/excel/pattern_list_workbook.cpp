#include "exchange/excel/pattern_list_workbook.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include <xlsxwriter.h>

#include "exchange/excel/piece_thumbnail.h"
#include "exchange/format_registry.h"
#include "exchange/replace_file.h"
#include "geometry/min_area_rect.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/string_table.h"

namespace {

constexpr int kIdsPatternListUnit = 20339;
constexpr int kIdsPatternListStyle = 20171;

std::string ListText(int id) { return qmkvt::LoadString(id); }

// Text of the table's choice for a value: ids[value], empty outside.
std::string ListChoice(int value, std::initializer_list<int> ids) {
    if (value < 0 || value >= static_cast<int>(ids.size())) return {};
    return ListText(*(ids.begin() + value));
}

std::string ListNumber(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return buffer;
}

// The counts of the materials in the size, joined by "; "; "0" without materials.
template <class Count>
std::string ListMaterialCounts(const CGPattern* pattern, int size, Count count) {
    const std::vector<CPatternMaterial>& list = pattern->GetMaterials();
    if (list.empty()) return "0";
    std::string text;
    for (const CPatternMaterial& m : list) {
        if (!text.empty()) text += "; ";
        text += std::to_string(count(m, size));
    }
    return text;
}

int ListCountAt(const std::vector<int>& counts, int size) {
    return size >= 0 && size < static_cast<int>(counts.size()) ? counts[size] : 0;
}

std::string ListBoxText(CGPattern* pattern, int size, bool net, bool length, int upm, int unit, int precision) {
    CGPPrimitive* outline = nullptr;
    if (!pattern->FindSizeElementByType(size, kOutline, outline)) return {};
    auto* curve = dynamic_cast<CGPCurve*>(outline);
    if (!curve) return {};
    CPointList points;
    if (net) curve->GetPoints(size, points);
    else curve->GetSeamLinePoints(size, points);
    if (points.size() < 2) return {};
    CRect box;
    GetMinAreaRotation(box, points);
    return FormatLength(length ? box.Width() : box.Height(), upm, unit, precision);
}

}  // namespace

std::string PatternListColumnName(int n) {
    auto letter = [](int k) -> std::string {
        if (k == 0) return {};
        if (k < 1 || k > 26) return "A";
        return std::string(1, static_cast<char>('A' + k - 1));
    };
    int q = n / 26, r = n % 26;
    if (r == 0) {
        q -= 1;
        r = 26;
    }
    return letter(q) + letter(r);
}

std::string PatternListCellText(int id, CGPattern* p, int s, int upm, int unit, int precision) {
    if (!p) return {};
    switch (id) {
    case 20385: return p->GetName();
    case 20386: return p->GetCode();
    case 20387: return p->GetDescription();
    case 20388: return ListNumber(p->GetXRatio());
    case 20389: return ListNumber(p->GetYRatio());
    case 20390: return ListChoice(p->GetFold(), {20359, 20360, 20361, 20362});
    case 20391: return ListChoice(p->GetGrainDirection(), {20351, 20352, 20353, 20354});
    case 20392: return ListText(p->GetAllowFlip() ? 20409 : 20410);
    case 20393: return ListChoice(p->GetPositioning() & 3, {20355, 20356, 20357});
    case 20394: return ListText(p->GetPositioning() & 4 ? 20358 : 20411);
    case 20395: return ListNumber(p->GetMaxTilt());
    case 20396: return FormatLength(p->GetKnifeLoss(), upm, unit, precision);
    case 20397: {
        std::string text;
        for (const CPatternMaterial& m : p->GetMaterials()) text += (text.empty() ? "" : "; ") + m.name;
        return text;
    }
    case 20398:
        return ListMaterialCounts(p, s, [](const CPatternMaterial& m, int k) { return ListCountAt(m.pieceCounts, k); });
    case 20399:
        return ListMaterialCounts(p, s, [](const CPatternMaterial& m, int k) { return ListCountAt(m.secondCounts, k); });
    case 20400:
        return ListMaterialCounts(p, s, [](const CPatternMaterial& m, int k) {
            return ListCountAt(m.pieceCounts, k) - ListCountAt(m.secondCounts, k);
        });
    case 20401: return ListBoxText(p, s, true, true, upm, unit, precision);
    case 20402: return ListBoxText(p, s, true, false, upm, unit, precision);
    case 20412: return ListBoxText(p, s, false, true, upm, unit, precision);
    case 20413: return ListBoxText(p, s, false, false, upm, unit, precision);
    case 20403: return FormatLengthD(p->GetArea(s, 0), upm, unit, precision);
    case 20404: return FormatLengthD(p->GetArea(s, 1), upm, unit, precision);
    case 20405: return FormatLength(static_cast<int>(p->GetPerimeter(s, 0)), upm, unit, precision);
    case 20406: return FormatLength(static_cast<int>(p->GetPerimeter(s, 1)), upm, unit, precision);
    default: return {};
    }
}

bool WritePatternListWorkbook(CGStyle& style, const CPatternListRequest& request, const std::string& path,
                              std::string& error) {
    error = qmkvt::LoadString(exchange::kIdsFormatCannotWrite) + " " + path;
    if (request.size < 0 || request.size >= style.GetSizeCount()) return false;
    exchange::CReplacingFile file(path);
    if (file.TempPath().empty()) return false;
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(file.TempPath().c_str(), &options);
    if (!book) return false;
    // Pictures stay in memory: no picture file is written anywhere.
    std::deque<std::vector<std::uint8_t>> pictures;
    lxw_worksheet* sheet = workbook_add_worksheet(book, request.sheetName.empty() ? nullptr : request.sheetName.c_str());
    if (!sheet) {
        workbook_close(book);
        error = qmkvt::LoadString(exchange::kIdsFormatDamaged);
        return false;
    }
    lxw_format* cell = workbook_add_format(book);
    format_set_border(cell, LXW_BORDER_THIN);
    format_set_align(cell, LXW_ALIGN_CENTER);
    format_set_align(cell, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format* title = workbook_add_format(book);
    format_set_border(title, LXW_BORDER_THIN);
    format_set_align(title, LXW_ALIGN_CENTER);
    lxw_format* right = workbook_add_format(book);
    format_set_border(right, LXW_BORDER_THIN);
    format_set_align(right, LXW_ALIGN_RIGHT);
    lxw_format* left = workbook_add_format(book);
    format_set_border(left, LXW_BORDER_THIN);

    const lxw_col_t last = static_cast<lxw_col_t>(request.columns.size());
    auto titleRow = [&](lxw_row_t row, const std::string& text, lxw_format* f) {
        if (last == 0) worksheet_write_string(sheet, row, 0, text.c_str(), f);
        else worksheet_merge_range(sheet, row, 0, row, last, text.c_str(), f);
    };
    titleRow(0, request.sheetName, title);
    worksheet_set_row(sheet, 0, kPatternListTitleHeight, nullptr);
    titleRow(1, request.dateText + "   " + ListText(kIdsPatternListUnit) + ": " + GetUnitName(request.displayUnit),
             right);
    titleRow(2, ListText(kIdsPatternListStyle) + style.GetStyleName(), left);
    worksheet_write_string(sheet, 3, 0, ListText(kIdsPatternListSerial).c_str(), cell);
    for (lxw_col_t i = 0; i < last; ++i)
        worksheet_write_string(sheet, 3, i + 1, ListText(request.columns[i]).c_str(), cell);

    lxw_row_t row = 4;
    int serial = 0;
    const int upm = style.GetUnitsPerMM();
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (p->IsLinkedTwin() || (!request.allPieces && !p->IsInWorkArea())) continue;
        worksheet_write_number(sheet, row, 0, ++serial, cell);
        for (lxw_col_t c = 0; c < last; ++c) {
            const int id = request.columns[c];
            if (id != kPatternListPictureId) {
                const std::string text =
                    PatternListCellText(id, p, request.size, upm, request.displayUnit, request.precision);
                worksheet_write_string(sheet, row, c + 1, text.c_str(), cell);
                continue;
            }
            worksheet_write_blank(sheet, row, c + 1, cell);
            worksheet_set_row(sheet, row, kPatternListPictureHeight, nullptr);
            pictures.push_back(PieceBitmapFileBytes(*p, request.size));
            lxw_image_options image{};
            image.x_offset = 1;
            image.y_offset = 1;
            // A cell of the default width (64 pixels) and a picture row's height.
            image.x_scale = 62.0 / kThumbnailSide;
            image.y_scale = (kPatternListPictureHeight * 4.0 / 3.0 - 2.0) / kThumbnailSide;
            image.object_position = LXW_OBJECT_MOVE_AND_SIZE;
            worksheet_insert_image_buffer_opt(sheet, row, c + 1, pictures.back().data(), pictures.back().size(),
                                              &image);
        }
        ++row;
    }
    if (workbook_close(book) != LXW_NO_ERROR) return false;
    if (!file.Commit()) return false;
    error.clear();
    return true;
}
