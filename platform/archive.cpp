#include "platform/archive.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/little_endian.h"
#include "platform/text_encoding.h"

namespace {

// Room for the longest face name a font record keeps, terminator excluded.
constexpr std::size_t kFaceNameBytes = LF_FACESIZE - 1;

[[noreturn]] void Throw(CArchiveException::Cause cause, const char* what,
                        const std::string& detail = {}) {
    throw CArchiveException(cause, detail.empty() ? std::string(what) : std::string(what) + ": " + detail);
}

}  // namespace

// ---------------------------------------------------------------------------
// Devices. The archive makes one virtual call per value or block, never one
// per byte; the file device buffers so that small values cost a copy.

class CArchive::Device {
public:
    virtual ~Device() = default;
    // All bytes or an exception (writeFailed).
    virtual void Write(const void* data, std::size_t size) = 0;
    // As many bytes as are left, up to size.
    virtual std::size_t Read(void* data, std::size_t size) = 0;
    virtual std::uint64_t GetPosition() const = 0;
    virtual std::uint64_t GetLength() const = 0;
    // The archive has checked that position is at most GetLength().
    virtual void Seek(std::uint64_t position) = 0;
    virtual void Flush() {}
    // Releases the device; a refused flush or close throws writeFailed.
    virtual void Close() { Flush(); }
};

class CArchive::FileDevice final : public Device {
public:
    FileDevice(const std::filesystem::path& path, Mode mode) : m_storing(mode == store) {
        const int flags = m_storing ? (O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC) : (O_RDONLY | O_CLOEXEC);
        do {
            m_fd = ::open(path.c_str(), flags, 0666);
        } while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0) return;
        struct stat info {};
        if (::fstat(m_fd, &info) != 0 || S_ISDIR(info.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        if (!m_storing && S_ISREG(info.st_mode)) m_length = static_cast<std::uint64_t>(info.st_size);
        m_buffer.resize(kBufferSize);
    }
    ~FileDevice() override {
        if (m_fd >= 0) ::close(m_fd);
    }

    bool IsOpen() const { return m_fd >= 0; }

    void Write(const void* data, std::size_t size) override {
        if (m_failed) Throw(CArchiveException::writeFailed, "an earlier write failed");
        if (size > m_buffer.size() - m_used) {
            FlushBuffer();
            if (size >= m_buffer.size()) {
                WriteAt(m_start, data, size);
                m_start += size;
                m_length = std::max(m_length, m_start);
                return;
            }
        }
        std::memcpy(m_buffer.data() + m_used, data, size);
        m_used += size;
    }

    std::size_t Read(void* data, std::size_t size) override {
        auto* out = static_cast<std::uint8_t*>(data);
        std::size_t got = 0;
        while (got < size) {
            if (m_next == m_used) {
                m_start += m_used;
                m_next = m_used = 0;
                if (size - got >= m_buffer.size()) {
                    const std::size_t n = ReadAt(m_start, out + got, size - got);
                    m_start += n;
                    got += n;
                    break;
                }
                m_used = ReadAt(m_start, m_buffer.data(), m_buffer.size());
                if (m_used == 0) break;
            }
            const std::size_t n = std::min(size - got, m_used - m_next);
            std::memcpy(out + got, m_buffer.data() + m_next, n);
            m_next += n;
            got += n;
        }
        return got;
    }

    std::uint64_t GetPosition() const override {
        return m_start + (m_storing ? m_used : m_next);
    }
    std::uint64_t GetLength() const override {
        return std::max(m_length, GetPosition());
    }

    void Seek(std::uint64_t position) override {
        if (m_storing) {
            FlushBuffer();
            m_start = position;
        } else if (position >= m_start && position <= m_start + m_used) {
            m_next = static_cast<std::size_t>(position - m_start);
        } else {
            m_start = position;
            m_next = m_used = 0;
        }
    }

    void Flush() override {
        if (m_storing) FlushBuffer();
    }

    void Close() override {
        std::string flushError;
        if (m_storing) {
            try {
                FlushBuffer();
            } catch (const CArchiveException& e) {
                flushError = e.what();
            }
        }
        const bool closeFailed = ::close(m_fd) != 0;
        const int closeErrno = errno;
        m_fd = -1;
        if (!flushError.empty()) throw CArchiveException(CArchiveException::writeFailed, flushError);
        // A close error (a network file system reporting a late write
        // failure) means the file may be short.
        if (closeFailed && m_storing)
            Throw(CArchiveException::writeFailed, "closing the file failed", std::strerror(closeErrno));
    }

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    void FlushBuffer() {
        if (m_failed) Throw(CArchiveException::writeFailed, "an earlier write failed");
        if (m_used == 0) return;
        WriteAt(m_start, m_buffer.data(), m_used);
        m_start += m_used;
        m_used = 0;
        m_length = std::max(m_length, m_start);
    }

    void WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        while (size > 0) {
            const ssize_t n = ::pwrite(m_fd, p, size, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The pending bytes are lost: every later write, flush and
                // close reports the failure too, so a short file never
                // passes unnoticed.
                const int error = n < 0 ? errno : ENOSPC;
                m_failed = true;
                m_used = 0;
                Throw(CArchiveException::writeFailed, "writing the file failed", std::strerror(error));
            }
            p += n;
            size -= static_cast<std::size_t>(n);
            offset += static_cast<std::uint64_t>(n);
        }
    }

