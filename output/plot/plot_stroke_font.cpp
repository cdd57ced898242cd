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

constexpr CThaiChar kThaiChars[] = {
    {161, 'd', 0}, {162, '-', 0}, {164, '8', 0}, {166, 'S', 0}, {167, '\'', 0}, {168, '0', 0}, {169, 'C', 0},
    {170, '=', 0}, {171, ':', 0}, {172, 'G', 0}, {173, 'P', 0}, {175, 'E', 0}, {174, 'D', 0}, {176, '{', 0},
    {177, 'R', 0}, {178, '<', 0}, {179, 'I', 0}, {180, 'f', 0}, {181, '9', 0}, {182, '5', 0}, {183, 'm', 0},
    {184, 'T', 0}, {185, 'o', 0}, {186, '[', 0}, {187, 'x', 0}, {188, 'z', 0}, {189, '/', 0}, {190, 'r', 0},
    {191, 'a', 0}, {192, '4', 0}, {193, ',', 0}, {194, 'p', 0}, {195, 'i', 0}, {197, ']', 0}, {199, ';', 0},
    {200, 'L', 0}, {201, 'K', 0}, {202, 'l', 0}, {203, 's', 0}, {204, '>', 0}, {205, 'v', 0}, {206, 'V', 0},
    {163, 0, 0},   {165, 0, 0},   {208, 't', 4}, {210, 'k', 4}, {212, 'b', 1}, {213, 'u', 1}, {214, '7', 1},
    {215, 'n', 1}, {216, '6', 2}, {217, '^', 2}, {224, 'g', 3}, {225, 'c', 3}, {226, 'F', 3}, {211, 'e', 4},
    {228, 'w', 3}, {227, '.', 3}, {209, 'y', 1}, {232, 'j', 1}, {233, 'h', 1}, {234, 'U', 1}, {235, 'J', 1},
    {231, 'H', 1}, {236, 'N', 1}, {230, 'q', 4}, {207, 'O', 4},
};
static_assert(sizeof(kThaiChars) / sizeof(kThaiChars[0]) == 67);

// thai.fnt, wholly; false leaves no glyphs. Every length is checked against
// the file.
bool ReadThaiFont(const std::string& path, std::vector<CThaiGlyph>& glyphs) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize < 30 || fileSize > (64u << 20)) return false;
    std::vector<std::uint8_t> file(static_cast<std::size_t>(fileSize));
    std::ifstream in(path, std::ios::binary);
    if (!in || !ReadFontBytes(in, file.data(), file.size())) return false;
    const std::size_t count = FontLe16(&file[28]);
    std::size_t at = 30, data = 30 + 4 * count;
    if (data > file.size()) return false;
    for (std::size_t i = 0; i < count; ++i, at += 4) {
        CThaiGlyph g;
        g.number = static_cast<std::uint16_t>(FontLe16(&file[at]));
        const std::size_t length = FontLe16(&file[at + 2]);
        if (length > file.size() - data) return false;
        const auto begin = file.begin() + static_cast<std::ptrdiff_t>(data), end = begin + static_cast<std::ptrdiff_t>(length);
        const auto name = std::find(begin, end, std::uint8_t{0});
        if (name != end) g.shape.assign(name + 1, end);
        glyphs.push_back(std::move(g));
        data += length;
    }
    return true;
}

}  // namespace

const CThaiChar* FindThaiChar(unsigned char code) {
    for (const CThaiChar& c : kThaiChars)
        if (c.code == code) return &c;
    return nullptr;
}

std::string Utf8ToThaiBytes(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // Thai letters are the three-byte sequences of U+0E01 to U+0E5B.
        if (b == 0xE0 && i + 2 < utf8.size()) {
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]), b2 = static_cast<unsigned char>(utf8[i + 2]);
            const unsigned cp = ((b & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && cp >= 0x0E01 && cp <= 0x0E5B) {
                out += static_cast<char>(cp - 0x0E00 + 0xA0);
                i += 3;
                continue;
            }
        }
        out += '?';
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
    return out;
}

const CThaiGlyph* CStrokeFontSet::FindThai(unsigned number) const {
    for (const CThaiGlyph& g : thaiGlyphs)
        if (g.number == number) return &g;
    return nullptr;
}

void CStrokeFontSet::Load(const std::string& folder, int languageCode) {
    const std::filesystem::path dir(folder);
    m_englishPath = (dir / "english.fnt").string();
    m_hzPath = (dir / (languageCode == 2 ? "HZ_BIG5.fnt" : "HZ_GB.fnt")).string();
    englishIndex.clear();
    hzIndex.clear();
    thaiGlyphs.clear();
    if (languageCode == 4 && !ReadThaiFont((dir / "thai.fnt").string(), thaiGlyphs)) thaiGlyphs.clear();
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
