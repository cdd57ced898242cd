// The block of piece data shared by ".pce" files and exported piece files:
// header, size names, grade rules, outline points, line entries and texts.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exchange/gerber/gerber_bytes.h"
#include "exchange/gerber/gerber_import.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::size_t kGerberHeaderBytes = 98;
constexpr std::size_t kGerberSizeEntryBytes = 10;
constexpr std::size_t kGerberRuleHeaderBytes = 26;
constexpr std::size_t kGerberPointBytes = 14;
constexpr std::size_t kGerberLineHeaderBytes = 10;
// More sizes than this is damage: every point of the style keeps a position
// per size, so the count is capped before anything is built.
constexpr int kGerberMaxSizes = 255;

std::uint16_t GerberU16At(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

std::string GerberTextAt(const std::string& b, std::size_t at, std::size_t n) {
    std::string raw = b.substr(at, n);
    return LocalToUtf8(raw.substr(0, raw.find('\0')));
}

}  // namespace

bool CGerberImport::ReadPieceData(CGerberBytes& bytes, CGerberPieceRecord& record, std::string& error) {
    if (!ReadPieceHeader(bytes, record, error)) return false;
    ReadTexts(bytes, record);
    return true;
}

bool CGerberImport::ReadPieceHeader(CGerberBytes& bytes, CGerberPieceRecord& record, std::string& error) {
    std::string h;
    if (!bytes.Raw(kGerberHeaderBytes, h)) {
        error = "piece data shorter than its header";
        return false;
    }
    record.headerName = GerberTextAt(h, 0, 20);
    record.description = GerberTextAt(h, 20, 20);
    record.sizeCount = GerberU16At(h, 42);
    record.gradeStepCount = GerberU16At(h, 44);
    record.fourByteField = GerberU16At(h, 46) | (static_cast<std::uint32_t>(GerberU16At(h, 48)) << 16);
    record.baseSize = GerberU16At(h, 54);
    record.sizeNameFlag = static_cast<std::uint8_t>(h[56]);
    record.thirdText = GerberTextAt(h, 59, 20);
    record.ruleCount = GerberU16At(h, 80);
    record.pointCount = GerberU16At(h, 84);
    record.lineCount = GerberU16At(h, 88);

    // Counts are checked against the bytes that follow before anything is
    // allocated for them.
    if (static_cast<std::size_t>(record.sizeCount) * kGerberSizeEntryBytes > bytes.Remaining()) {
        error = "size count beyond the piece data";
        return false;
    }
    if (record.sizeCount > kGerberMaxSizes || record.gradeStepCount + 2 > kGerberMaxSizes) {
        error = "more sizes than a style can hold";
        return false;
    }
    if (record.sizeCount > 0) {
        if (record.baseSize >= record.sizeCount) {
            error = "base size index outside the sizes";
            return false;
        }
        record.sizeNames.clear();
        for (int i = 0; i < record.sizeCount; ++i) {
            std::string entry;
            bytes.Raw(kGerberSizeEntryBytes, entry);
            if (record.sizeNameFlag) {
                record.sizeNames.push_back(GerberTextAt(entry, 0, kGerberSizeEntryBytes));
            } else {
                char number[16];
                std::snprintf(number, sizeof number, "%d", static_cast<std::int16_t>(GerberU16At(entry, 0)));
                record.sizeNames.emplace_back(number);
            }
        }
        // The piece with the most graded sizes fixes the style's sizes.
        if (record.gradeStepCount >= 1 && record.gradeStepCount + 2 > m_sizeCount) {
            const int count = record.gradeStepCount + 2;
            if (record.baseSize >= count) {
                error = "base size index outside the sizes";
                return false;
            }
            m_sizeCount = count;
            m_baseSize = record.baseSize;
            m_sizeNames = record.sizeNames;
        } else if (record.gradeStepCount == 0 && m_sizeCount == 1) {
            m_sizeCount = std::max<int>(1, record.sizeCount);
            m_baseSize = record.baseSize < m_sizeCount ? record.baseSize : 0;
            m_sizeNames = record.sizeNames;
        }
    }
    if (record.ruleCount > 0) {
        const std::size_t ruleBytes =
            kGerberRuleHeaderBytes + (static_cast<std::size_t>(record.gradeStepCount) + 1) * 8;
        if (record.ruleCount * ruleBytes > bytes.Remaining()) {
            error = "grade rule count beyond the piece data";
            return false;
        }
        record.rules.clear();
        for (int r = 0; r < record.ruleCount; ++r) {
            std::string header;
            bytes.Raw(kGerberRuleHeaderBytes, header);
            CGerberGradeRule rule;
            rule.ruleNumber = GerberU16At(header, 0);
            for (int s = 0; s <= record.gradeStepCount; ++s) {
                std::int32_t dx = 0, dy = 0;
                bytes.I32(dx);
                bytes.I32(dy);
                rule.steps.push_back({dx, dy});
            }
            record.rules.push_back(std::move(rule));
        }
    }
    if (record.pointCount > 0) {
        record.outline.clear();
        if (!ReadPoints(bytes, record.pointCount, record.outline)) {
            error = "outline points beyond the piece data";
            return false;
        }
    }
    if (record.lineCount > 0) {
        if (record.lineCount * kGerberLineHeaderBytes > bytes.Remaining()) {
            error = "line count beyond the piece data";
            return false;
        }
        record.lines.clear();
        for (int l = 0; l < record.lineCount; ++l) {
            std::string header;
            if (!bytes.Raw(kGerberLineHeaderBytes, header)) {
                error = "line entries beyond the piece data";
                return false;
            }
            CGerberLineRecord line;
            line.entryNumber = static_cast<std::int16_t>(GerberU16At(header, 0));
            line.kind = header[2];
            const std::uint16_t count = GerberU16At(header, 4);
            line.pointCount = static_cast<std::int16_t>(count);
            const std::uint8_t flags = static_cast<std::uint8_t>(header[6]);
            if (!ReadPoints(bytes, count, line.points) ||
                !bytes.Skip((flags & 1) ? 26 : (flags & 2) ? 11 : 0)) {
                error = "line entries beyond the piece data";
                return false;
            }
            record.lines.push_back(std::move(line));
        }
    }
    return true;
}

