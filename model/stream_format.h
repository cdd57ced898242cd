// Constants of the design document stream (".kvt", auto-save and backup
// copies, the pattern clipboard). Every writer and reader of the format takes
// them from here; a test pins the values, because changing any of them makes
// every existing document unreadable.
#pragma once

#include <cstdint>

namespace kvt {

// The letters QMGT as a big-endian 32-bit value: a file starts 54 47 4D 51.
constexpr std::int32_t kMagic = 0x514D4754;
// Own design files begin with "QMGT" or "QMGE" (stored least significant
// byte first); the writer always writes the first.
constexpr std::uint32_t kDesignTagT = static_cast<std::uint32_t>(kMagic);
constexpr std::uint32_t kDesignTagE = 0x514D4745;
inline constexpr bool IsOwnDesignTag(std::uint32_t tag) { return tag == kDesignTagT || tag == kDesignTagE; }
constexpr int kCurrentVersion = 141;

// Section markers.
constexpr std::uint32_t kMarkerStyleLists = 0xA95491EA;   // before rows and length records
constexpr std::uint32_t kMarkerElements = 0xA8585AA5;     // before the structure elements (v >= 110)
constexpr std::uint32_t kMarkerPatterns = 0xA55A5AA5;     // before the patterns (v >= 110)
constexpr std::uint32_t kMarkerExport = 0xD395EBDC;       // start of the export block
// The last four bytes of every stream (64 6E 45 AA): the save checks them.
constexpr std::uint32_t kEndMarker = 0xAA456E64;

// The structure-element count is stored as (n + offset) ^ mask; the mask
// keeps to 16 bits.
constexpr std::int32_t kElementCountOffset = 0x2B7;
constexpr std::int32_t kElementCountMask = 0x5A3C;
// Export block: the count of exported patterns plus an offset, and the
// block's file position plus an offset, combined with a 32-bit mask.
constexpr std::int32_t kExportCountOffset = 0x1D3;
constexpr std::uint32_t kExportPositionOffset = 0x4C1;
constexpr std::uint32_t kExportPositionMask = 0x6B2E93D5;

// Version gates of the layout.
constexpr int kVersionPreviewStyle = 102;     // preview colour and polyline style fields
constexpr int kVersionMarkers = 110;          // element and pattern markers
constexpr int kVersionFraming = 113;          // "Start"/"End" framing, database ids, pattern counter
constexpr int kVersionPatternNumber = 114;    // pattern number before its name
constexpr int kVersionSecondCounts = 117;     // second per-size piece count of materials
constexpr int kVersionAccessories = 121;
constexpr int kVersionSymmetryDisplay = 126;
constexpr int kVersionLaserLinks = 128;       // laser templates keep their link numbers
constexpr int kVersionMTM = 137;              // made-to-measure objects in pattern records

// Element record framing (v >= 113): "Start", the ordinal as decimal digits
// zero-filled to 8 bytes, the record, "End". Readers skip these bytes.
constexpr int kFrameStartBytes = 5;
constexpr int kFrameOrdinalBytes = 8;
constexpr int kFrameEndBytes = 3;

// Error codes of the readers.
enum ReadError : int {
    kErrorNone = 0,
    kErrorUnknownFile = -1,      // wrong magic or a version above the current one
    kErrorDamaged = -9,          // a record failed, no sizes, an unknown element kind, a short stream
    kErrorNoListsMarker = -5,
    kErrorNoPatternsMarker = -7,
    kErrorNoElementsMarker = -8,
};

constexpr int kViewSlots = 5;

// Largest units per millimetre a reader accepts: lengths of 2000 mm (the
// default alignment span) must still fit an int.
constexpr int kMaxUnitsPerMM = 1000000;

// Points of a document lie within this many millimetres of the origin
// (100 m, far beyond any garment); a reader refuses a document with a point
// outside. At fine units the bound stops at kMaxCoordinate, so that sums and
// differences of a few coordinates still fit an int.
constexpr std::int64_t kMaxCoordinateMM = 100000;
constexpr std::int32_t kMaxCoordinate = 1 << 28;
inline constexpr std::int32_t CoordinateLimit(int unitsPerMM) {
    const std::int64_t limit = kMaxCoordinateMM * (unitsPerMM > 0 ? unitsPerMM : 1);
    return limit < kMaxCoordinate ? static_cast<std::int32_t>(limit) : kMaxCoordinate;
}

// Every int field of the stream is 32 bits.
inline constexpr std::int32_t Int(int v) { return static_cast<std::int32_t>(v); }

inline constexpr std::int32_t MaskElementCount(std::int32_t n) { return (n + kElementCountOffset) ^ kElementCountMask; }
inline constexpr std::int32_t UnmaskElementCount(std::int32_t v) { return (v ^ kElementCountMask) - kElementCountOffset; }
inline constexpr std::uint32_t MaskExportPosition(std::uint32_t p) { return (p + kExportPositionOffset) ^ kExportPositionMask; }

}  // namespace kvt
