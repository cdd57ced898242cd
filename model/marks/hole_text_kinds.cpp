// Registers drill holes, button holes, texts, assistant lines and pictures
// with the design document stream by their type codes.
#include <memory>
#include <vector>

#include "model/design_element.h"
#include "model/element_registry.h"
#include "model/marks/assistant_line.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"
#include "model/marks/picture.h"
#include "model/marks/piece_text.h"

namespace {

template <class Kind>
std::unique_ptr<CGPPrimitive> MakeHoleText(CGPattern* pattern, int) {
    return std::make_unique<Kind>(pattern);
}

template <class Kind>
int Skip(CArchive& ar, const CStreamContext& c) {
    return Kind::SkipRead(ar, c.version, c.sizeCount);
}

int SkipAssistantLine(CArchive& ar, const CStreamContext& c) { return CGPAssistantLine::SkipRead(ar, c.version); }

// An assistant line whose structure curve has collapsed to fewer than two
// control points (or is gone) is dropped after a read.
int AssistantLineAfterRead(const CGPPrimitive& e) {
    const auto* line = dynamic_cast<const CGPAssistantLine*>(&e);
    if (!line) return kKeepAfterRead;
    std::vector<CMTMCtrlPoint> points;
    bool closed = false;
    const CGDPPrimitive* curve = line->GetDesignCurve();
    if (curve) curve->GetMTMCtrlPoints(points, closed);
    return points.size() < 2 ? kDeleteAfterRead : kKeepAfterRead;
}

// A text of line breaks only is dropped after a read.
int TextAfterRead(const CGPPrimitive& e) {
    const auto* text = dynamic_cast<const CGPText*>(&e);
    return text && text->IsEmpty() ? kDeleteAfterRead : kKeepAfterRead;
}

// A text shows on the mirrored half only when asked to ("在对称边显示").
int TextMirrored(const CGPPrimitive& e) {
    const auto* text = dynamic_cast<const CGPText*>(&e);
    return text && text->GetShowOnMirror();
}

// A picture without an image, or squeezed to a line in the size, is left
// out of the per-size output.
int PictureExported(const CGPPrimitive& e, int size) {
    const auto* picture = dynamic_cast<const CGPPicture*>(&e);
    return picture && picture->IsExportedInSize(size);
}

}  // namespace

void RegisterHoleTextKinds() {
    RegisterPieceKind({kDrill, kAnySubtype, &MakeHoleText<CGPDrill>, &Skip<CGPDrill>});
    RegisterPieceKind({kButtonHole, kAnySubtype, &MakeHoleText<CGPButtonHole>, &Skip<CGPButtonHole>});
    RegisterPieceKind({kAssistantLine, kAnySubtype, &MakeHoleText<CGPAssistantLine>, &SkipAssistantLine, &AssistantLineAfterRead});
    RegisterPieceKind({kPicture, kAnySubtype, &MakeHoleText<CGPPicture>, &Skip<CGPPicture>, nullptr, &PictureExported});
    RegisterPieceKind({kText, kAnySubtype, &MakeHoleText<CGPText>, &Skip<CGPText>, &TextAfterRead, nullptr, &TextMirrored});
}
