// The structure element kinds the document stream and the copy code build
// by type code: curves for the style and for patterns, texts and guide
// lines for the style only.
#include "model/element_registry.h"
#include "model/structure/design_curve.h"
#include "model/structure/design_text.h"
#include "model/structure/guide_line.h"
#include "model/structure/structure_kinds.h"

namespace {

std::unique_ptr<CGDPPrimitive> MakeCurveForStyle(CGStyle* s) { return std::make_unique<CGDCurve>(s, 0xFFFFFF, 1); }
std::unique_ptr<CGDPPrimitive> MakeCurveForPattern(CGPattern* p) { return std::make_unique<CGDCurve>(p, 0xFFFFFF, 1); }
std::unique_ptr<CGDPPrimitive> MakeText(CGStyle* s) { return std::make_unique<CGDText>(s, 0xFFFFFF, 1); }
std::unique_ptr<CGDPPrimitive> MakeGuideLine(CGStyle* s) { return std::make_unique<CGDGuideLine>(s, 0xFFFFFF, 1); }

int SkipCurve(CArchive& ar, const CStreamContext& c) { return CGDCurve::SkipRecord(ar, c.version); }
int SkipText(CArchive& ar, const CStreamContext&) { return CGDText::SkipRead(ar); }
int SkipGuideLine(CArchive& ar, const CStreamContext&) { return CGDGuideLine::SkipRead(ar); }

// A curve with fewer than two control points draws nothing: it is hidden
// after a read, and deleted unless something uses it.
int CurveAfterRead(const CGDPPrimitive& e) {
    return static_cast<const CGDCurve&>(e).GetCtrlPointCount() < 2 ? kHideAfterRead : kKeepAfterRead;
}

// A text of nothing but line breaks is dropped after a read.
int StructureTextAfterRead(const CGDPPrimitive& e) {
    const std::string& t = static_cast<const CGDText&>(e).GetString();
    return t.find_first_not_of("\r\n") == std::string::npos ? kDeleteAfterRead : kKeepAfterRead;
}

}  // namespace

void RegisterStructureKinds() {
    RegisterDesignKind({kDesignCurve, &MakeCurveForStyle, &MakeCurveForPattern, &SkipCurve, &CurveAfterRead});
    RegisterDesignKind({kDesignText, &MakeText, nullptr, &SkipText, &StructureTextAfterRead});
    RegisterDesignKind({kDesignGuideLine, &MakeGuideLine, nullptr, &SkipGuideLine});
}
