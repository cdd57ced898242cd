#include "platform/zip_memory.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "platform/little_endian.h"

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

void Append16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Append16(out, v & 0xFFFF);
    Append16(out, v >> 16);
}

// The fields that the local and the central header share, from "version
// needed" to the name length.
void PutCommonFields(std::vector<std::uint8_t>& out, std::uint32_t crc, std::uint32_t packed, std::uint32_t size) {
    Append16(out, kVersionNeeded);
    Append16(out, 0);   // flags
    Append16(out, kDeflated);
    Append16(out, 0);   // time
    Append16(out, kDate1980);
    Append32(out, crc);
    Append32(out, packed);
    Append32(out, size);
    Append16(out, 1);   // name length: "-"
}

bool Deflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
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
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(packed);
    z.next_out = out.data();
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
        if (Get32(zip + at) == kEndSignature) return at;
    return std::string::npos;
}

}  // namespace

std::vector<std::uint8_t> ZipToMemory(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> packed;
    if (size > std::numeric_limits<std::uint32_t>::max() / 2 || !Deflate(data, size, packed)) return {};
    const auto crc = static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
    const auto packedSize = static_cast<std::uint32_t>(packed.size());
    const auto rawSize = static_cast<std::uint32_t>(size);

    std::vector<std::uint8_t> out;
    out.reserve(packed.size() + kLocalHeaderBytes + kCentralHeaderBytes + kEndRecordBytes + 2);
    Append32(out, kLocalSignature);
    PutCommonFields(out, crc, packedSize, rawSize);
    Append16(out, 0);   // extra length
    out.push_back('-');
    out.insert(out.end(), packed.begin(), packed.end());

    const auto centralAt = static_cast<std::uint32_t>(out.size());
    Append32(out, kCentralSignature);
    Append16(out, kVersionNeeded);   // made by
    PutCommonFields(out, crc, packedSize, rawSize);
    for (int field = 0; field < 4; ++field) Append16(out, 0);   // extra, comment, disk, internal attributes
    Append32(out, 0);   // external attributes
    Append32(out, 0);   // offset of the local header
    out.push_back('-');
    const auto centralSize = static_cast<std::uint32_t>(out.size()) - centralAt;

    Append32(out, kEndSignature);
    Append16(out, 0);
    Append16(out, 0);
    Append16(out, 1);
    Append16(out, 1);
    Append32(out, centralSize);
    Append32(out, centralAt);
    Append16(out, 0);   // comment length
    return out;
}

bool UnzipFromMemory(const std::uint8_t* zip, std::size_t size, std::size_t maxSize, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!zip) return false;
    const std::size_t end = FindEndRecord(zip, size);
    if (end == std::string::npos || Get16(zip + end + 10) < 1) return false;
    const std::size_t central = Get32(zip + end + 16);
    if (central > end || end - central < kCentralHeaderBytes || Get32(zip + central) != kCentralSignature)
        return false;
    const std::uint8_t* c = zip + central;
    const std::uint32_t method = Get16(c + 10);
    const std::uint32_t crc = Get32(c + 16);
    const std::size_t packed = Get32(c + 20);
    const std::size_t raw = Get32(c + 24);
    const std::size_t local = Get32(c + 42);
    if ((method != kStored && method != kDeflated) || (Get16(c + 8) & 1) || raw > maxSize) return false;
    if (method == kDeflated && raw > packed * kMaxDeflateRatio + 64) return false;
    if (local > central || central - local < kLocalHeaderBytes || Get32(zip + local) != kLocalSignature) return false;
    const std::size_t dataAt = local + kLocalHeaderBytes + Get16(zip + local + 26) + Get16(zip + local + 28);
    if (dataAt > central || central - dataAt < packed) return false;
    const std::uint8_t* data = zip + dataAt;
    if (method == kStored) {
        if (packed != raw) return false;
        out.assign(data, data + raw);
    } else if (!Inflate(data, packed, raw, out)) {
        out.clear();
        return false;
    }
    if (static_cast<std::uint32_t>(crc32(0L, out.data(), static_cast<uInt>(out.size()))) != crc) {
        out.clear();
        return false;
    }
    return true;
}
