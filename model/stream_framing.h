// The "Start"/"End" framing around element records of the design document
// stream (from the framing version on) and the reading of framed lists.
#pragma once

#include <cstdint>

class CArchive;

// "Start" and the ordinal as decimal digits, zero-filled to 8 bytes.
void WriteFrameStart(CArchive& ar, int ordinal);
void WriteFrameEnd(CArchive& ar);
// Readers pass over the frame bytes without looking at them.
void SkipFrameStart(CArchive& ar, int version);
void SkipFrameEnd(CArchive& ar, int version);
// Least bytes of one framed record with a leading type code.
std::size_t FramedRecordMinBytes(int version);
