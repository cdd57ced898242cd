// Image files for picture elements, decoded with Qt's image readers (the
// model keeps pictures as 32-bit rows and has no decoder of its own).
#pragma once

#include <string>

struct CPictureImage;

// Decodes the file into blue, green, red, alpha rows, top row first; false
// when Qt cannot read it.
bool LoadPictureImage(const std::string& path, CPictureImage& out);
