// A ZIP archive of one member held in memory, as the design document keeps
// blocks of picture pixels: the member is named "-", deflated at the default
// level, with no flags, encryption or comments. Reading takes the first
// member of any archive that stores it plainly or deflated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The archive of one member holding the bytes. The buffer grows to whatever
// the archive needs, so bytes that do not compress still fit.
std::vector<std::uint8_t> ZipToMemory(const std::uint8_t* data, std::size_t size);

// The bytes of the archive's first member; false for anything that is not a
// sound archive, a member larger than maxSize, or data that does not unpack
// to the size and checksum the archive states.
bool UnzipFromMemory(const std::uint8_t* zip, std::size_t size, std::size_t maxSize, std::vector<std::uint8_t>& out);
