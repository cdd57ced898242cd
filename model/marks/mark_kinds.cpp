// The piece marks registered with the design document stream and the copy
// code by type code: grain lines, notches, linked notches and points.
#include "model/design_element.h"
#include "model/element_registry.h"
#include "model/marks/grain_line.h"
#include "model/marks/mark_kinds.h"
#include "model/marks/notch.h"
#include "model/marks/piece_point.h"
#include "model/pattern.h"

namespace {

template <class Kind> std::unique_ptr<CGPPrimitive> MakeMark(CGPattern* pattern, int) {
    return std::make_unique<Kind>(pattern);
}

int SkipGrainLine(CArchive& ar, const CStreamContext&) { return CGPGrainLine::SkipRead(ar); }
int SkipNotch(CArchive& ar, const CStreamContext& c) { return CGPNotch::SkipRead(ar, c.version); }
int SkipLinkedNotch(CArchive& ar, const CStreamContext& c) { return CGPLinkedNotch::SkipRead(ar, c.version); }
int SkipMarkPoint(CArchive& ar, const CStreamContext&) { return CGPPoint::SkipRead(ar); }

// A notch group of no notches is dropped after a read.
int NotchAfterRead(const CGPPrimitive& e) {
    const auto* notch = dynamic_cast<const CGPNotchBase*>(&e);
    return notch && notch->GetPlacementValue() < 1 ? kDeleteAfterRead : kKeepAfterRead;
}

std::unique_ptr<CGPPrimitive> MakeGrainLineBetween(CGPattern* pattern, CGDPPrimitive* e1, CGDPPrimitive* e2) {
    return std::make_unique<CGPGrainLine>(pattern, dynamic_cast<CGDPoint*>(e1), dynamic_cast<CGDPoint*>(e2));
}

}  // namespace

void RegisterMarkKinds() {
    RegisterPieceKind({kGrainLine, kAnySubtype, &MakeMark<CGPGrainLine>, &SkipGrainLine});
    RegisterPieceKind({kNotch, kAnySubtype, &MakeMark<CGPNotch>, &SkipNotch, &NotchAfterRead});
    RegisterPieceKind({kLinkedNotch, kAnySubtype, &MakeMark<CGPLinkedNotch>, &SkipLinkedNotch, &NotchAfterRead});
    RegisterPieceKind({kPiecePoint, kAnySubtype, &MakeMark<CGPPoint>, &SkipMarkPoint});
    CGPattern::SetGrainLineMaker(&MakeGrainLineBetween);
}
