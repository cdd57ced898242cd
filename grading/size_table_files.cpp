#include "grading/size_table_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "geometry/units.h"
#include "platform/archive.h"

namespace {

// Writes the bytes through a temporary beside the target, renamed over it.
int WriteSizeFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    const fs::path temp = path.string() + ".tmp-size";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return 0;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return 0;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return 0;
    }
    return 1;
}

bool ReadSizeFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > 256u * 1024u * 1024u) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

std::string TrimSizeFileText(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A value text in the display unit as millimetres, and back.
std::string SizeValueToMillimetres(const std::string& text, int unitsPerMM, const CSizeTextUnit& unit) {
    if (TrimSizeFileText(text).empty()) return text;
    return FormatLength(ParseLength(text, unitsPerMM, unit.unit, 0, unit.precision), unitsPerMM,
                        geometry_units::kMillimetre, 100);
}
std::string SizeValueFromMillimetres(const std::string& text, int unitsPerMM, const CSizeTextUnit& unit) {
    if (TrimSizeFileText(text).empty()) return text;
    return FormatLength(ParseLength(text, unitsPerMM, geometry_units::kMillimetre, 0, 100), unitsPerMM, unit.unit,
                        unit.precision);
}

bool SizeLineBlank(const CSizeTableLine& line) {
    if (!TrimSizeFileText(line.name).empty()) return false;
    return std::all_of(line.values.begin(), line.values.end(),
                       [](const std::string& v) { return TrimSizeFileText(v).empty(); });
}

}  // namespace

