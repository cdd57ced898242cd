// The passes every stitch-file reader runs over its decoded records: from
// displacements to positions, merged sequin ejects, device selects, thread
// cuts and tie-ins.
#pragma once

#include "templates/stitch/stitch_record.h"

// Records hold displacements in machine orientation; afterwards absolute
// positions in the model's orientation, starting from (startX, startY).
void AccumulatePositions(CStitchList& list, double startX, double startY);
// Sequin ejects that follow one another at one position become one record.
void MergeSequinEjects(CStitchList& list);
// How a colour change numbers the devices after it.
enum class DeviceFoldMode { kToggle, kValue };
// Zero-length stitches after a colour change become device selects.
void FoldDeviceStitches(CStitchList& list, DeviceFoldMode mode);
// A stitch followed by at least n plain jumps is marked as a thread cut.
void MarkTrims(CStitchList& list, int n);
// The first stitch, and the first after every colour change or cut.
void MarkTieIns(CStitchList& list);
