#include "controls/grid/grid_excel.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <unistd.h>

#include <freexl.h>
#include <xlsxwriter.h>
#include <zip.h>

#include "controls/grid/grid_ctrl.h"
#include "geometry/units.h"
#include "settings/config_values.h"

std::string FormatGridExcelNumber(double value, int displayPrecision) {
    const char* format = "%.2f";
    switch (displayPrecision) {
    case 1: format = "%f"; break;
    case 10: format = "%.1f"; break;
    case 1000: format = "%.3f"; break;
    case 10000: format = "%.4f"; break;
    default: break;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string text = buffer;
    TrimTrailingZeros(text);
    return text;
}

bool WriteGridWorkbook(const std::string& path, const GridTextTable& rows, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no file name";
        return false;
    }
    const std::filesystem::path target(path);
    const std::filesystem::path temp =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".part");
    lxw_workbook* book = workbook_new(temp.c_str());
    if (!book) {
        if (error) *error = "cannot create " + temp.string();
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, kGridExcelSheetName);
    bool ok = sheet != nullptr;
    for (std::size_t r = 0; ok && r < rows.size(); ++r)
        for (std::size_t c = 0; ok && c < rows[r].size(); ++c) {
            if (rows[r][c].empty()) continue;
            ok = worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                        rows[r][c].c_str(), nullptr) == LXW_NO_ERROR;
        }
    const lxw_error closed = workbook_close(book);
    std::error_code ec;
    if (!ok || closed != LXW_NO_ERROR) {
        std::filesystem::remove(temp, ec);
        if (error) *error = closed != LXW_NO_ERROR ? lxw_strerror(closed) : "a cell could not be written";
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        if (error) *error = "cannot replace " + path;
        return false;
    }
    return true;
}

namespace {

struct GridSheetCell {
    long long row;
    long long column;
    std::string text;
};

bool ReadZipPart(zip_t* archive, const std::string& name, std::string* out) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    if (st.size > static_cast<zip_uint64_t>(kGridExcelMaxPartBytes)) return false;
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    if (!file) return false;
    out->assign(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t got = zip_fread(file, out->data(), st.size);
    zip_fclose(file);
    return got == static_cast<zip_int64_t>(st.size);
}

// "BC12" to column 54 and row 11 (both from 0); false for a bad reference.
bool ParseCellReference(const QString& ref, long long* row, long long* column) {
    long long c = 0, r = 0;
    int i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384) return false;
    }
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit()) return false;
        r = r * 10 + ref[i].digitValue();
        if (r > 1048576) return false;
    }
    if (r < 1) return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

QString FirstSheetPart(zip_t* archive) {
    std::string workbook, rels;
    if (!ReadZipPart(archive, "xl/workbook.xml", &workbook)) return {};
    QXmlStreamReader wb(QByteArray::fromStdString(workbook));
    QString id;
    while (!wb.atEnd() && id.isEmpty())
        if (wb.readNext() == QXmlStreamReader::StartElement && wb.name() == u"sheet")
            for (const auto& a : wb.attributes())
                if (a.name() == u"id") id = a.value().toString();
    if (id.isEmpty() || !ReadZipPart(archive, "xl/_rels/workbook.xml.rels", &rels)) return {};
    QXmlStreamReader rr(QByteArray::fromStdString(rels));
    while (!rr.atEnd())
        if (rr.readNext() == QXmlStreamReader::StartElement && rr.name() == u"Relationship" &&
            rr.attributes().value("Id") == id) {
            QString target = rr.attributes().value("Target").toString();
            if (target.startsWith('/')) return target.mid(1);
            return "xl/" + target;
        }
    return {};
}

