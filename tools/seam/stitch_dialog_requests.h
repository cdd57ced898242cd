// The stitch line dialogs "缝迹线" as the values the tool hands to its host:
// a run from one point with a signed length (776), and a run between two
// points or along picked spans, with end offsets of their own (777).
// Lengths are model units of the style.
#pragma once

#include "tools/base/tool_dialog.h"
#include "tools/seam/stitch_runs.h"

inline constexpr int kStitchPointDialog = 776;
inline constexpr int kStitchRunDialog = 777;

class CStitchLineRequest : public CToolDialogRequest {
public:
    explicit CStitchLineRequest(int dialogId) : CToolDialogRequest(dialogId) {}
    int unitsPerMM = 10;
    CStitchValues values;
};

// The last values confirmed in a stitch dialog, in 1/10000 mm; the custom
// dash (on, dash, gap) is shared by every dialog that offers it.
CStitchValues& StitchLineDefaults();
// The defaults in the style's units, and back.
CStitchValues StitchDefaultsInUnits(int unitsPerMM);
void StoreStitchDefaults(const CStitchValues& units, int unitsPerMM, bool withLength);
