#include "app/picture_loader.h"

#include <QImage>
#include <QString>
#include <cstring>

#include "model/marks/picture_image.h"

bool LoadPictureImage(const std::string& path, CPictureImage& out) {
    QImage image(QString::fromStdString(path));
    if (image.isNull()) return false;
    // ARGB32 keeps each pixel as one 32-bit word, which on this little-endian
    // platform is the blue, green, red, alpha byte order documents store.
    image = image.convertToFormat(QImage::Format_ARGB32);
    CPictureImage decoded;
    decoded.width = image.width();
    decoded.height = image.height();
    decoded.pixels.resize(static_cast<std::size_t>(decoded.Stride()) * decoded.height);
    for (int row = 0; row < decoded.height; ++row)
        std::memcpy(decoded.pixels.data() + static_cast<std::size_t>(row) * decoded.Stride(), image.constScanLine(row),
                    decoded.Stride());
    out = std::move(decoded);
    return true;
}
