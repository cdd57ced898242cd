// The made-to-measure kinds of the pattern record: how to build each kind
// for a reader or a copy, and how to pass over its record.
#include <memory>

#include "model/element_registry.h"
#include "model/mtm_axis.h"
#include "model/mtm_rule.h"

namespace {

// Readers and copies fill in the data; a new axis starts vertical, a new
// dimension vertical too.
std::unique_ptr<CGMTMPrimitive> MakeAxis(CGPattern* p) { return std::make_unique<CGMTMAxis>(1, p); }
std::unique_ptr<CGMTMPrimitive> MakeDimension(CGPattern* p) { return std::make_unique<CGMTMRule>(kMTMVertical, p); }
int SkipAxis(CArchive& ar, const CStreamContext&) { return CGMTMAxis::SkipRead(ar); }
int SkipDimension(CArchive& ar, const CStreamContext&) { return CGMTMRule::SkipRead(ar); }

}  // namespace

void RegisterMTMKinds() {
    RegisterMTMKind({kMTMAxis, &MakeAxis, &SkipAxis});
    RegisterMTMKind({kMTMDimension, &MakeDimension, &SkipDimension});
}
