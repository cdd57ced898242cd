// The four kinds of piece curve: the outline and the inner cut-out, and the
// paired curve each can carry when the net line and the seam line are drawn
// as two independent curves.
#pragma once

#include "model/curves/pattern_curve.h"

// Kinds 1 and 2: the partner is the paired curve, or null.
class CGPPairedCurve : public CGPCurve {
public:
    CGPPairedCurve(CGPattern* pattern, int type) : CGPCurve(pattern, type) {}
    CGPPrimitive* GetPartner() const override { return m_pPartner; }
    void SetPartner(CGPPrimitive* partner) override { m_pPartner = dynamic_cast<CGPCurve*>(partner); }
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override;
    void CopyFrom(const CGPPrimitive& source) override;
    void ResolveReferences() override;
    // Cut line and net line of the size; unfolded picks the whole symmetric piece.
    void GetCutAndNetLines(int size, CPointList& cut, CPointList& net, bool unfolded);
    // Net and cut line of the size, of the whole piece when it is symmetric.
    bool GetBoundaryLines(int size, CPointList& net, CPointList& cut) override;
    int m_nPartnerIndex = -1;

protected:
    void WriteKindFields(CArchive& ar) const override;
    int ReadKindFields(CArchive& ar, int version) override;

private:
    CGPCurve* m_pPartner = nullptr;
};

class CGPOutline : public CGPPairedCurve {
public:
    explicit CGPOutline(CGPattern* pattern) : CGPPairedCurve(pattern, kOutline) {}
    void GetCutAndNetLines(int size, CPointList& cut, CPointList& net);
    static int SkipArchive(CArchive& ar, int version);

protected:
    CGPCurve* NewSameKind() const override;
};

class CGPInnerOutline : public CGPPairedCurve {
public:
    explicit CGPInnerOutline(CGPattern* pattern) : CGPPairedCurve(pattern, kInnerOutline) {}
    using CGPPairedCurve::GetCutAndNetLines;
    static int SkipArchive(CArchive& ar, int version);

protected:
    CGPCurve* NewSameKind() const override;
};

// Kinds 8192 and 0x4000: the source is the curve of kind 1 or 2 it pairs
// with; the flag tells whether this curve is the seam line (1) or the net line.
class CGPDerivedCurve : public CGPCurve {
public:
    CGPDerivedCurve(CGPattern* pattern, int type) : CGPCurve(pattern, type) {}
    CGPPrimitive* GetSource() const override { return m_pSource; }
    void SetSource(CGPCurve* source, int flag);
    int GetFlag() const { return m_bIsSeamLine; }
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override;
    void CopyFrom(const CGPPrimitive& source) override;
    void ResolveReferences() override;
    static int SkipArchive(CArchive& ar, int version);
    int m_nSourceIndex = -1;

protected:
    void WriteKindFields(CArchive& ar) const override;
    int ReadKindFields(CArchive& ar, int version) override;

private:
    CGPCurve* m_pSource = nullptr;
    int m_bIsSeamLine = 0;
};

class CGPOutlineEx : public CGPDerivedCurve {
public:
    explicit CGPOutlineEx(CGPattern* pattern) : CGPDerivedCurve(pattern, kOutlineEx) {}

protected:
    CGPCurve* NewSameKind() const override;
};

class CGPInnerOutlineEx : public CGPDerivedCurve {
public:
    explicit CGPInnerOutlineEx(CGPattern* pattern) : CGPDerivedCurve(pattern, kInnerOutlineEx) {}

protected:
    CGPCurve* NewSameKind() const override;
};

// Makes the curve of a type code (1, 2, 8192, 0x4000); null for any other.
std::unique_ptr<CGPCurve> MakePatternCurve(CGPattern* pattern, int type);
// Registers the four kinds with the design document stream.
void RegisterCurveKinds();
