#include "output/plot/plot_out_file.h"

#include <cerrno>
#include <cstring>

CPlotOutFile::~CPlotOutFile() {
    if (m_file) std::fclose(m_file);
}

bool CPlotOutFile::Create(const std::string& path, std::string& error) {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_path = path;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        error = "Cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void CPlotOutFile::Write(const void* data, std::size_t size) {
    if (!m_file) throw CPlotWriteError("The plot file is not open.");
    if (size == 0) return;
    if (std::fwrite(data, 1, size, m_file) != size)
        throw CPlotWriteError("Cannot write " + m_path + ": " + std::strerror(errno));
}

void CPlotOutFile::Close() {
    if (!m_file) return;
    std::FILE* f = m_file;
    m_file = nullptr;
    const bool flushed = std::fflush(f) == 0;
    const int saved = errno;
    const bool closed = std::fclose(f) == 0;
    if (!flushed || !closed) throw CPlotWriteError("Cannot write " + m_path + ": " + std::strerror(flushed ? errno : saved));
}
