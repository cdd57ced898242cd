#include "exchange/gerber/gerber_bytes.h"

#include <cstring>
#include <fstream>

#include "platform/text_encoding.h"

namespace {
// No Gerber file comes near this; a larger one is refused, not loaded.
constexpr std::streamoff kGerberMaxFileBytes = std::streamoff(256) << 20;
}

bool CGerberBytes::Seek(std::size_t at) {
    if (at > m_data.size()) return false;
    m_pos = at;
    return true;
}

bool CGerberBytes::Skip(std::size_t n) {
    if (n > Remaining()) return false;
    m_pos += n;
    return true;
}

bool CGerberBytes::U8(std::uint8_t& v) {
    if (Remaining() < 1) return false;
    v = m_data[m_pos++];
    return true;
}

bool CGerberBytes::U16(std::uint16_t& v) {
    if (Remaining() < 2) return false;
    v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return true;
}

bool CGerberBytes::I16(std::int16_t& v) {
    std::uint16_t u;
    if (!U16(u)) return false;
    v = static_cast<std::int16_t>(u);
    return true;
}

bool CGerberBytes::U32(std::uint32_t& v) {
    if (Remaining() < 4) return false;
    v = static_cast<std::uint32_t>(m_data[m_pos]) | (static_cast<std::uint32_t>(m_data[m_pos + 1]) << 8) |
        (static_cast<std::uint32_t>(m_data[m_pos + 2]) << 16) | (static_cast<std::uint32_t>(m_data[m_pos + 3]) << 24);
    m_pos += 4;
    return true;
}

bool CGerberBytes::I32(std::int32_t& v) {
    std::uint32_t u;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool CGerberBytes::F64(double& v) {
    if (Remaining() < 8) return false;
    std::memcpy(&v, m_data.data() + m_pos, 8);
    m_pos += 8;
    return true;
}

bool CGerberBytes::Raw(std::size_t n, std::string& v) {
    if (Remaining() < n) return false;
    v.assign(reinterpret_cast<const char*>(m_data.data() + m_pos), n);
    m_pos += n;
    return true;
}

bool CGerberBytes::Text(std::size_t n, std::string& v) {
    std::string raw;
    if (!Raw(n, raw)) return false;
    raw = raw.substr(0, raw.find('\0'));
    v = LocalToUtf8(raw);
    return true;
}

bool ReadGerberFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "File could not be opened: " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length < 0 || length > kGerberMaxFileBytes) {
        error = "File could not be read: " + path;
        return false;
    }
    out.resize(static_cast<std::size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(out.data()), length)) {
        out.clear();
        error = "File could not be read: " + path;
        return false;
    }
    return true;
}
