#include "output/plot/plot_stroke_font.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

bool ReadFontBytes(std::ifstream& in, std::uint8_t* out, std::size_t n) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
}

unsigned FontLe16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t FontLe32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads count records of recordSize bytes after the header; the count must
// fit the file. False leaves the index empty.
bool ReadFontIndex(const std::string& path, std::size_t headerSize, std::size_t recordSize, std::uint8_t* header,
                   std::vector<std::uint8_t>& records) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize < headerSize) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in || !ReadFontBytes(in, header, headerSize)) return false;
    const std::uint32_t count = FontLe32(header + headerSize - 4);
    if (count > (fileSize - headerSize) / recordSize) return false;
    records.resize(static_cast<std::size_t>(count) * recordSize);
    return records.empty() || ReadFontBytes(in, records.data(), records.size());
}

void SortFontIndex(std::vector<CStrokeGlyphEntry>& index) {
    std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
}

}  // namespace

void CStrokeFontSet::Load(const std::string& folder, int languageCode) {
    const std::filesystem::path dir(folder);
    m_englishPath = (dir / "english.fnt").string();
    m_hzPath = (dir / (languageCode == 2 ? "HZ_BIG5.fnt" : "HZ_GB.fnt")).string();
    englishIndex.clear();
    hzIndex.clear();
    std::uint8_t header[10];
    std::vector<std::uint8_t> records;
    if (ReadFontIndex(m_englishPath, 10, 10, header, records)) {
        above = FontLe16(header);
        below = FontLe16(header + 2);
        lineGap = FontLe16(header + 4);
        for (std::size_t i = 0; i + 10 <= records.size(); i += 10) {
            const std::uint8_t* r = &records[i];
            englishIndex.push_back({static_cast<std::uint16_t>(FontLe16(r)), static_cast<std::uint16_t>(FontLe16(r + 2)),
                                    static_cast<std::uint16_t>(FontLe16(r + 4)), FontLe32(r + 6)});
        }
        SortFontIndex(englishIndex);
    }
    if (ReadFontIndex(m_hzPath, 8, 8, header, records)) {
        hzAdvance = FontLe16(header);
        hzHeight = FontLe16(header + 2);
        for (std::size_t i = 0; i + 8 <= records.size(); i += 8) {
            const std::uint8_t* r = &records[i];
            hzIndex.push_back({static_cast<std::uint16_t>(FontLe16(r)), static_cast<std::uint16_t>(FontLe16(r + 2)), 0,
                               FontLe32(r + 4)});
        }
        SortFontIndex(hzIndex);
    }
}

const CStrokeGlyphEntry* CStrokeFontSet::Find(const std::vector<CStrokeGlyphEntry>& index, unsigned code) {
    auto it = std::lower_bound(index.begin(), index.end(), code,
                               [](const CStrokeGlyphEntry& e, unsigned c) { return e.code < c; });
    return it != index.end() && it->code == code ? &*it : nullptr;
}

std::vector<std::uint8_t> CStrokeFontSet::ReadShape(bool hz, const CStrokeGlyphEntry& entry) const {
    std::vector<std::uint8_t> bytes;
    const std::string& path = hz ? m_hzPath : m_englishPath;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || entry.length == 0 || entry.offset > fileSize || entry.length > fileSize - entry.offset) return bytes;
    std::ifstream in(path, std::ios::binary);
    if (!in.seekg(entry.offset)) return bytes;
    bytes.resize(entry.length);
    if (!ReadFontBytes(in, bytes.data(), bytes.size())) bytes.clear();
    return bytes;
}
