// A binary stream in the layout the design document and the configuration
// files use: little-endian integers, IEEE doubles, points as two ints, and
// strings with a 1/3/7-byte length prefix holding text in the local code page
// (GB18030 on the stream, UTF-8 in memory). One class serves files and memory
// buffers, loading or storing.
//
// Archive string prefix, for n bytes of text:
//   n < 255               one byte n
//   n < 0xFFFE            0xFF, then n as two bytes
//   otherwise             0xFF, 0xFFFF, then n as four bytes
// The two bytes 0xFFFE after 0xFF announce UTF-16LE text: a fresh prefix
// follows that counts two-byte code units. Readers accept it; writers never
// write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/types.h"

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        endOfFile,      // a read asked for more bytes than are left (also: reading a
                        // storing archive, a read error of the file)
        writeFailed,    // the device refused bytes (also: writing to a loading archive)
        badCount,       // a count or length larger than the bytes left
        badSeek,        // a seek outside the stream
        notOpen,        // the file could not be opened
        badValue,       // a point read outside the range the reader set
    };
    CArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
    Cause cause() const { return m_cause; }
private:
    Cause m_cause;
};

class CArchive {
public:
    enum Mode { load, store };

    // Over a file: loading opens it for reading, storing creates or truncates it.
    // IsOpen() tells whether that worked; every read or write on a closed
    // archive throws notOpen.
    CArchive(const std::filesystem::path& path, Mode mode);
    // Over a memory buffer (not owned): loading reads it from the start,
    // storing appends to it. Positions count from the buffer's first byte.
    CArchive(std::vector<std::uint8_t>& buffer, Mode mode);
    // Loading from read-only bytes (not owned; they must outlive the archive).
    CArchive(const std::uint8_t* data, std::size_t size);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsOpen() const;
    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }

    // Typed values. Every field of the formats is one of these; there are
    // deliberately no bool, long or size_t overloads.
    CArchive& operator<<(std::int32_t v);
    CArchive& operator<<(std::uint32_t v);
    CArchive& operator<<(std::uint8_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CPoint& p);
    CArchive& operator<<(const std::string& s);   // UTF-8 in, archive string out
    CArchive& operator<<(const char* s) { return *this << std::string(s); }
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;

    CArchive& operator>>(std::int32_t& v);
    CArchive& operator>>(std::uint32_t& v);
    CArchive& operator>>(std::uint8_t& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CPoint& p);
    CArchive& operator>>(std::string& s);         // archive string in, UTF-8 out
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(long&) = delete;

    // The font record: five ints, eight bytes, then the face name as an
    // archive string. A face name longer than 31 bytes on the stream is cut
    // at a character boundary when read and when written.
    CArchive& operator<<(const LOGFONT& f);
    // Reading keeps height and width within ±kMaxFontExtent, escapement
    // and orientation within one turn (±3599 tenths of a degree) and the
    // weight within 0..1000.
    CArchive& operator>>(LOGFONT& f);
    static constexpr std::int32_t kMaxFontExtent = 1 << 28;

    // Archive strings without code-page conversion: the stored bytes as they
    // are. A UTF-16 text is handed out in the local code page.
    void WriteRawString(const std::string& bytes);
    std::string ReadRawString();

    // Raw byte blocks. Read returns how many bytes it got (short at the end);
    // ReadExact throws endOfFile unless it gets them all.
    void Write(const void* data, std::size_t size);
    std::size_t Read(void* data, std::size_t size);
    void ReadExact(void* data, std::size_t size);

    // Reads a 4-byte count and checks it against the bytes left, given the
    // least number of bytes each counted item takes (at least 1). A negative
    // count, or one that cannot fit, throws badCount.
    std::int32_t ReadCount(std::size_t minItemBytes);

    // Points read after this must lie within [-limit, limit] in both
    // coordinates, else the read throws badValue; 0 (the default) lifts it.
    void SetPointLimit(std::int32_t limit) { m_pointLimit = limit; }
    std::int32_t GetPointLimit() const { return m_pointLimit; }

    // Position in bytes from the start of the stream. Seek beyond the end
    // throws badSeek.
    std::uint64_t GetPosition() const;
    std::uint64_t GetLength() const;
    std::uint64_t BytesLeft() const { return GetLength() - GetPosition(); }
    void Seek(std::uint64_t position);
    void SeekToEnd();
    // Hands buffered bytes to the device; throws writeFailed when it refuses them.
    void Flush();
    // Flushes (when storing) and closes; a failure throws. The destructor
    // flushes and closes too but swallows a failure: call Close() to learn
    // that a file came out short. Closing a closed archive does nothing.
    void Close();

private:
    class Device;
    class FileDevice;
    class MemoryDevice;
    class ConstMemoryDevice;

    Device& OpenDevice() const;     // throws notOpen
    Device& StoringDevice();
    Device& LoadingDevice();
    void WriteStringLength(std::size_t length);
    std::uint32_t ReadStringLength(bool& utf16);
    std::string ReadStringBytes(bool& utf16);

    std::unique_ptr<Device> m_device;   // null when closed or not opened
    Mode m_mode;
    std::int32_t m_pointLimit = 0;
};
