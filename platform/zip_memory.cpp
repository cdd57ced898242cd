#include "platform/zip_memory.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr std::size_t kCentralHeaderBytes = 46;
constexpr std::size_t kEndRecordBytes = 22;
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kDate1980 = (1 << 5) | 1;   // 1 January 1980, the format's first day
// Deflate never packs better than about 1032 to 1: a member that claims more
// is damaged, and is refused before anything is allocated for it.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

void ZipPut16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ZipPut32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    ZipPut16(out, v & 0xFFFF);
    ZipPut16(out, v >> 16);
}

std::uint32_t ZipGet16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t ZipGet32(const std::uint8_t* p) { return ZipGet16(p) | (ZipGet16(p + 2) << 16); }

// The fields that the local and the central header share, from "version
// needed" to the name length.
void PutCommonFields(std::vector<std::uint8_t>& out, std::uint32_t crc, std::uint32_t packed, std::uint32_t size,
                     std::size_t nameLength) {
    ZipPut16(out, kVersionNeeded);
    ZipPut16(out, 0);   // flags
    ZipPut16(out, kDeflated);
    ZipPut16(out, 0);   // time
    ZipPut16(out, kDate1980);
    ZipPut32(out, crc);
    ZipPut32(out, packed);
    ZipPut32(out, size);
    ZipPut16(out, static_cast<std::uint32_t>(nameLength));
}

bool Deflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // deflateBound covers data that does not compress: the buffer is never
    // too small, and the result is checked to be the whole stream.
    out.resize(deflateBound(&z, static_cast<uLong>(size)));
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END;
}

bool Inflate(const std::uint8_t* data, std::size_t packed, std::size_t size, std::vector<std::uint8_t>& out) {
    out.assign(size, 0);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    Bytef none = 0;   // zlib refuses a null output even when nothing comes out
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(packed);
    z.next_out = size ? out.data() : &none;
    z.avail_out = static_cast<uInt>(size);
    const int result = inflate(&z, Z_FINISH);
    const bool whole = result == Z_STREAM_END && z.total_out == size;
    inflateEnd(&z);
    return whole;
}

// Position of the end record, searched backwards past any comment or
// trailing bytes; npos when there is none.
std::size_t FindEndRecord(const std::uint8_t* zip, std::size_t size) {
    if (size < kEndRecordBytes) return std::string::npos;
    const std::size_t last = size - kEndRecordBytes;
    const std::size_t first = last > 0xFFFF + 1 ? last - 0xFFFF - 1 : 0;
    for (std::size_t at = last + 1; at-- > first;)
        if (ZipGet32(zip + at) == kEndSignature) return at;
    return std::string::npos;
}

}  // namespace

bool ZipMemoryWriter::AddEntry(const std::string& name, const std::uint8_t* data, std::size_t size) {
    if (name.empty() || name.size() > 0xFFFF || size > std::numeric_limits<std::uint32_t>::max() / 2) return false;
    std::vector<std::uint8_t> packed;
    if (!Deflate(data, size, packed)) return false;
    if (m_out.size() + packed.size() + kLocalHeaderBytes + name.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        return false;
    const auto crc = static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
    const auto packedSize = static_cast<std::uint32_t>(packed.size());
    const auto rawSize = static_cast<std::uint32_t>(size);
    const auto localAt = static_cast<std::uint32_t>(m_out.size());

    ZipPut32(m_out, kLocalSignature);
    PutCommonFields(m_out, crc, packedSize, rawSize, name.size());
    ZipPut16(m_out, 0);   // extra length
    m_out.insert(m_out.end(), name.begin(), name.end());
    m_out.insert(m_out.end(), packed.begin(), packed.end());

    ZipPut32(m_central, kCentralSignature);
    ZipPut16(m_central, kVersionNeeded);   // made by
    PutCommonFields(m_central, crc, packedSize, rawSize, name.size());
    for (int field = 0; field < 4; ++field) ZipPut16(m_central, 0);   // extra, comment, disk, internal attributes
    ZipPut32(m_central, 0);   // external attributes
    ZipPut32(m_central, localAt);
    m_central.insert(m_central.end(), name.begin(), name.end());
    ++m_count;
    return true;
}

std::vector<std::uint8_t> ZipMemoryWriter::Finish() {
    std::vector<std::uint8_t> out = std::move(m_out);
    const auto centralAt = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), m_central.begin(), m_central.end());
    ZipPut32(out, kEndSignature);
    ZipPut16(out, 0);
    ZipPut16(out, 0);
    ZipPut16(out, std::min<std::uint32_t>(m_count, 0xFFFF));
    ZipPut16(out, std::min<std::uint32_t>(m_count, 0xFFFF));
    ZipPut32(out, static_cast<std::uint32_t>(m_central.size()));
    ZipPut32(out, centralAt);
    ZipPut16(out, 0);   // comment length
    m_out.clear();
    m_central.clear();
    m_count = 0;
    return out;
}

bool ZipEntryInfo::IsDirectory() const { return !name.empty() && name.back() == '/'; }

bool ZipEntryInfo::IsSymbolicLink() const {
    constexpr std::uint32_t kUnixTypeMask = 0170000;
    constexpr std::uint32_t kUnixLink = 0120000;
    return (madeBy >> 8) == 3 && ((externalAttributes >> 16) & kUnixTypeMask) == kUnixLink;
}

