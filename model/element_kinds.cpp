// The element kinds the program provides, registered with the stream and
// copy code by type code. A new kind adds its line here.
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/element_registry.h"

void RegisterMarkKinds();   // model/marks/mark_kinds.cpp
void RegisterHoleTextKinds();   // model/marks/hole_text_kinds.cpp
void RegisterDartKinds();   // model/darts/dart_kinds.cpp
void RegisterPleatKinds();   // model/pleats/pleat_kinds.cpp
void RegisterStructureKinds();   // model/structure/structure_kinds.cpp
void RegisterSewingTemplateKind();   // model/sewing_template/sewing_template_kind.cpp
void RegisterRecordKinds();   // model/records/record_kinds.cpp
void RegisterMTMKinds();   // model/mtm_kinds.cpp

namespace {

std::unique_ptr<CGDPPrimitive> MakePointForStyle(CGStyle* s) { return std::make_unique<CGDPoint>(s, 0xFFFFFF, 1); }
std::unique_ptr<CGDPPrimitive> MakePointForPattern(CGPattern* p) { return std::make_unique<CGDPoint>(p, 0xFFFFFF, 1); }
int SkipPoint(CArchive& ar, const CStreamContext& c) { return CGDPoint::SkipRead(ar, c.sizeCount); }

}  // namespace

void RegisterBuiltInElementKinds() {
    RegisterDesignKind({kDesignPoint, &MakePointForStyle, &MakePointForPattern, &SkipPoint});
    RegisterCurveKinds();
    RegisterMarkKinds();
    RegisterHoleTextKinds();
    RegisterDartKinds();
    RegisterPleatKinds();
    RegisterStructureKinds();
    RegisterSewingTemplateKind();
    RegisterRecordKinds();
    RegisterMTMKinds();
}
