#include "model/style_file_stream.h"

#include "model/style.h"
#include "platform/archive.h"

int ReadStyleStream(CGStyle& style, CArchive& ar) {
    int code = kvt::kErrorNone;
    try {
        if (style.ReadNew(ar, code) == 1) return 1;
    } catch (const CArchiveException&) {
        return kvt::kErrorDamaged;
    }
    return code < 0 ? code : kvt::kErrorDamaged;
}

void WriteStyleStream(CGStyle& style, CArchive& ar, bool primary) { style.Write(ar, primary ? 1 : 0); }

std::unique_ptr<CGStyle> CopyStyle(const CGStyle& style) {
    auto copy = std::make_unique<CGStyle>();
    // Copying reads the source only; it takes it by reference to walk its lists.
    copy->CopyFrom(const_cast<CGStyle&>(style));
    return copy;
}
