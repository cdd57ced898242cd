// The piece element kinds of the style records, registered with the stream
// and copy code by type code: the library part (2048) and the quilting
// element (4096).
#include "model/element_registry.h"
#include "model/records/library_part.h"
#include "model/records/quilt.h"

namespace {

std::unique_ptr<CGPPrimitive> MakeGroupWare(CGPattern* p, int) { return std::make_unique<CGPGroupWare>(p); }
int SkipGroupWare(CArchive& ar, const CStreamContext&) { return CGPGroupWare::SkipRead(ar); }

std::unique_ptr<CGPPrimitive> MakeQuilt(CGPattern* p, int) { return std::make_unique<CGPQuilt>(p); }
int SkipQuilt(CArchive& ar, const CStreamContext& c) { return CGPQuilt::SkipRead(ar, c.version); }

}  // namespace

void RegisterRecordKinds() {
    RegisterPieceKind({kGroupWare, kAnySubtype, &MakeGroupWare, &SkipGroupWare});
    RegisterPieceKind({kQuilt, kAnySubtype, &MakeQuilt, &SkipQuilt});
}
