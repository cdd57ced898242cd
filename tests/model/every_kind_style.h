// Documents that hold every element kind the model reads and writes, made
// with the model's own API and written by its own writer: the seeds of the
// design-document fuzz.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/style.h"

// A style of two graded sizes with a structure drawing (points, a decorated
// curve, a text, a guide line) and a piece carrying an outline with seam and
// stitch records (decorated and dashed), an inner outline, notches (one a
// corner notch), a grain line, drill and button holes, a text, an
// assistant line, a V-dart, knife and box pleats, a sewing template,
// quilting and a library part. Variant 1 folds the piece on a symmetry
// axis; variant 2 gives each control point its seam record of another
// type and doubles a control point on its structure point.
std::unique_ptr<CGStyle> MakeEveryKindStyle(int variant);

// The stream of each variant, with the export block.
std::vector<std::vector<std::uint8_t>> EveryKindSeeds();
