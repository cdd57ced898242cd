// What darts and pleats refer to: structure points and curves of their
// pattern, and piece curves or partners of the same pattern. Each reference
// is a pointer while the element lives and a stored number between reading
// (or copying) and resolving; both sides are kept here so that every kind
// reads, writes, resolves, replaces and marks its references the same way.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/per_size.h"
#include "platform/types.h"

class CArchive;
class CGDPPrimitive;
class CGPattern;
class CGPPrimitive;

class CDesignRefs {
public:
    explicit CDesignRefs(int count) : m_refs(count, nullptr), m_stored(count, -1) {}

    int Count() const { return static_cast<int>(m_refs.size()); }
    CGDPPrimitive* Get(int i) const { return i >= 0 && i < Count() ? m_refs[i] : nullptr; }
    void Set(int i, CGDPPrimitive* e) {
        if (i >= 0 && i < Count()) m_refs[i] = e;
    }
    // Every reference is set, and each of the first `points` is a structure
    // point (the rest may be any structure element; curves are asked for
    // their polyline).
    bool Complete(int points) const;
    bool RefersTo(const CGDPPrimitive* e, int count) const;
    // Replaces among the first count; true when anything changed.
    bool Replace(const CGDPPrimitive* oldRef, CGDPPrimitive* newRef, int count);
    void MarkUsed() const;
    void RegisterDependant(CGPPrimitive* owner) const;

    // Numbers in the pattern's structure list, -1 for none.
    void Write(CArchive& ar, const CGPattern* pattern) const;
    // Reads the first count numbers; the others become -1.
    void Read(CArchive& ar, int count);
    // The numbers of the source's references in the source's pattern.
    void StoreFrom(const CDesignRefs& source, const CGPattern* sourcePattern);
    void Resolve(const CGPattern* pattern);

    // The position of reference i (a structure point) in the size.
    CPoint Position(int i, int size) const;
    // The polyline of reference i (a structure curve) in the size.
    CPointList Polyline(int i, int size) const;

private:
    std::vector<CGDPPrimitive*> m_refs;
    std::vector<int> m_stored;
};

// A reference to another piece element of the same pattern (a curve or a
// partner), stored as its list index.
struct CPieceRef {
    CGPPrimitive* ptr = nullptr;
    int stored = -1;

    void Write(CArchive& ar, const CGPattern* pattern) const;
    void Read(CArchive& ar);
    void StoreFrom(const CPieceRef& source, const CGPattern* sourcePattern);
    void Resolve(const CGPattern* pattern);
    bool Replace(const CGPPrimitive* oldRef, CGPPrimitive* newRef);
};

// Small stream helpers of the dart and pleat records.
void PutInt(CArchive& ar, int v);
int GetInt(CArchive& ar);
// Reads past n ints; throws as the archive does.
void SkipIntFields(CArchive& ar, int n);
// Points as x, y; a list as its count, then its points. Mirrored about
// a*x + b*y + c = 0 when mirror is set.
struct CMirrorLine {
    bool on = false;
    double a = 0, b = 0, c = 0;
};
void PutPoint(CArchive& ar, CPoint p, const CMirrorLine& mirror);
void PutPointList(CArchive& ar, const CPointList& list, const CMirrorLine& mirror);

// The pattern's symmetry axis of the size as a mirror line (off when the
// pattern has none).
CMirrorLine SymmetryMirrorLine(const CGPattern* pattern, int size);

// Which record fills each of the two places of a dart's or pleat's export
// record, by the curve it lies on: 0 none, 1 the outline record, 2 the seam
// record. A curve paired with a partner writes the outline record once, in
// the place its flags pick; one with a seam allowance writes both, in the
// order its seam flag gives.
std::pair<int, int> ExportRecordPlaces(const CGPPrimitive* curve);

// Each coordinate the rounded mean of the two (MidPoint as a value).
CPoint MidPointRounded(CPoint a, CPoint b);
// Units per millimetre of the element's style (the default when it has none).
int UnitsPerMMOf(const CGPattern* pattern);
// The style's file version, the current one when the pattern has no style.
int StyleVersionOf(const CGPattern* pattern);
