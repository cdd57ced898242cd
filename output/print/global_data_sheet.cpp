#include "output/print/global_data_sheet.h"

#include <QBuffer>
#include <QImage>

#include <xlsxwriter.h>

#include <cmath>
#include <ctime>
#include <filesystem>

#include "geometry/units.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "model/style_records.h"
#include "exchange/excel/piece_thumbnail.h"
#include "platform/string_table.h"

namespace {

constexpr int kSheetNotchType = 32;
constexpr int kSheetDrillType = 8;

// Excel's horizontal alignments as the sheet uses them.
enum class ESheetAlign { General, Centre, Right };

class CSheetWriter {
public:
    CSheetWriter(lxw_workbook* wb, lxw_worksheet* ws) : wb(wb), ws(ws) {
        for (int i = 0; i < 3; ++i) {
            formats[i] = workbook_add_format(wb);
            format_set_border(formats[i], LXW_BORDER_THIN);
            format_set_text_wrap(formats[i]);
            format_set_align(formats[i], LXW_ALIGN_VERTICAL_CENTER);
        }
        format_set_align(formats[1], LXW_ALIGN_CENTER);
        format_set_align(formats[2], LXW_ALIGN_RIGHT);
    }
    // A bordered range holding the text, merged when it spans cells (rows
    // from 1, columns from 0 as in the sheet's letters A = 0).
    void Put(int row1, int col1, int row2, int col2, const std::string& text, ESheetAlign align) {
        lxw_format* f = formats[static_cast<int>(align)];
        if (row1 == row2 && col1 == col2)
            Check(worksheet_write_string(ws, row1 - 1, col1, text.c_str(), f));
        else
            Check(worksheet_merge_range(ws, row1 - 1, col1, row2 - 1, col2, text.c_str(), f));
    }
    void RowHeight(int row, double height) { Check(worksheet_set_row(ws, row - 1, height, nullptr)); }
    void Picture(int row, const std::vector<unsigned char>& png, double scale) {
        lxw_image_options opt{};
        opt.x_offset = 1;
        opt.y_offset = 1;
        opt.x_scale = opt.y_scale = scale;
        Check(worksheet_write_blank(ws, row - 1, 0, formats[0]));
        Check(worksheet_insert_image_buffer_opt(ws, row - 1, 0, png.data(), png.size(), &opt));
    }
    bool ok = true;

private:
    void Check(lxw_error e) {
        if (e != LXW_NO_ERROR) ok = false;
    }
    lxw_workbook* wb;
    lxw_worksheet* ws;
    lxw_format* formats[3];
};

std::string SheetToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

std::vector<unsigned char> ThumbnailPng(CGPattern& pattern, int size) {
    const std::vector<std::uint8_t> bmp = PieceBitmapFileBytes(pattern, size);
    QImage image;
    image.loadFromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<std::string> StyleMaterialList(const CGStyle& style) {
    std::vector<std::string> list;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        const CGPattern* p = style.GetPatternAt(i);
        if (!p || p->IsLinkedTwin()) continue;
        for (const CPatternMaterial& m : p->GetMaterials())
            if (std::find(list.begin(), list.end(), m.name) == list.end()) list.push_back(m.name);
    }
    return list;
}

int PatternMaterialCount(const CGPattern& pattern, const std::string& material) {
    for (const CPatternMaterial& m : pattern.GetMaterials())
        if (m.name == material) return m.pieceCounts.empty() ? 0 : m.pieceCounts[0];
    return 0;
}

int CountSizeElementsOfType(const CGPattern& pattern, int size, int typeCode) {
    int count = 0, position = 0;
    CGPPrimitive* e = nullptr;
    while (pattern.FindSizeElementByTypeFrom(size, typeCode, position, e) && e) {
        if (e->GetType() == typeCode) ++count;
        e = nullptr;
    }
    return count;
}

bool ExportGlobalDataSheet(CGStyle& style, const CGlobalDataSheetChoice& choice, const std::string& path,
                           std::string& pathOut, std::string& error) {
    namespace fs = std::filesystem;
    pathOut = path;
    if (fs::path(pathOut).extension() == ".xls") pathOut += "x";
    const int unit = ModelSettings().displayUnit, precision = ModelSettings().displayPrecision;
    const int units = style.GetUnitsPerMM();
    const std::string U = GetUnitName(unit);
    auto length = [&](double v) { return FormatLength(static_cast<int>(v), units, unit, precision); };
    auto area = [&](double v) { return FormatLengthD(v, units, unit, precision); };
    auto S = [](int id) { return qmkvt::LoadString(id); };

    // Written beside the target first, so that a failure leaves the user's
    // file as it was.
    const std::string partial = pathOut + ".partial";
    lxw_workbook* wb = workbook_new(partial.c_str());
    if (!wb) {
        error = "Cannot write " + pathOut;
        return false;
    }
    std::string sheetName = choice.formName.substr(0, 31);
    for (char& c : sheetName)
        if (std::string("[]:*?/\\").find(c) != std::string::npos) c = '_';
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.empty() ? nullptr : sheetName.c_str());
    if (!ws) ws = workbook_add_worksheet(wb, nullptr);
    CSheetWriter w(wb, ws);
    const auto C = ESheetAlign::Centre, G = ESheetAlign::General;

