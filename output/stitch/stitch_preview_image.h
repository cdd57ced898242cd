// The picture of a machine stitch file: every stitch a short thread shaded
// from its centre colour to darker edges, on white, at a resolution.
#pragma once

#include <QImage>

#include <string>

// A 24-bit image; a file that cannot be read gives a small blank one.
QImage MakeStitchPreviewImage(const std::string& path, int dotsPerInch);