bool ZipMemoryReader::Open(const std::uint8_t* zip, std::size_t size, std::string& error) {
    m_zip = zip;
    m_size = size;
    m_entries.clear();
    if (!zip) {
        error = "no archive data";
        return false;
    }
    const std::size_t end = FindEndRecord(zip, size);
    if (end == std::string::npos) {
        error = "not a ZIP archive: no end record";
        return false;
    }
    const std::uint8_t* e = zip + end;
    const std::uint32_t onDisk = ZipGet16(e + 8);
    const std::uint32_t total = ZipGet16(e + 10);
    const std::size_t centralSize = ZipGet32(e + 12);
    const std::size_t central = ZipGet32(e + 16);
    if (ZipGet16(e + 4) != 0 || ZipGet16(e + 6) != 0 || onDisk != total) {
        error = "archives spread over several disks are not read";
        return false;
    }
    if (central > end || end - central < centralSize) {
        error = "central directory outside the archive";
        return false;
    }
    // Each entry needs its 46 header bytes: a count that cannot fit is damage.
    if (static_cast<std::uint64_t>(total) * kCentralHeaderBytes > centralSize) {
        error = "central directory shorter than its entry count";
        return false;
    }
    m_centralAt = central;
    m_entries.reserve(total);
    std::size_t at = central;
    const std::size_t limit = central + centralSize;
    for (std::uint32_t i = 0; i < total; ++i) {
        if (limit - at < kCentralHeaderBytes || ZipGet32(zip + at) != kCentralSignature) {
            error = "damaged central directory";
            m_entries.clear();
            return false;
        }
        const std::uint8_t* c = zip + at;
        ZipEntryInfo info;
        info.madeBy = static_cast<std::uint16_t>(ZipGet16(c + 4));
        info.flags = static_cast<std::uint16_t>(ZipGet16(c + 8));
        info.method = static_cast<std::uint16_t>(ZipGet16(c + 10));
        info.dosTime = static_cast<std::uint16_t>(ZipGet16(c + 12));
        info.dosDate = static_cast<std::uint16_t>(ZipGet16(c + 14));
        info.crc = ZipGet32(c + 16);
        info.packedSize = ZipGet32(c + 20);
        info.size = ZipGet32(c + 24);
        const std::size_t nameLength = ZipGet16(c + 28);
        const std::size_t extra = ZipGet16(c + 30) + static_cast<std::size_t>(ZipGet16(c + 32));
        info.externalAttributes = ZipGet32(c + 38);
        info.localOffset = ZipGet32(c + 42);
        const std::size_t recordBytes = kCentralHeaderBytes + nameLength + extra;
        if (limit - at < recordBytes) {
            error = "damaged central directory";
            m_entries.clear();
            return false;
        }
        info.name.assign(reinterpret_cast<const char*>(c + kCentralHeaderBytes), nameLength);
        m_entries.push_back(std::move(info));
        at += recordBytes;
    }
    return true;
}

bool ZipMemoryReader::ReadEntry(std::size_t index, std::size_t maxSize, std::vector<std::uint8_t>& out,
                                std::string& error) const {
    out.clear();
    if (index >= m_entries.size()) {
        error = "no such archive member";
        return false;
    }
    const ZipEntryInfo& info = m_entries[index];
    if ((info.method != kStored && info.method != kDeflated) || (info.flags & 1)) {
        error = "member \"" + info.name + "\" is encrypted or packed by an unknown method";
        return false;
    }
    if (info.size > maxSize || (info.method == kDeflated && info.size > info.packedSize * kMaxDeflateRatio + 64) ||
        (info.method == kStored && info.size != info.packedSize)) {
        error = "member \"" + info.name + "\" states an impossible size";
        return false;
    }
    const std::size_t local = info.localOffset;
    if (local > m_centralAt || m_centralAt - local < kLocalHeaderBytes || ZipGet32(m_zip + local) != kLocalSignature ||
        ZipGet16(m_zip + local + 8) != info.method || ZipGet16(m_zip + local + 26) != info.name.size()) {
        error = "member \"" + info.name + "\" has a damaged local header";
        return false;
    }
    const std::size_t dataAt = local + kLocalHeaderBytes + ZipGet16(m_zip + local + 26) + ZipGet16(m_zip + local + 28);
    if (dataAt > m_centralAt || m_centralAt - dataAt < info.packedSize) {
        error = "member \"" + info.name + "\" lies outside the archive";
        return false;
    }
    const std::uint8_t* data = m_zip + dataAt;
    if (info.method == kStored) {
        out.assign(data, data + info.size);
    } else if (!Inflate(data, info.packedSize, info.size, out)) {
        out.clear();
        error = "member \"" + info.name + "\" does not unpack";
        return false;
    }
    if (static_cast<std::uint32_t>(crc32(0L, out.data(), static_cast<uInt>(out.size()))) != info.crc) {
        out.clear();
        error = "member \"" + info.name + "\" fails its checksum";
        return false;
    }
    return true;
}

std::vector<std::uint8_t> ZipToMemory(const std::uint8_t* data, std::size_t size) {
    ZipMemoryWriter writer;
    if (!writer.AddEntry("-", data, size)) return {};
    return writer.Finish();
}

bool UnzipFromMemory(const std::uint8_t* zip, std::size_t size, std::size_t maxSize, std::vector<std::uint8_t>& out) {
    out.clear();
    ZipMemoryReader reader;
    std::string error;
    if (!reader.Open(zip, size, error) || reader.Entries().empty()) return false;
    return reader.ReadEntry(0, maxSize, out, error);
}
