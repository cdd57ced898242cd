#include "model/curves/curve_kinds.h"

#include "model/element_registry.h"
#include "model/pattern.h"

void CGPPairedCurve::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    if (!oldElement || m_pPartner != oldElement) return;
    m_pPartner = dynamic_cast<CGPCurve*>(newElement);
    SetModified(-1);
}

void CGPDerivedCurve::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    if (!oldElement || m_pSource != oldElement) return;
    m_pSource = dynamic_cast<CGPCurve*>(newElement);
    SetModified(-1);
}

void CGPDerivedCurve::SetSource(CGPCurve* source, int flag) {
    m_pSource = source;
    m_bIsSeamLine = flag;
    SetModified(-1);
}

void CGPPairedCurve::GetCutAndNetLines(int size, CPointList& cut, CPointList& net, bool unfolded) {
    cut.clear();
    net.clear();
    if (!Fresh(size)) return;
    const SizeCache& c = m_cache[size];
    CPointList outline = unfolded ? c.unfoldedPoints : c.points;
    CPointList seamLine = unfolded ? c.unfoldedSeamPoints : c.seamPoints;
    bool hasSeam = m_bHasSeam != 0;
    if (auto* partner = dynamic_cast<CGPDerivedCurve*>(m_pPartner)) {
        CPointList other;
        if (unfolded) partner->GetUnfoldedPoints(size, other);
        else partner->GetPoints(size, other);
        hasSeam = true;
        if (partner->GetFlag()) {
            seamLine = other;
        } else {
            seamLine = outline;
            outline = other;
        }
    }
    if (!hasSeam) {
        cut = net = outline;
        return;
    }
    cut = m_bSeamOutside ? seamLine : outline;
    net = m_bSeamOutside ? outline : seamLine;
}

void CGPOutline::GetCutAndNetLines(int size, CPointList& cut, CPointList& net) {
    CGPPairedCurve::GetCutAndNetLines(size, cut, net, GetPattern() && GetPattern()->IsSymmetric());
}

bool CGPPairedCurve::GetBoundaryLines(int size, CPointList& net, CPointList& cut) {
    GetCutAndNetLines(size, cut, net, GetPattern() && GetPattern()->IsSymmetric());
    return !net.empty();
}

CGPCurve* CGPOutline::NewSameKind() const { return new CGPOutline(GetPattern()); }
CGPCurve* CGPInnerOutline::NewSameKind() const { return new CGPInnerOutline(GetPattern()); }
CGPCurve* CGPOutlineEx::NewSameKind() const { return new CGPOutlineEx(GetPattern()); }
CGPCurve* CGPInnerOutlineEx::NewSameKind() const { return new CGPInnerOutlineEx(GetPattern()); }

std::unique_ptr<CGPCurve> MakePatternCurve(CGPattern* pattern, int type) {
    switch (type) {
    case kOutline: return std::make_unique<CGPOutline>(pattern);
    case kInnerOutline: return std::make_unique<CGPInnerOutline>(pattern);
    case kOutlineEx: return std::make_unique<CGPOutlineEx>(pattern);
    case kInnerOutlineEx: return std::make_unique<CGPInnerOutlineEx>(pattern);
    default: return nullptr;
    }
}

namespace {
template <int Type> std::unique_ptr<CGPPrimitive> MakeKind(CGPattern* pattern, int) {
    return MakePatternCurve(pattern, Type);
}
int SkipPaired(CArchive& ar, const CStreamContext& c) { return CGPOutline::SkipArchive(ar, c.version); }
int SkipDerived(CArchive& ar, const CStreamContext& c) { return CGPDerivedCurve::SkipArchive(ar, c.version); }
}  // namespace

void RegisterCurveKinds() {
    RegisterPieceKind({kOutline, kAnySubtype, &MakeKind<kOutline>, &SkipPaired});
    RegisterPieceKind({kInnerOutline, kAnySubtype, &MakeKind<kInnerOutline>, &SkipPaired});
    RegisterPieceKind({kOutlineEx, kAnySubtype, &MakeKind<kOutlineEx>, &SkipDerived});
    RegisterPieceKind({kInnerOutlineEx, kAnySubtype, &MakeKind<kInnerOutlineEx>, &SkipDerived});
}
