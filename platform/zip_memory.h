// ZIP archives held in memory. The design document keeps blocks of picture
// pixels as an archive of one member named "-", deflated at the default
// level, with no flags, encryption or comments. The reader takes any archive
// of the published format on one disk whose members are stored plainly or
// deflated; the Gerber import unpacks its style archives through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The archive of one member holding the bytes. The buffer grows to whatever
// the archive needs, so bytes that do not compress still fit.
std::vector<std::uint8_t> ZipToMemory(const std::uint8_t* data, std::size_t size);

// The bytes of the archive's first member; false for anything that is not a
// sound archive, a member larger than maxSize, or data that does not unpack
// to the size and checksum the archive states.
bool UnzipFromMemory(const std::uint8_t* zip, std::size_t size, std::size_t maxSize, std::vector<std::uint8_t>& out);

// Builds an archive member by member, each deflated at the default level and
// dated 1 January 1980; the output grows as needed.
class ZipMemoryWriter {
public:
    // False when the name is empty or longer than the format allows, or the
    // data is too large for an archive without the 64-bit extension.
    bool AddEntry(const std::string& name, const std::uint8_t* data, std::size_t size);
    bool AddEntry(const std::string& name, const std::vector<std::uint8_t>& data) {
        return AddEntry(name, data.data(), data.size());
    }
    // Appends the central directory and returns the finished archive; the
    // writer is empty afterwards.
    std::vector<std::uint8_t> Finish();

private:
    std::vector<std::uint8_t> m_out;
    std::vector<std::uint8_t> m_central;
    std::uint32_t m_count = 0;
};

// One member as the central directory describes it.
struct ZipEntryInfo {
    std::string name;                 // bytes as stored, '/' separated
    std::uint16_t madeBy = 0;         // high byte: the system that made it (3 = Unix)
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t crc = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localOffset = 0;

    bool IsDirectory() const;
    // A symbolic link recorded by a Unix archiver in the external attributes.
    bool IsSymbolicLink() const;
};

// Reads the central directory of an archive in memory; the bytes must stay
// alive while the reader is used.
class ZipMemoryReader {
public:
    // False with a reason for anything that is not a sound one-disk archive;
    // every count and offset of the directory is checked against the bytes.
    bool Open(const std::uint8_t* zip, std::size_t size, std::string& error);
    const std::vector<ZipEntryInfo>& Entries() const { return m_entries; }
    // The member's bytes, unpacked and checked against its size and CRC; a
    // member larger than maxSize is refused before anything is allocated.
    bool ReadEntry(std::size_t index, std::size_t maxSize, std::vector<std::uint8_t>& out, std::string& error) const;

private:
    const std::uint8_t* m_zip = nullptr;
    std::size_t m_size = 0;
    std::size_t m_centralAt = 0;
    std::vector<ZipEntryInfo> m_entries;
};
