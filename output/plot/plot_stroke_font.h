// The stroke fonts that plot text: english.fnt for single-byte characters
// and HZ_GB.fnt or HZ_BIG5.fnt for double-byte Chinese characters. Only the
// indexes are held; a glyph's shape bytes are read from its file when it is
// drawn. Both files are little-endian:
//   english.fnt: above, below, line gap (2 bytes each), glyph count (4),
//                then per glyph code, length, advance (2 each), offset (4).
//   HZ_*.fnt:    advance, cell height (2 each), glyph count (4),
//                then per glyph code, length (2 each), offset (4).
//   thai.fnt:    a shape file: 28 header bytes, glyph count (2), then per
//                glyph its shape number and definition length (2 each),
//                then the definitions in that order, each a name ending
//                in a zero byte followed by its shape bytes. Read only for
//                the Thai interface (language 4).
// A missing or damaged file leaves its index empty: its characters draw
// nothing but still advance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A Thai glyph: its shape number (the key letter that types the character)
// and the shape bytes after its name.
struct CThaiGlyph {
    std::uint16_t number = 0;
    std::vector<std::uint8_t> shape;
};

// A Thai character of TIS-620: its code, the key letter of its glyph and its
// class (0 consonant, 1 mark above, 2 mark below, 3 leading vowel, 4
// following vowel or sign). Null for a byte that is not Thai.
struct CThaiChar {
    unsigned char code;
    unsigned char key;
    int klass;
};
const CThaiChar* FindThaiChar(unsigned char code);
// UTF-8 text as the Thai stroke font reads it: Thai letters as TIS-620
// bytes, ASCII as it is, anything else '?'.
std::string Utf8ToThaiBytes(const std::string& utf8);

struct CStrokeGlyphEntry {
    std::uint16_t code = 0;
    std::uint16_t length = 0;
    std::uint16_t advance = 0;   // english.fnt only
    std::uint32_t offset = 0;
};

class CStrokeFontSet {
public:
    // Loads the indexes from the folder; languageCode 2 takes HZ_BIG5.fnt,
    // languageCode 4 also reads thai.fnt.
    void Load(const std::string& folder, int languageCode);

    int above = 0, below = 0, lineGap = 0;   // english.fnt cell
    int hzAdvance = 0, hzHeight = 0;         // Chinese cell
    std::vector<CStrokeGlyphEntry> englishIndex;
    std::vector<CStrokeGlyphEntry> hzIndex;
    std::vector<CThaiGlyph> thaiGlyphs;
    // The Thai glyph of the shape number, or null.
    const CThaiGlyph* FindThai(unsigned number) const;

    // The entry with the code, or null.
    static const CStrokeGlyphEntry* Find(const std::vector<CStrokeGlyphEntry>& index, unsigned code);
    // The shape bytes of a glyph of the English (hz false) or Chinese file;
    // empty when they cannot be read.
    std::vector<std::uint8_t> ReadShape(bool hz, const CStrokeGlyphEntry& entry) const;

private:
    std::string m_englishPath, m_hzPath;
};