    int pieces = 0;
    for (int i = 0; i < style.GetPatternCount(); ++i)
        if (style.GetPatternAt(i) && !style.GetPatternAt(i)->IsLinkedTwin()) ++pieces;
    w.Put(1, 0, 1, 9, choice.formName, C);
    w.RowHeight(1, 40);
    w.Put(2, 0, 2, 9, choice.date.empty() ? SheetToday() : choice.date, ESheetAlign::Right);
    w.Put(3, 0, 3, 2, S(20171) + style.GetStyleName(), G);
    w.Put(3, 3, 3, 9, S(20172) + choice.pathName, G);
    w.Put(4, 0, 4, 9, S(20173) + style.GetDescription(), G);
    w.Put(5, 0, 5, 1, S(20174) + style.GetCustomerName(), G);
    w.Put(5, 2, 5, 4, S(20175) + style.GetOrderNumber(), G);
    w.Put(5, 5, 5, 6, "纸样个数:" + std::to_string(pieces), G);
    w.Put(5, 7, 5, 9, "号型(码数)个数:" + std::to_string(style.GetSizeCount()), G);
    int row = 6;

    std::vector<int> sizes;
    if (choice.allSizes)
        for (int s = 0; s < style.GetSizeCount(); ++s) sizes.push_back(s);
    else if (choice.size >= 0 && choice.size < style.GetSizeCount())
        sizes.push_back(choice.size);
    const std::vector<std::string> materials =
        choice.allMaterials ? StyleMaterialList(style) : std::vector<std::string>{choice.material};
    for (const std::string& material : materials) {
        for (int s : sizes) {
            const CGSizeItem* item = style.GetSize(s);
            w.Put(row, 0, row, 2, "布料:" + material, G);
            w.Put(row, 3, row, 9, "号型(码数):" + (item ? item->GetName() : std::string()), G);
            w.Put(row + 1, 0, row + 2, 1, "纸  样  名", C);
            w.Put(row + 1, 2, row + 2, 2, "数量", C);
            w.Put(row + 1, 3, row + 2, 3, "剪口", C);
            w.Put(row + 1, 4, row + 2, 4, "钻孔", C);
            w.Put(row + 1, 5, row + 1, 6, "净   样", C);
            w.Put(row + 2, 5, row + 2, 5, "面积" + U + "2", C);
            w.Put(row + 2, 6, row + 2, 6, "周长" + U, C);
            w.Put(row + 1, 7, row + 1, 8, "毛   样", C);
            w.Put(row + 2, 7, row + 2, 7, "面积" + U + "2", C);
            w.Put(row + 2, 8, row + 2, 8, "周长" + U, C);
            w.Put(row + 1, 9, row + 2, 9, "说  明", C);
            row += 3;
            double netArea = 0, netLength = 0, grossArea = 0, grossLength = 0;
            for (int i = 0; i < style.GetPatternCount(); ++i) {
                CGPattern* p = style.GetPatternAt(i);
                if (!p || p->IsLinkedTwin()) continue;
                const bool has = std::any_of(p->GetMaterials().begin(), p->GetMaterials().end(),
                                             [&](const CPatternMaterial& m) { return m.name == material; });
                if (!has) continue;
                const int count = PatternMaterialCount(*p, material);
                const double na = p->GetArea(s, 0), nl = p->GetPerimeter(s, 0);
                const double ga = p->GetArea(s, 1), gl = p->GetPerimeter(s, 1);
                w.RowHeight(row, 28);
                // A 110-pixel picture stretched into the cell less a point.
                w.Picture(row, ThumbnailPng(*p, s), (28.0 * 96 / 72 - 2) / kThumbnailSide);
                w.Put(row, 1, row, 1, p->GetName(), C);
                w.Put(row, 2, row, 2, std::to_string(count), C);
                w.Put(row, 3, row, 3, std::to_string(CountSizeElementsOfType(*p, s, kSheetNotchType)), C);
                w.Put(row, 4, row, 4, std::to_string(CountSizeElementsOfType(*p, s, kSheetDrillType)), C);
                w.Put(row, 5, row, 5, area(na), C);
                w.Put(row, 6, row, 6, length(nl), C);
                w.Put(row, 7, row, 7, area(ga), C);
                w.Put(row, 8, row, 8, length(gl), C);
                w.Put(row, 9, row, 9, p->GetDescription(), C);
                ++row;
                netArea += count * na, netLength += count * nl, grossArea += count * ga, grossLength += count * gl;
            }
            w.Put(row, 0, row, 9,
                  "总计: 净样(面积=" + area(netArea) + U + "2  周长=" + length(netLength) + U + ") 毛样(面积=" +
                      area(grossArea) + U + "2  周长=" + length(grossLength) + U + ")",
                  C);
            ++row;
        }
    }
    const bool closed = workbook_close(wb) == LXW_NO_ERROR;
    const bool written = w.ok && closed;
    std::error_code ec;
    if (!written) {
        fs::remove(partial, ec);
        error = "Cannot write " + pathOut;
        return false;
    }
    fs::rename(partial, pathOut, ec);
    if (ec) {
        fs::remove(partial, ec);
        error = "Cannot write " + pathOut;
        return false;
    }
    return true;
}
