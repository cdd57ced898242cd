// The file a plot is written into. Every driver command goes out with one
// Write; a failed write throws CPlotWriteError, which ends the plot and
// reaches the plot job, so that a full disk or a vanished device is reported
// and never mistaken for a finished plot.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

class CPlotWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CPlotOutFile {
public:
    CPlotOutFile() = default;
    ~CPlotOutFile();
    CPlotOutFile(const CPlotOutFile&) = delete;
    CPlotOutFile& operator=(const CPlotOutFile&) = delete;

    // Creates (or empties) the file for writing; false with the reason when
    // it cannot be created.
    bool Create(const std::string& path, std::string& error);
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_path; }
    // Writes the bytes; throws CPlotWriteError when the file is not open or
    // the bytes do not all reach it.
    void Write(const void* data, std::size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    // Flushes and closes; throws CPlotWriteError when the flush fails. A
    // closed file stays closed.
    void Close();

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
};
