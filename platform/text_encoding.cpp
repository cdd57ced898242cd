#include "platform/text_encoding.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <iconv.h>

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
const std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";   // U+FFFD

std::string ReplaceNonAscii(std::string_view input, std::string_view replacement) {
    std::string out;
    for (char c : input) {
        if (static_cast<unsigned char>(c) < 0x80) out += c;
        else out += replacement;
    }
    return out;
}

// One iconv descriptor per direction and thread: a descriptor keeps state
// between calls and must not be shared without a lock.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != kNoConverter) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input. A byte that starts no convertible sequence
    // (or an incomplete one at the end) is replaced and skipped, so the
    // conversion always finishes. Without a descriptor (the C library lacks
    // the code page) every non-ASCII byte is replaced.
    std::string Convert(std::string_view input, std::string_view replacement,
                        std::size_t expectedGrowth) {
        if (m_cd == kNoConverter) return ReplaceNonAscii(input, replacement);
        std::string out(input.size() * expectedGrowth + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::size_t used = 0;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            const std::size_t result = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            used = static_cast<std::size_t>(outPtr - out.data());
            if (result != static_cast<std::size_t>(-1) || inLeft == 0) break;
            if (error == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ, or EINVAL for an incomplete sequence at the end.
            if (out.size() - used < replacement.size()) out.resize(out.size() * 2);
            std::memcpy(out.data() + used, replacement.data(), replacement.size());
            used += replacement.size();
            ++in;
            --inLeft;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t m_cd;
};

void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Bytes of the GB18030 character that starts at p: 1, 2 or 4. A byte that
// starts no valid character counts as one, as the decoder skips it alone.
std::size_t LocalCharLength(const unsigned char* p, std::size_t left) {
    const unsigned lead = p[0];
    if (lead < 0x81 || lead > 0xFE || left < 2) return 1;
    const unsigned second = p[1];
    if ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFE)) return 2;
    if (second >= 0x30 && second <= 0x39 && left >= 4 && p[2] >= 0x81 && p[2] <= 0xFE &&
        p[3] >= 0x30 && p[3] <= 0x39)
        return 4;
    return 1;
}

}  // namespace

bool IsAscii(std::string_view bytes) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        seen |= word;
    }
    for (; i < n; ++i) seen |= static_cast<unsigned char>(p[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

std::string Utf8ToLocal(const std::string& utf8) {
    if (IsAscii(utf8)) return utf8;
    thread_local Converter converter("GB18030", "UTF-8");
    // A UTF-8 character of n bytes takes at most 2n bytes in GB18030.
    return converter.Convert(utf8, "?", 2);
}

std::string LocalToUtf8(const std::string& bytes) {
    if (IsAscii(bytes)) return bytes;
    thread_local Converter converter("UTF-8", "GB18030");
    // At most three UTF-8 bytes per local byte (U+FFFD for a bad byte).
    return converter.Convert(bytes, kReplacementUtf8, 3);
}

std::string Utf16LeToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t unit = p[2 * i] | (p[2 * i + 1] << 8);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const std::uint32_t next = p[2 * i + 2] | (p[2 * i + 3] << 8);
            if (next >= 0xDC00 && next < 0xE000) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit < 0xE000) out += kReplacementUtf8;
        else AppendUtf8(out, unit);
    }
    if (bytes.size() % 2 != 0) out += kReplacementUtf8;
    return out;
}

std::string CutLocalString(const std::string& bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) return bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t n = LocalCharLength(p + end, bytes.size() - end);
        if (end + n > maxBytes) break;
        end += n;
    }
    return bytes.substr(0, end);
}
