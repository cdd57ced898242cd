// Conversions between the UTF-8 text the program holds in memory and the
// local 8-bit code page its files store (GB18030, a superset of GBK), plus
// the UTF-16 text that an archive string may carry. None of them throws on
// bad input: bytes that do not decode become U+FFFD, text that cannot be
// encoded becomes '?'. All are safe to call from several threads at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True when every byte is below 0x80: such text is the same in UTF-8 and in
// the local code page, so it needs no conversion.
bool IsAscii(std::string_view bytes);

// UTF-8 to GB18030 bytes. A byte sequence that is not valid UTF-8 is written
// as one '?' per byte.
std::string Utf8ToLocal(const std::string& utf8);

// GB18030 bytes to UTF-8. A byte that does not start a valid character, and
// an incomplete character at the end, each become U+FFFD; decoding goes on
// with the next byte.
std::string LocalToUtf8(const std::string& bytes);

// UTF-16LE code units (two bytes each) to UTF-8. An unpaired surrogate and a
// lone last byte each become U+FFFD.
std::string Utf16LeToUtf8(const std::string& bytes);

// The longest start of a local code page string that has at most maxBytes
// bytes and does not end in the middle of a character (the 31-byte face name
// of a font record). Bytes that start no valid character count as one.
std::string CutLocalString(const std::string& bytes, std::size_t maxBytes);