int ReadSizeGradingBytes(const std::vector<std::uint8_t>& bytes, int unitsPerMM, const CSizeTextUnit& unit,
                         CSizeTable& table) {
    if (unitsPerMM <= 0) return 0;
    try {
        CArchive ar(bytes.data(), bytes.size());
        std::int32_t rows = 0, cols = 0;
        ar >> rows >> cols;
        const int S = rows - 1, Q = cols - 1;
        if (S < 1 || S > kSizeFileMaxSizes || Q < 0 || Q > kSizeFileMaxColumns) return 0;
        // Every string takes at least its one-byte length.
        if (static_cast<std::uint64_t>(S) * (Q + 1) + Q + 1 > ar.BytesLeft()) return 0;
        CSizeTable t;
        std::string corner;
        ar >> corner;
        t.columns.resize(static_cast<std::size_t>(Q));
        for (auto& c : t.columns) ar >> c;
        CSizeTableGroup group;
        for (int k = 0; k < S; ++k) {
            CSizeTableLine line;
            line.colour = kNewSizeColour;
            ar >> line.name;
            for (int m = 0; m < Q; ++m) {
                std::string text;
                ar >> text;
                double v = std::atof(text.c_str());
                if (!std::isfinite(v)) v = 0.0;   // "nan", "inf" and overflowing texts
                if (m == 0) {
                    line.values.push_back(std::to_string(static_cast<long long>(std::clamp(v, -2e9, 2e9))));
                } else {
                    const double internal = std::clamp(v * unitsPerMM, -2e9, 2e9);
                    line.values.push_back(FormatLength(static_cast<int>(internal), unitsPerMM, unit.unit, unit.precision));
                }
            }
            group.lines.push_back(std::move(line));
        }
        group.markedLine = S / 2;
        t.groups.push_back(std::move(group));
        table = std::move(t);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int ReadSizeGradingFile(const std::filesystem::path& path, int unitsPerMM, const CSizeTextUnit& unit,
                        CSizeTable& table) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    std::vector<std::uint8_t> bytes;
    if (ext != ".SML" || !ReadSizeFileBytes(path, bytes)) return 0;
    return ReadSizeGradingBytes(bytes, unitsPerMM, unit, table);
}

int WriteSizeTableFile(const std::filesystem::path& path, const CSizeTable& table, int unitsPerMM,
                       const CSizeTextUnit& unit) {
    std::vector<std::uint8_t> bytes;
    try {
        CArchive ar(bytes, CArchive::store);
        std::vector<const CSizeTableGroup*> groups;
        int baseRow = 1;
        for (std::size_t g = 0; g < table.groups.size(); ++g) {
            const auto& lines = table.groups[g].lines;
            const bool empty = std::all_of(lines.begin(), lines.end(), SizeLineBlank);
            if (empty && TrimSizeFileText(table.groups[g].name).empty()) continue;
            if (static_cast<int>(g) == table.markedRow) baseRow = static_cast<int>(groups.size()) + 1;
            groups.push_back(&table.groups[g]);
        }
        ar << kSizeTableFileMagic << kSizeTableFileVersion << static_cast<std::int32_t>(baseRow)
           << static_cast<std::int32_t>(groups.size()) << static_cast<std::int32_t>(table.columns.size());
        for (const auto& c : table.columns) ar << c;
        for (const CSizeTableGroup* g : groups) {
            std::vector<const CSizeTableLine*> lines;
            int baseLine = 0;
            for (std::size_t l = 0; l < g->lines.size(); ++l) {
                if (SizeLineBlank(g->lines[l])) continue;
                if (static_cast<int>(l) == g->markedLine) baseLine = static_cast<int>(lines.size());
                lines.push_back(&g->lines[l]);
            }
            ar << g->name << static_cast<std::int32_t>(baseLine) << static_cast<std::int32_t>(lines.size());
            for (const CSizeTableLine* line : lines) {
                ar << line->name << static_cast<std::uint32_t>(line->colour);
                for (std::size_t c = 0; c < table.columns.size(); ++c)
                    ar << SizeValueToMillimetres(c < line->values.size() ? line->values[c] : std::string(),
                                                 unitsPerMM, unit);
            }
        }
        ar.Close();
    } catch (const CArchiveException&) {
        return 0;
    }
    return WriteSizeFileBytes(path, bytes);
}

int ReadSizeTableFile(const std::filesystem::path& path, int unitsPerMM, const CSizeTextUnit& unit,
                      CSizeTable& table) {
    std::vector<std::uint8_t> bytes;
    if (unitsPerMM <= 0 || !ReadSizeFileBytes(path, bytes)) return 0;
    try {
        CArchive ar(bytes.data(), bytes.size());
        std::int32_t magic = 0, version = 0, baseRow = 0, groupCount = 0, columns = 0;
        ar >> magic >> version >> baseRow >> groupCount >> columns;
        if (magic != kSizeTableFileMagic || version != kSizeTableFileVersion) return 0;
        if (groupCount < 0 || groupCount > kSizeFileMaxGroups || columns < 0 || columns > kSizeFileMaxColumns ||
            static_cast<std::uint64_t>(groupCount) * 9 + columns > ar.BytesLeft())
            return 0;
        CSizeTable t;
        t.markedRow = std::clamp(baseRow - 1, 0, std::max(groupCount - 1, 0));
        t.columns.resize(static_cast<std::size_t>(columns));
        for (auto& c : t.columns) ar >> c;
        for (int g = 0; g < groupCount; ++g) {
            CSizeTableGroup group;
            std::int32_t baseLine = 0;
            ar >> group.name >> baseLine;
            const std::int32_t lines = ar.ReadCount(5u + static_cast<std::size_t>(columns));
            if (lines > kSizeFileMaxSizes) return 0;
            group.markedLine = std::clamp(baseLine, 0, std::max(lines - 1, 0));
            for (int l = 0; l < lines; ++l) {
                CSizeTableLine line;
                std::uint32_t colour = 0;
                ar >> line.name >> colour;
                line.colour = colour;
                line.values.resize(static_cast<std::size_t>(columns));
                for (auto& v : line.values) {
                    ar >> v;
                    v = SizeValueFromMillimetres(v, unitsPerMM, unit);
                }
                group.lines.push_back(std::move(line));
            }
            t.groups.push_back(std::move(group));
        }
        table = std::move(t);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int BuildSizeTableFromSheet(const std::vector<std::vector<std::string>>& rows, const CNamedColorList& colours,
                            CSizeTable& table) {
    if (rows.size() < 2 || rows[0].size() < 2) return 0;
    const std::size_t W = rows[0].size();
    CSizeTable t;
    for (std::size_t j = 2; j < rows.size(); ++j) t.columns.push_back(rows[j].empty() ? std::string() : rows[j][0]);
    for (std::size_t i = 1; i < W; ++i) {
        const std::string& groupName = rows[0][i];
        auto it = std::find_if(t.groups.begin(), t.groups.end(),
                               [&](const CSizeTableGroup& g) { return g.name == groupName; });
        if (it == t.groups.end()) {
            t.groups.push_back({groupName, 0, {}});
            it = t.groups.end() - 1;
        }
        CSizeTableLine line;
        line.name = i < rows[1].size() ? rows[1][i] : std::string();
        line.colour = FindSizeColor(colours, line.name);
        for (std::size_t j = 2; j < rows.size(); ++j) line.values.push_back(i < rows[j].size() ? rows[j][i] : std::string());
        it->lines.push_back(std::move(line));
    }
    for (auto& g : t.groups) g.markedLine = static_cast<int>(g.lines.size()) / 2;
    table = std::move(t);
    return 1;
}

std::vector<std::vector<std::string>> SizeTableToSheet(const CSizeTable& table) {
    std::vector<std::vector<std::string>> rows(2 + table.columns.size());
    rows[0].push_back("组名");
    rows[1].push_back("号型名");
    for (std::size_t c = 0; c < table.columns.size(); ++c) rows[2 + c].push_back(table.columns[c]);
    for (const auto& g : table.groups)
        for (const auto& line : g.lines) {
            rows[0].push_back(g.name);
            rows[1].push_back(line.name);
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                rows[2 + c].push_back(c < line.values.size() ? line.values[c] : std::string());
        }
    return rows;
}

std::vector<std::string> LoadStepTexts(const std::filesystem::path& stepFile, const CSizeTextUnit& unit) {
    std::vector<int> values;
    std::ifstream in(stepFile);
    std::string line;
    for (int n = 1; in && values.size() < 10 && std::getline(in, line); ++n) {
        if (line.size() > 999) line.resize(999);
        if (n >= 2 && n % 2 == 0) values.push_back(std::atoi(TrimSizeFileText(line).c_str()));
    }
    std::vector<std::string> texts;
    for (int k = 0; k < 10; ++k)
        texts.push_back(FormatLength(k < static_cast<int>(values.size()) ? values[k] : (k + 1) * 500, 100, unit.unit,
                                     unit.precision));
    return texts;
}

void LoadSizeColors(const std::filesystem::path& file, CNamedColorList& list) {
    std::vector<std::uint8_t> bytes;
    if (!ReadSizeFileBytes(file, bytes)) return;
    CNamedColorList read;
    try {
        CArchive ar(bytes.data(), bytes.size());
        const std::int32_t n = ar.ReadCount(5);
        for (int i = 0; i < n; ++i) {
            CNamedColor c;
            std::uint32_t colour = 0;
            ar >> c.name >> colour;
            c.colour = colour;
            read.push_back(c);
        }
    } catch (const CArchiveException&) {
        return;
    }
    list.insert(list.end(), read.begin(), read.end());
}

namespace {
bool SameSizeName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

int SaveSizeColors(const std::filesystem::path& file, CNamedColorList d) {
    CNamedColorList f;
    LoadSizeColors(file, f);
    for (auto it = d.begin(); it != d.end();) {
        auto match = std::find_if(f.begin(), f.end(), [&](const CNamedColor& c) { return SameSizeName(c.name, it->name); });
        if (match != f.end()) {
            if (match->colour != it->colour) *match = *it;
            it = d.erase(it);
        } else {
            ++it;
        }
    }
    d.insert(d.end(), f.begin(), f.end());
    if (d.size() > static_cast<std::size_t>(kSizeColourListMax)) d.resize(kSizeColourListMax);
    if (d.empty()) return 0;
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    ar << static_cast<std::int32_t>(d.size());
    for (const auto& c : d) ar << c.name << static_cast<std::uint32_t>(c.colour);
    ar.Close();
    return WriteSizeFileBytes(file, bytes);
}

COLORREF FindSizeColor(const CNamedColorList& list, const std::string& name) {
    for (const auto& c : list)
        if (SameSizeName(c.name, name)) return c.colour;
    return kNewSizeColour;
}
