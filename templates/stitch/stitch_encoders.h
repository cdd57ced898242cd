// The byte layouts of the five stitch formats: headers and record encoders.
#pragma once

#include <cstdint>
#include <vector>

#include "templates/stitch/stitch_file.h"

// The design origin in 0.1 mm, model orientation.
struct CStitchOrigin {
    double x = 0.0;
    double y = 0.0;
};

// The whole file: header, records (steps longer than the format carries
// split into jumps), end. The list is already normalised.
std::vector<std::uint8_t> EncodeStitchRecords(StitchFormat format, const CStitchList& list, const CStitchExtents& e,
                                              const CStitchOrigin& origin, std::uint32_t dsrStamp);

// Balanced-ternary displacement bits of a ".dst" record (bytes 0..2); an
// axis outside -121..121 sets no bits. False when an axis was refused.
bool EncodeDstDelta(int dx, int dy, std::uint8_t bytes[3]);
// The displacement the bits of a ".dst" record stand for.
void DecodeDstDelta(const std::uint8_t bytes[3], int& dx, int& dy);