    std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size) {
        auto* p = static_cast<std::uint8_t*>(data);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::pread(m_fd, p + got, size - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) Throw(CArchiveException::endOfFile, "reading the file failed", std::strerror(errno));
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        return got;
    }

    int m_fd = -1;
    bool m_storing;
    bool m_failed = false;            // a write was refused; the file is short
    std::vector<std::uint8_t> m_buffer;
    std::uint64_t m_start = 0;        // file offset of m_buffer[0]
    std::size_t m_used = 0;           // loading: bytes read ahead; storing: bytes pending
    std::size_t m_next = 0;           // loading: next byte of the buffer to hand out
    std::uint64_t m_length = 0;       // bytes in the file (loading: when it was opened)
};

// Storing into a caller's vector; positions count from its first byte.
class CArchive::MemoryDevice final : public Device {
public:
    explicit MemoryDevice(std::vector<std::uint8_t>& buffer) : m_buffer(buffer), m_position(buffer.size()) {}

    void Write(const void* data, std::size_t size) override {
        const std::size_t end = m_position + size;
        if (end > m_buffer.size()) m_buffer.resize(end);   // grows geometrically
        if (size > 0) std::memcpy(m_buffer.data() + m_position, data, size);
        m_position = end;
    }
    std::size_t Read(void*, std::size_t) override { return 0; }
    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_buffer.size(); }
    void Seek(std::uint64_t position) override { m_position = static_cast<std::size_t>(position); }

private:
    std::vector<std::uint8_t>& m_buffer;
    std::size_t m_position;
};

