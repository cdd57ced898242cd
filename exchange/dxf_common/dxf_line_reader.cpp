#include "exchange/dxf_common/dxf_line_reader.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "exchange/dxf_common/import_text.h"

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "文件不能打开";
        return false;
    }
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (n == 0) break;
        if (bytes.size() + n > kMaxExchangeFileBytes) {
            error = "文件太大";
            bytes.clear();
            return false;
        }
        bytes.append(buffer, n);
    }
    if (std::ferror(file.get())) {
        error = "文件不能打开";
        bytes.clear();
        return false;
    }
    return true;
}

bool CDxfLineReader::Open(const std::string& path, std::string& error) {
    std::string data;
    if (!ReadWholeFile(path, data, error)) return false;
    OpenBytes(std::move(data));
    return true;
}

void CDxfLineReader::OpenBytes(std::string bytes) {
    m_data = std::move(bytes);
    m_pos = 0;
    DetectMode();
}

void CDxfLineReader::DetectMode() {
    m_lineMode = false;
    for (std::size_t i = 0; i < m_data.size() && i < 20; ++i)
        if (m_data[i] == '\n') m_lineMode = true;
}

std::string CDxfLineReader::ReadLine(std::size_t maxLength) {
    std::string line;
    if (m_lineMode) {
        const std::size_t start = m_pos;
        std::size_t end = start;
        while (end < m_data.size() && m_data[end] != '\n' && end - start < maxLength) ++end;
        line.assign(m_data, start, end - start);
        m_pos = end;
        if (m_pos < m_data.size() && m_data[m_pos] == '\n') ++m_pos;
        TrimBlanksInPlace(line);
        return line;
    }
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        if (c == '\r' || c == '\n') {
            ++m_pos;
            if (!line.empty()) break;
            continue;
        }
        if (static_cast<unsigned char>(c) == 0xFF) {
            ++m_pos;
            break;
        }
        line.push_back(c);
        ++m_pos;
        if (line.size() >= maxLength) break;
    }
    return line;
}

bool ReadDxfGroup(CDxfLineReader& reader, CDxfGroup& group) {
    if (reader.AtEnd()) return false;
    group.codeLine = TrimBlanks(reader.ReadLine());
    group.code = AtoiSafe(group.codeLine);
    group.value = reader.ReadLine();
    return true;
}

namespace {

bool DxfScanNumber(const std::string& data, std::size_t& pos, double& out) {
    while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos]))) ++pos;
    std::size_t end = pos;
    while (end < data.size() && end - pos < 64 &&
           (std::isdigit(static_cast<unsigned char>(data[end])) || data[end] == '.' || data[end] == '-' ||
            data[end] == '+' || data[end] == 'e' || data[end] == 'E'))
        ++end;
    if (end == pos) return false;
    const std::string text = data.substr(pos, end - pos);
    char* stop = nullptr;
    const double v = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return false;
    pos += static_cast<std::size_t>(stop - text.c_str());
    out = std::isfinite(v) ? v : 0.0;
    return true;
}

}  // namespace

bool CDxfLineReader::ScanPair(double& x, double& y) {
    std::size_t pos = m_pos;
    if (!DxfScanNumber(m_data, pos, x)) return false;
    while (pos < m_data.size() && std::isspace(static_cast<unsigned char>(m_data[pos]))) ++pos;
    if (pos >= m_data.size() || m_data[pos] != ',') return false;
    ++pos;
    if (!DxfScanNumber(m_data, pos, y)) return false;
    m_pos = pos;
    return true;
}