bool ReadXlsx(const std::string& path, int precision, std::vector<GridSheetCell>* cells, std::string* error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        *error = "not a readable workbook (damaged zip package)";
        return false;
    }
    std::vector<QString> shared;
    std::string part;
    if (ReadZipPart(archive, "xl/sharedStrings.xml", &part)) {
        QXmlStreamReader x(QByteArray::fromStdString(part));
        QString current;
        bool inItem = false;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::StartElement && x.name() == u"si") inItem = true, current.clear();
            else if (token == QXmlStreamReader::StartElement && x.name() == u"t" && inItem) current += x.readElementText();
            else if (token == QXmlStreamReader::EndElement && x.name() == u"si") {
                shared.push_back(current);
                inItem = false;
                if (static_cast<long long>(shared.size()) > kGridExcelMaxCells) break;
            }
        }
    }
    const QString sheetName = FirstSheetPart(archive);
    if (sheetName.isEmpty() || !ReadZipPart(archive, sheetName.toStdString(), &part)) {
        zip_close(archive);
        *error = "the workbook has no readable first worksheet";
        return false;
    }
    zip_close(archive);
    QXmlStreamReader x(QByteArray::fromStdString(part));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"c") continue;
        GridSheetCell cell{};
        if (!ParseCellReference(x.attributes().value("r").toString(), &cell.row, &cell.column)) {
            *error = "a cell of the worksheet has a bad reference";
            return false;
        }
        const QString type = x.attributes().value("t").toString();
        QString value;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::EndElement && x.name() == u"c") break;
            if (token == QXmlStreamReader::StartElement && (x.name() == u"v" || x.name() == u"t"))
                value += x.readElementText();
        }
        if (type == "s") {
            bool ok = false;
            const long long index = value.toLongLong(&ok);
            cell.text = ok && index >= 0 && index < static_cast<long long>(shared.size())
                            ? shared[static_cast<std::size_t>(index)].toStdString()
                            : std::string();
        } else if (type == "b") {
            cell.text = value == "1" ? "TRUE" : "FALSE";
        } else if (type == "str" || type == "inlineStr") {
            cell.text = value.toStdString();
        } else if (type == "e") {
            cell.text.clear();
        } else {
            bool ok = false;
            const double number = value.toDouble(&ok);
            cell.text = ok ? FormatGridExcelNumber(number, precision) : std::string();
        }
        cells->push_back(std::move(cell));
        if (static_cast<long long>(cells->size()) > kGridExcelMaxCells) {
            *error = "the worksheet is too large";
            return false;
        }
    }
    if (x.hasError()) {
        *error = "the worksheet is damaged: " + x.errorString().toStdString();
        return false;
    }
    return true;
}

bool ReadXls(const std::string& path, int precision, std::vector<GridSheetCell>* cells, std::string* error) {
    const void* handle = nullptr;
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK) {
        if (handle) freexl_close(handle);
        *error = "not a readable .xls workbook";
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        freexl_close(handle);
        *error = "the workbook has no readable first worksheet";
        return false;
    }
    if (static_cast<long long>(rows) * columns > kGridExcelMaxCells) {
        freexl_close(handle);
        *error = "the worksheet is too large";
        return false;
    }
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) continue;
            GridSheetCell cell{r, c, {}};
            switch (v.type) {
            case FREEXL_CELL_INT: cell.text = FormatGridExcelNumber(v.value.int_value, precision); break;
            case FREEXL_CELL_DOUBLE: cell.text = FormatGridExcelNumber(v.value.double_value, precision); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.text = v.value.text_value ? v.value.text_value : "";
                break;
            default: continue;
            }
            cells->push_back(std::move(cell));
        }
    freexl_close(handle);
    return true;
}

}  // namespace

bool ReadGridWorkbook(const std::string& path, int displayPrecision, GridTextTable* rows, std::string* error) {
    std::string reason;
    rows->clear();
    char magic[4] = {};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in || !in.read(magic, 4)) {
            if (error) *error = "cannot read " + path;
            return false;
        }
    }
    std::vector<GridSheetCell> cells;
    bool ok;
    if (magic[0] == 'P' && magic[1] == 'K') ok = ReadXlsx(path, displayPrecision, &cells, &reason);
    else if (static_cast<unsigned char>(magic[0]) == 0xD0 && static_cast<unsigned char>(magic[1]) == 0xCF)
        ok = ReadXls(path, displayPrecision, &cells, &reason);
    else ok = false, reason = "not a workbook";
    if (!ok) {
        if (error) *error = reason;
        return false;
    }
    long long lastRow = -1, lastColumn = -1;
    for (const auto& c : cells) lastRow = std::max(lastRow, c.row), lastColumn = std::max(lastColumn, c.column);
    // The first row holds the column names of an exported table.
    if (lastRow < 1) return true;
    if (lastRow * (lastColumn + 1) > kGridExcelMaxCells) {
        if (error) *error = "the worksheet is too large";
        return false;
    }
    rows->assign(static_cast<std::size_t>(lastRow), std::vector<std::string>(static_cast<std::size_t>(lastColumn + 1)));
    for (auto& c : cells)
        if (c.row >= 1) (*rows)[static_cast<std::size_t>(c.row - 1)][static_cast<std::size_t>(c.column)] = std::move(c.text);
    return true;
}

int CGridCtrl::ExportToExcelFile(const QString& path) {
    std::string error;
    m_strExcelError.clear();
    if (!WriteGridWorkbook(path.toStdString(), BuildExportTable(), &error)) {
        m_strExcelError = QString::fromStdString(error);
        return 0;
    }
    return 1;
}

int CGridCtrl::ImportFromExcelFile(const QString& path) {
    std::string error;
    m_strExcelError.clear();
    GridTextTable rows;
    const bool ok = ReadGridWorkbook(path.toStdString(), Config().Display.DisplayPrecision, &rows, &error);
    m_arrExcel = std::move(rows);
    if (!ok) m_strExcelError = QString::fromStdString(error);
    return ok ? 1 : 0;
}
