// The sewing template registered with the design document stream and the
// copy code under its type code.
#include "model/element_registry.h"
#include "model/sewing_template/sewing_template.h"

namespace {

std::unique_ptr<CGPPrimitive> MakeTemplate(CGPattern* pattern, int) {
    return std::make_unique<CGPLaserTemplate>(pattern);
}

int SkipTemplate(CArchive& ar, const CStreamContext& c) { return CGPLaserTemplate::SkipRead(ar, c.version); }

}  // namespace

void RegisterSewingTemplateKind() { RegisterPieceKind({kLaserTemplate, kAnySubtype, &MakeTemplate, &SkipTemplate}); }
