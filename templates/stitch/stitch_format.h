// The five machine stitch file formats, chosen by a path's extension, and
// the largest step each record can carry.
#pragma once

#include <string>

enum class StitchFormat { kNone, kDsr, kDst, kDsb, kDsz, kTbf };

// The extension from the last "." to the end, lower-cased; the whole path
// when it has no ".".
std::string StitchExtension(const std::string& path);
// The format of a path; kNone for any other extension.
StitchFormat StitchFormatOfPath(const std::string& path);

// Largest displacement per axis and record, in 0.1 mm. A longer step is
// split into jumps of at most this length before the record that ends it.
constexpr int kDstMaxStep = 121;   // five balanced-ternary digits
constexpr int kDsrMaxStep = 255;   // one magnitude byte and a sign bit
constexpr int kDsbMaxStep = 255;
constexpr int kDszMaxStep = 255;
constexpr int kTbfMaxStep = 127;   // signed bytes: -128 is left unused so that both signs reach as far

int StitchMaxStep(StitchFormat format);

// Header sizes and the byte that ends the 3-byte formats.
constexpr int kDsrHeaderSize = 256;
constexpr int kDstHeaderSize = 512;
constexpr int kTbfHeaderSize = 1536;
constexpr unsigned char kStitchFileEnd = 0x1A;

// Readers refuse files larger than this (about 2.8 million records).
constexpr long kStitchFileMaxBytes = 8L * 1024 * 1024;
