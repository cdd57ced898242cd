// The file a plot is written into: a plot file, or the device file of a
// plotter on a serial, parallel or USB port. Every driver command goes out
// with one Write; a failed write throws CPlotWriteError, which ends the plot
// and reaches the plot job, so that a full disk or a vanished device is
// reported and never mistaken for a finished plot.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

class CPlotWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CPlotOutFile {
public:
    // How long a port may refuse every byte before the plot gives up.
    static constexpr int kDefaultStallMs = 60000;

    CPlotOutFile() = default;
    ~CPlotOutFile();
    CPlotOutFile(const CPlotOutFile&) = delete;
    CPlotOutFile& operator=(const CPlotOutFile&) = delete;

    // Opens the path for writing; false with the reason when it cannot be
    // opened, before anything is written. A character device (a port) or a
    // named pipe is opened as it is, a terminal line switched to untranslated
    // bytes (its speed and flow control kept); a name under /dev/ that names
    // no device is refused, and so is a block device. Any other path is
    // created or emptied as a file.
    bool Create(const std::string& path, std::string& error);
    // True when the path names a port (a character device, a named pipe, or
    // anything under /dev/) rather than a file or folder.
    static bool IsPortName(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    bool IsDevice() const { return m_device; }
    const std::string& Path() const { return m_path; }
    // Writes the bytes; throws CPlotWriteError when the file is not open or
    // the bytes cannot all be written.
    void Write(const void* data, std::size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    // Sends what is still held and closes; throws CPlotWriteError when that
    // fails. A closed file stays closed.
    void Close();
    // A port that accepts no byte for this long fails the write.
    void SetStallTimeout(int milliseconds) { m_stallMs = milliseconds; }

private:
    // Sends the held bytes; throws on failure (the file is then closed).
    void Flush();
    [[noreturn]] void Fail(const std::string& why);

    int m_fd = -1;
    bool m_device = false;
    int m_stallMs = kDefaultStallMs;
    std::string m_path;
    std::vector<char> m_held;
};
