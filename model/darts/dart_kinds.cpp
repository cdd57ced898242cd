// The dart kinds as the stream and copy code find them: by type code and
// subtype, with their skip readers and their say in the export block.
#include <memory>

#include "model/darts/fish_eye_dart.h"
#include "model/darts/inner_tapered_dart.h"
#include "model/darts/inner_v_dart.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/element_registry.h"

namespace {

template <class Kind>
std::unique_ptr<CGPPrimitive> Make(CGPattern* pattern, int) {
    return std::make_unique<Kind>(pattern);
}

template <bool Linked, const CDartLayout& Layout>
int SkipEdge(CArchive& ar, const CStreamContext& c) {
    return CGPEdgeDart::SkipKind(ar, c.version, Linked, Layout);
}

template <const CDartLayout& Layout>
int SkipInner(CArchive& ar, const CStreamContext&) {
    return CGPInnerDart::SkipKind(ar, Layout);
}

// A dart too narrow or too short in a size is left out of that size's
// export record; asking may recompute the size's cached geometry.
int PresentInSize(const CGPPrimitive& e, int size) {
    auto* dart = dynamic_cast<CGPDart*>(const_cast<CGPPrimitive*>(&e));
    return !dart || dart->IsPresentInSize(size) ? 1 : 0;
}

void DartParams(const CGPPrimitive& e, int& subtype, int& value) {
    const auto* dart = dynamic_cast<const CGPDart*>(&e);
    subtype = dart ? dart->GetSubtype() : 0;
    value = 0;
}

}  // namespace

void RegisterDartKinds() {
    RegisterPieceKind({kDart, kDartV, &Make<CGPVDart>, &SkipEdge<false, CGPDartGroupV::kLayout>, nullptr,
                       &PresentInSize, nullptr});
    RegisterPieceKind({kLinkedDart, kDartV, &Make<CGPLinkedVDart>, &SkipEdge<true, CGPDartGroupV::kLayout>, nullptr,
                       &PresentInSize, nullptr});
    RegisterPieceKind({kDart, kDartTapered, &Make<CGPDart4>, &SkipEdge<false, CGPDartGroup4::kLayout>, nullptr,
                       &PresentInSize, nullptr});
    RegisterPieceKind({kLinkedDart, kDartTapered, &Make<CGPLinkedDart4>, &SkipEdge<true, CGPDartGroup4::kLayout>,
                       nullptr, &PresentInSize, nullptr});
    RegisterPieceKind({kDart, kDartInnerV, &Make<CGPDart2>, &SkipInner<CGPDart2::kLayout>, nullptr, &PresentInSize,
                       nullptr});
    RegisterPieceKind({kDart, kDartInnerTapered, &Make<CGPDart8>, &SkipInner<CGPDart8::kLayout>, nullptr,
                       &PresentInSize, nullptr});
    RegisterPieceKind({kDart, kDartFishEye, &Make<CGPDart16>, &SkipInner<CGPDart16::kLayout>, nullptr, nullptr,
                       nullptr});
    RegisterPieceParamsGetter(kDart, &DartParams);
    RegisterPieceParamsGetter(kLinkedDart, &DartParams);
}