bool CGerberImport::ReadPoints(CGerberBytes& bytes, int count, std::vector<CGerberPointRecord>& out) {
    if (static_cast<std::size_t>(count) * kGerberPointBytes > bytes.Remaining()) return false;
    out.reserve(out.size() + count);
    for (int i = 0; i < count; ++i) {
        CGerberPointRecord p;
        std::int32_t x = 0, y = 0;
        std::int16_t attributes = 0;
        if (!bytes.I16(p.number) || !bytes.I32(x) || !bytes.I32(y) || !bytes.U8(p.grading) || !bytes.U8(p.flags) ||
            !bytes.I16(attributes))
            return false;
        p.x = x;
        p.y = y;
        if (p.flags & 8) {
            std::int32_t dx = 0, dy = 0;
            if (!bytes.I32(dx) || !bytes.I32(dy)) return false;
            p.directionX = dx / 10000.0;
            p.directionY = dy / 10000.0;
        }
        if (p.grading == 0) {
            std::int16_t rule = 0;
            if (!bytes.I16(rule) || !bytes.Skip(4)) return false;
            p.ruleNumber = rule;
        }
        if (attributes < 0 || static_cast<std::size_t>(attributes) > bytes.Remaining()) return false;
        for (int a = 0; a < attributes; ++a) {
            std::uint8_t c = 0;
            bytes.U8(c);
            p.attributes.emplace_back(1, static_cast<char>(c));
        }
        out.push_back(std::move(p));
    }
    return true;
}

void CGerberImport::ReadTexts(CGerberBytes& bytes, CGerberPieceRecord& record) {
    record.texts.clear();
    int counter = -1;
    std::uint8_t b = 0;
    while (bytes.U8(b)) {
        if (b == 0x1C) {
            if (!bytes.U8(b)) break;
            if (b == 0x00) {
                if (!bytes.U8(b)) break;
                if (b == 0x00) {
                    std::int32_t x = 0, y = 0;
                    std::string length;
                    if (!bytes.Skip(1) || !bytes.I32(x) || !bytes.I32(y) || !bytes.Skip(16) || !bytes.Raw(2, length))
                        break;
                    b = static_cast<std::uint8_t>(length[1]);
                    const int n = static_cast<std::int8_t>(length[0]);
                    if (n > 0) {
                        std::string text;
                        if (!bytes.Raw(static_cast<std::size_t>(n), text)) break;
                        b = static_cast<std::uint8_t>(text.back());
                        CGerberTextRecord t;
                        t.x = x;
                        t.y = y;
                        t.text = LocalToUtf8(text.substr(0, text.find('\0')));
                        record.texts.push_back(std::move(t));
                    }
                }
            }
        }
        if (b == 0x36) {
            if (!bytes.U8(b)) break;
            if (b == 0x00) {
                if (!bytes.U8(b)) break;
                if (b == 0x01) {
                    std::string block;
                    std::int32_t height = 0, rule = 0;
                    double angle = 0.0;
                    if (!bytes.Skip(25) || !bytes.Raw(12, block) || !bytes.I32(height) || !bytes.F64(angle) ||
                        !bytes.I32(rule))
                        break;
                    const int n = static_cast<std::int8_t>(block[0]);
                    if (n >= 1) {
                        std::string text;
                        if (!bytes.Raw(static_cast<std::size_t>(n), text)) break;
                        ++counter;
                        const std::string utf8 = LocalToUtf8(text.substr(0, text.find('\0')));
                        if (counter < static_cast<int>(record.texts.size()) && record.texts[counter].text == utf8) {
                            CGerberTextRecord& t = record.texts[counter];
                            t.ruleNumber = rule;
                            t.height = height;
                            t.angle = std::isfinite(angle) ? angle : 0.0;
                        }
                    }
                }
            }
        }
    }
}
