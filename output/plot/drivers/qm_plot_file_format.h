// Constants of the maker's binary plot file: the header, the record codes
// and the block scrambling that writer and plotter agree on.
#pragma once

#include <cstdint>

namespace qmplot {

// "fSe" then the title, unterminated.
inline constexpr std::uint8_t kMagic[3] = {0x66, 0x53, 0x65};
inline constexpr char kTitle[] = "Solvane plot file";

inline constexpr int kBlockSize = 256;
inline constexpr int kBlockData = 252;

// Record codes.
inline constexpr std::uint8_t kBeginFrame = 0x8A;
inline constexpr std::uint8_t kEndFrame = 0x97;
inline constexpr std::uint8_t kMove = 0xB5;
inline constexpr std::uint8_t kDraw = 0x3D;
inline constexpr std::uint8_t kPen = 0x7C;
inline constexpr std::uint8_t kLineType = 0xE6;
inline constexpr std::uint8_t kFont = 0x5B;
inline constexpr std::uint8_t kFontSizes = 0x5D;
inline constexpr std::uint8_t kFontFace = 0x4B;
inline constexpr std::uint8_t kText = 0x4D;
inline constexpr std::uint8_t kImage = 0x9A;

// Block scrambling: the data bytes of even and odd positions are XORed with
// these and with the matching byte of the check value; the trailer's sum is
// XORed with kTrailerXor; the line type with kLineTypeXor. The check value
// sums the first kCheckFirst data bytes of the file's first block and the
// first kCheckLater of every later one.
inline constexpr std::uint8_t kScrambleEven = 0x5A;
inline constexpr std::uint8_t kScrambleOdd = 0xC3;
inline constexpr std::uint16_t kTrailerXor = 0x9D2E;
inline constexpr std::uint8_t kLineTypeXor = 0x6B;
inline constexpr int kCheckFirst = 16;
inline constexpr int kCheckLater = 64;

}  // namespace qmplot