// Loading from bytes the caller keeps alive.
class CArchive::ConstMemoryDevice final : public Device {
public:
    ConstMemoryDevice(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    void Write(const void*, std::size_t) override {
        Throw(CArchiveException::writeFailed, "read-only memory");
    }
    std::size_t Read(void* data, std::size_t size) override {
        const std::size_t n = std::min(size, m_size - m_position);
        if (n > 0) std::memcpy(data, m_data + m_position, n);
        m_position += n;
        return n;
    }
    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_size; }
    void Seek(std::uint64_t position) override { m_position = static_cast<std::size_t>(position); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// ---------------------------------------------------------------------------

CArchive::CArchive(const std::filesystem::path& path, Mode mode) : m_mode(mode) {
    auto device = std::make_unique<FileDevice>(path, mode);
    if (device->IsOpen()) m_device = std::move(device);
}

CArchive::CArchive(std::vector<std::uint8_t>& buffer, Mode mode) : m_mode(mode) {
    if (mode == store) m_device = std::make_unique<MemoryDevice>(buffer);
    else m_device = std::make_unique<ConstMemoryDevice>(buffer.data(), buffer.size());
}

CArchive::CArchive(const std::uint8_t* data, std::size_t size)
    : m_device(std::make_unique<ConstMemoryDevice>(data, size)), m_mode(load) {}

CArchive::~CArchive() {
    try {
        Close();
    } catch (...) {
        // Close() reports failures to callers that ask; a destructor cannot.
    }
}

bool CArchive::IsOpen() const { return m_device != nullptr; }

CArchive::Device& CArchive::OpenDevice() const {
    if (!m_device) Throw(CArchiveException::notOpen, "the archive is not open");
    return *m_device;
}

CArchive::Device& CArchive::StoringDevice() {
    Device& device = OpenDevice();
    if (m_mode != store) Throw(CArchiveException::writeFailed, "the archive is loading");
    return device;
}

CArchive::Device& CArchive::LoadingDevice() {
    Device& device = OpenDevice();
    if (m_mode != load) Throw(CArchiveException::endOfFile, "the archive is storing");
    return device;
}

// --- raw blocks -------------------------------------------------------------

void CArchive::Write(const void* data, std::size_t size) {
    StoringDevice().Write(data, size);
}

std::size_t CArchive::Read(void* data, std::size_t size) {
    return LoadingDevice().Read(data, size);
}

void CArchive::ReadExact(void* data, std::size_t size) {
    if (LoadingDevice().Read(data, size) != size)
        Throw(CArchiveException::endOfFile, "unexpected end of the stream");
}

// --- typed values -----------------------------------------------------------

CArchive& CArchive::operator<<(std::int32_t v) { return *this << static_cast<std::uint32_t>(v); }

CArchive& CArchive::operator<<(std::uint32_t v) {
    std::uint8_t bytes[4];
    Put32(bytes, v);
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator<<(std::uint8_t v) {
    Write(&v, 1);
    return *this;
}

CArchive& CArchive::operator<<(float v) { return *this << std::bit_cast<std::uint32_t>(v); }

CArchive& CArchive::operator<<(double v) {
    std::uint8_t bytes[8];
    Put64(bytes, std::bit_cast<std::uint64_t>(v));
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator<<(const CPoint& p) {
    std::uint8_t bytes[8];
    Put32(bytes, static_cast<std::uint32_t>(p.x));
    Put32(bytes + 4, static_cast<std::uint32_t>(p.y));
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& v) {
    std::uint32_t u;
    *this >> u;
    v = static_cast<std::int32_t>(u);
    return *this;
}

CArchive& CArchive::operator>>(std::uint32_t& v) {
    std::uint8_t bytes[4];
    ReadExact(bytes, sizeof bytes);
    v = Get32(bytes);
    return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& v) {
    ReadExact(&v, 1);
    return *this;
}

CArchive& CArchive::operator>>(float& v) {
    std::uint32_t u;
    *this >> u;
    v = std::bit_cast<float>(u);
    return *this;
}

CArchive& CArchive::operator>>(double& v) {
    std::uint8_t bytes[8];
    ReadExact(bytes, sizeof bytes);
    v = std::bit_cast<double>(Get64(bytes));
    return *this;
}

CArchive& CArchive::operator>>(CPoint& p) {
    std::uint8_t bytes[8];
    ReadExact(bytes, sizeof bytes);
    p.x = static_cast<std::int32_t>(Get32(bytes));
    p.y = static_cast<std::int32_t>(Get32(bytes + 4));
    if (m_pointLimit > 0) {
        const auto outside = [this](std::int32_t v) { return v < -m_pointLimit || v > m_pointLimit; };
        if (outside(p.x) || outside(p.y)) Throw(CArchiveException::badValue, "point outside the drawing range");
    }
    return *this;
}

// --- strings ----------------------------------------------------------------

void CArchive::WriteStringLength(std::size_t length) {
    std::uint8_t bytes[7];
    std::size_t n;
    if (length < 0xFF) {
        bytes[0] = static_cast<std::uint8_t>(length);
        n = 1;
    } else if (length < 0xFFFE) {
        // 0xFFFE would announce UTF-16 text, 0xFFFF a 4-byte length.
        bytes[0] = 0xFF;
        Put16(bytes + 1, static_cast<std::uint16_t>(length));
        n = 3;
    } else if (length < 0xFFFFFFFFu) {
        bytes[0] = 0xFF;
        Put16(bytes + 1, 0xFFFF);
        Put32(bytes + 3, static_cast<std::uint32_t>(length));
        n = 7;
    } else {
        Throw(CArchiveException::writeFailed, "string too long for an archive string");
    }
    Write(bytes, n);
}

std::uint32_t CArchive::ReadStringLength(bool& utf16) {
    utf16 = false;
    std::uint8_t byte;
    *this >> byte;
    if (byte < 0xFF) return byte;
    std::uint8_t word[2];
    ReadExact(word, 2);
    if (Get16(word) == 0xFFFE) {
        // UTF-16 text; a fresh prefix counts its code units.
        utf16 = true;
        *this >> byte;
        if (byte < 0xFF) return byte;
        ReadExact(word, 2);
    }
    if (Get16(word) < 0xFFFE) return Get16(word);
    std::uint32_t length;
    *this >> length;
    return length;
}

std::string CArchive::ReadStringBytes(bool& utf16) {
    const std::uint64_t units = ReadStringLength(utf16);
    const std::uint64_t size = utf16 ? 2 * units : units;
    // Checked before allocating: a damaged length must not ask for gigabytes.
    if (size > BytesLeft())
        Throw(CArchiveException::badCount, "string length larger than the bytes left",
              std::to_string(size) + " > " + std::to_string(BytesLeft()));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ReadExact(bytes.data(), bytes.size());
    return bytes;
}

void CArchive::WriteRawString(const std::string& bytes) {
    WriteStringLength(bytes.size());
    Write(bytes.data(), bytes.size());
}

std::string CArchive::ReadRawString() {
    bool utf16;
    std::string bytes = ReadStringBytes(utf16);
    return utf16 ? Utf8ToLocal(Utf16LeToUtf8(bytes)) : bytes;
}

CArchive& CArchive::operator<<(const std::string& s) {
    if (IsAscii(s)) WriteRawString(s);
    else WriteRawString(Utf8ToLocal(s));
    return *this;
}

CArchive& CArchive::operator>>(std::string& s) {
    bool utf16;
    std::string bytes = ReadStringBytes(utf16);
    s = utf16 ? Utf16LeToUtf8(bytes) : LocalToUtf8(bytes);
    return *this;
}

// --- font record ------------------------------------------------------------

CArchive& CArchive::operator<<(const LOGFONT& f) {
    std::uint8_t bytes[28];
    Put32(bytes, static_cast<std::uint32_t>(f.lfHeight));
    Put32(bytes + 4, static_cast<std::uint32_t>(f.lfWidth));
    Put32(bytes + 8, static_cast<std::uint32_t>(f.lfEscapement));
    Put32(bytes + 12, static_cast<std::uint32_t>(f.lfOrientation));
    Put32(bytes + 16, static_cast<std::uint32_t>(f.lfWeight));
    const std::uint8_t flags[8] = {f.lfItalic,        f.lfUnderline,     f.lfStrikeOut, f.lfCharSet,
                                   f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,   f.lfPitchAndFamily};
    std::memcpy(bytes + 20, flags, 8);
    Write(bytes, sizeof bytes);
    WriteRawString(CutLocalString(Utf8ToLocal(f.lfFaceName), kFaceNameBytes));
    return *this;
}

CArchive& CArchive::operator>>(LOGFONT& f) {
    std::uint8_t bytes[28];
    ReadExact(bytes, sizeof bytes);
    std::string face = LocalToUtf8(CutLocalString(ReadRawString(), kFaceNameBytes));
    // Sizes, angles and weight are brought into their ranges: a damaged
    // font must not overflow the layout of its text.
    auto extent = [](std::uint32_t v) {
        return std::clamp(static_cast<std::int32_t>(v), -kMaxFontExtent, kMaxFontExtent);
    };
    f.lfHeight = extent(Get32(bytes));
    f.lfWidth = extent(Get32(bytes + 4));
    f.lfEscapement = static_cast<std::int32_t>(Get32(bytes + 8)) % 3600;
    f.lfOrientation = static_cast<std::int32_t>(Get32(bytes + 12)) % 3600;
    f.lfWeight = std::clamp(static_cast<std::int32_t>(Get32(bytes + 16)), 0, 1000);
    f.lfItalic = bytes[20];
    f.lfUnderline = bytes[21];
    f.lfStrikeOut = bytes[22];
    f.lfCharSet = bytes[23];
    f.lfOutPrecision = bytes[24];
    f.lfClipPrecision = bytes[25];
    f.lfQuality = bytes[26];
    f.lfPitchAndFamily = bytes[27];
    f.lfFaceName = std::move(face);
    return *this;
}

// --- counts and position ----------------------------------------------------

std::int32_t CArchive::ReadCount(std::size_t minItemBytes) {
    std::int32_t count;
    *this >> count;
    const std::uint64_t itemBytes = std::max<std::size_t>(minItemBytes, 1);
    if (count < 0 || static_cast<std::uint64_t>(count) > BytesLeft() / itemBytes)
        Throw(CArchiveException::badCount, "count larger than the bytes left", std::to_string(count));
    return count;
}

std::uint64_t CArchive::GetPosition() const { return OpenDevice().GetPosition(); }

std::uint64_t CArchive::GetLength() const { return OpenDevice().GetLength(); }

void CArchive::Seek(std::uint64_t position) {
    Device& device = OpenDevice();
    if (position > device.GetLength())
        Throw(CArchiveException::badSeek, "seek beyond the end of the stream", std::to_string(position));
    device.Seek(position);
}

void CArchive::SeekToEnd() {
    Device& device = OpenDevice();
    device.Seek(device.GetLength());
}

void CArchive::Flush() { OpenDevice().Flush(); }

void CArchive::Close() {
    if (!m_device) return;
    // The device goes whatever happens; a refused flush still throws.
    std::unique_ptr<Device> device = std::move(m_device);
    device->Close();
}
