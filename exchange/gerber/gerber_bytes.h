// Little-endian reading of a Gerber file held in memory: every read is
// checked against the bytes present, and a short read fails the reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGerberBytes {
public:
    explicit CGerberBytes(const std::vector<std::uint8_t>& data) : m_data(data) {}

    std::size_t Size() const { return m_data.size(); }
    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_pos <= m_data.size() ? m_data.size() - m_pos : 0; }
    bool Seek(std::size_t at);
    bool Skip(std::size_t n);
    bool U8(std::uint8_t& v);
    bool U16(std::uint16_t& v);
    bool I16(std::int16_t& v);
    bool I32(std::int32_t& v);
    bool U32(std::uint32_t& v);
    bool F64(double& v);
    // n bytes as text up to the first zero byte, converted to UTF-8.
    bool Text(std::size_t n, std::string& v);
    // Raw bytes of a fixed field.
    bool Raw(std::size_t n, std::string& v);

private:
    const std::vector<std::uint8_t>& m_data;
    std::size_t m_pos = 0;
};

// The whole file, or false with a reason (missing, unreadable or too large).
bool ReadGerberFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);
