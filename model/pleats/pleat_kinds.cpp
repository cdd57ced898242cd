// The pleat kinds as the stream and copy code find them: by type code and
// subtype, built with their one-sided flag.
#include <memory>

#include "model/element_registry.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"

namespace {

template <class Kind>
std::unique_ptr<CGPPrimitive> MakePleat(CGPattern* pattern, int oneSided) {
    return std::make_unique<Kind>(pattern, oneSided);
}

template <bool Linked, bool Knife>
int SkipPleat(CArchive& ar, const CStreamContext& c) {
    return CGPPleat::SkipKind(ar, c.version, Linked, Knife);
}

// A pleat whose references did not all resolve has nothing to export.
int PleatPresentInSize(const CGPPrimitive& e, int) {
    const auto* pleat = dynamic_cast<const CGPPleat*>(&e);
    return !pleat || pleat->HasCompleteRefs() ? 1 : 0;
}

void PleatParams(const CGPPrimitive& e, int& subtype, int& value) {
    const auto* pleat = dynamic_cast<const CGPPleat*>(&e);
    subtype = pleat ? pleat->GetSubtype() : 0;
    value = pleat ? pleat->IsOneSided() : 0;
}

}  // namespace

void RegisterPleatKinds() {
    RegisterPieceKind({kPleat, kPleatKnife, &MakePleat<CGPPleat1>, &SkipPleat<false, true>, nullptr, &PleatPresentInSize, nullptr});
    RegisterPieceKind(
        {kLinkedPleat, kPleatKnife, &MakePleat<CGPLinkedPleat1>, &SkipPleat<true, true>, nullptr, &PleatPresentInSize, nullptr});
    RegisterPieceKind({kPleat, kPleatBox, &MakePleat<CGPPleat2>, &SkipPleat<false, false>, nullptr, &PleatPresentInSize, nullptr});
    RegisterPieceKind(
        {kLinkedPleat, kPleatBox, &MakePleat<CGPLinkedPleat2>, &SkipPleat<true, false>, nullptr, &PleatPresentInSize, nullptr});
    RegisterPieceParamsGetter(kPleat, &PleatParams);
    RegisterPieceParamsGetter(kLinkedPleat, &PleatParams);
}
