// A line record: one stretch of a sewing-template path (and of a quilting
// boundary). It runs along a piece curve, or along a structure curve of the
// pattern, or straight, from a start structure point to an end structure
// point. The references are pointers while the element lives and stored
// numbers between reading (or copying) and resolving.
#pragma once

#include <vector>

class CArchive;
class CGDPPrimitive;
class CGPattern;
class CGPPrimitive;

class CGQuiltSegment {
public:
    // Bytes of one stored record: four int32.
    static constexpr int kBytes = 16;

    // The four stored numbers: curve index in the pattern's element list,
    // ids of the structure curve and of the two points; -1 for none.
    int Read(CArchive& ar);
    // Writes the numbers of the pointers in the owning pattern.
    int Write(CArchive& ar, const CGPattern* pattern) const;
    static int SkipRead(CArchive& ar);
    // Takes the numbers of the other record's pointers in its pattern.
    void StoreRefsFrom(const CGQuiltSegment& other, const CGPattern* otherPattern);
    void ResolveRefs(const CGPattern* pattern);
    bool ReplaceCurve(const CGPPrimitive* oldCurve, CGPPrimitive* newCurve);
    // Appends the structure elements of the record that are set.
    void AppendDesignRefs(std::vector<CGDPPrimitive*>& out) const;

    CGPPrimitive* m_pCurve = nullptr;        // piece curve; wins over the structure curve
    CGDPPrimitive* m_pDesignCurve = nullptr;
    CGDPPrimitive* m_pStart = nullptr;
    CGDPPrimitive* m_pEnd = nullptr;         // equal to m_pStart: the whole piece curve
    int m_nCurveIndex = -1;
    int m_nDesignCurveId = -1;
    int m_nStartId = -1;
    int m_nEndId = -1;
};
