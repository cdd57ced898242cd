#include "model/stream_framing.h"

#include <cstdio>
#include <cstring>

#include "model/stream_format.h"
#include "platform/archive.h"

void WriteFrameStart(CArchive& ar, int ordinal) {
    ar.Write("Start", kvt::kFrameStartBytes);
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%d", ordinal);
    ar.Write(digits, kvt::kFrameOrdinalBytes);
}

void WriteFrameEnd(CArchive& ar) { ar.Write("End", kvt::kFrameEndBytes); }

void SkipFrameStart(CArchive& ar, int version) {
    if (version < kvt::kVersionFraming) return;
    char bytes[kvt::kFrameStartBytes + kvt::kFrameOrdinalBytes];
    ar.ReadExact(bytes, sizeof bytes);
}

void SkipFrameEnd(CArchive& ar, int version) {
    if (version < kvt::kVersionFraming) return;
    char bytes[kvt::kFrameEndBytes];
    ar.ReadExact(bytes, sizeof bytes);
}

std::size_t FramedRecordMinBytes(int version) {
    const std::size_t frame = kvt::kFrameStartBytes + kvt::kFrameOrdinalBytes + kvt::kFrameEndBytes;
    return 4 + (version >= kvt::kVersionFraming ? frame : 0);
}
