#include "output/plot/plot_out_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Bytes held before they go to the file in one write.
constexpr std::size_t kPlotOutHeldBytes = 64 * 1024;

}  // namespace

CPlotOutFile::~CPlotOutFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool CPlotOutFile::IsPortName(const std::string& path) {
    if (path.rfind("/dev/", 0) == 0) return true;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
}

bool CPlotOutFile::Create(const std::string& path, std::string& error) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_device = false;
    m_held.clear();
    m_path = path;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISBLK(st.st_mode)) {
        error = "Cannot open " + path + ": a disk is no plotter.";
        return false;
    }
    // A port, or a spooler's named pipe.
    m_device = exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
    if (!exists && path.rfind("/dev/", 0) == 0) {
        // An unplugged port: never leave a plain file in its place.
        error = "Cannot open " + path + ": no such device.";
        return false;
    }
    // Never blocks: a port or pipe with nothing behind it fails here.
    const int flags = m_device ? O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC
                               : O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC;
    m_fd = ::open(path.c_str(), flags, 0666);
    if (m_fd < 0) {
        error = (m_device ? "Cannot open " : "Cannot create ") + path + ": " + std::strerror(errno);
        return false;
    }
    if (m_device && ::isatty(m_fd)) {
        // Plot files hold binary bytes: no output translation (line ends),
        // and nothing the plotter sends echoed back to it. Speed, character
        // format and flow control (XON/XOFF or RTS/CTS) stay as the port is
        // set up for its plotter.
        termios t {};
        if (::tcgetattr(m_fd, &t) == 0) {
            t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
            ::tcsetattr(m_fd, TCSANOW, &t);
        }
    }
    m_held.reserve(kPlotOutHeldBytes);
    return true;
}

void CPlotOutFile::Fail(const std::string& why) {
    ::close(m_fd);
    m_fd = -1;
    m_held.clear();
    throw CPlotWriteError("Cannot write " + m_path + ": " + why);
}

void CPlotOutFile::Flush() {
    std::size_t done = 0;
    while (done < m_held.size()) {
        const ssize_t n = ::write(m_fd, m_held.data() + done, m_held.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The port's buffer is full: wait until it takes bytes again.
            pollfd p{m_fd, POLLOUT, 0};
            int ready;
            do ready = ::poll(&p, 1, m_stallMs);
            while (ready < 0 && errno == EINTR);
            if (ready == 0) Fail("the device takes no data.");
            if (ready < 0) Fail(std::strerror(errno));
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) Fail(std::strerror(EIO));
            continue;
        }
        Fail(std::strerror(n == 0 ? EIO : errno));
    }
    m_held.clear();
}

void CPlotOutFile::Write(const void* data, std::size_t size) {
    if (m_fd < 0) throw CPlotWriteError("The plot file is not open.");
    if (size == 0) return;
    if (m_held.size() + size > kPlotOutHeldBytes) Flush();
    const char* bytes = static_cast<const char*>(data);
    if (size >= kPlotOutHeldBytes) {
        m_held.assign(bytes, bytes + size);
        Flush();
        return;
    }
    m_held.insert(m_held.end(), bytes, bytes + size);
}

void CPlotOutFile::Close() {
    if (m_fd < 0) return;
    Flush();
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) throw CPlotWriteError("Cannot write " + m_path + ": " + std::strerror(errno));
}
