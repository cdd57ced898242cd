// Made-to-measure objects of a pattern: axes and rules derive from
// CGMTMPrimitive; the pattern turns them into point records that place its
// structure points per size.
#pragma once

#include <string>
#include <vector>

#include "model/draw_forward.h"
#include "platform/types.h"

class CGPattern;
class CGDPPrimitive;
class CGDPoint;
class CGPPrimitive;

enum : int { kMTMAxis = 1, kMTMRule = 2 };

class CGMTMPrimitive {
public:
    explicit CGMTMPrimitive(CGPattern* pattern) : m_pattern(pattern) {}
    virtual ~CGMTMPrimitive() = default;
    CGMTMPrimitive(const CGMTMPrimitive&) = delete;
    CGMTMPrimitive& operator=(const CGMTMPrimitive&) = delete;

    virtual int GetKind() const = 0;
    virtual void SetModified(int /*size*/) {}
    virtual void InsertSize(int /*index*/) {}
    virtual void RemoveSize(int /*index*/) {}
    virtual int RefersTo(const CGDPPrimitive* /*element*/) const { return 0; }
    virtual void MarkRefsUsed() {}
    // Registers with the structure elements it refers to (AddDesignDependant).
    virtual void LinkRefs() {}
    virtual int Read(CArchive& /*ar*/) { return 1; }
    virtual int Write(CArchive& /*ar*/) { return 1; }
    virtual void CopyFrom(const CGMTMPrimitive& /*source*/) {}
    virtual void ResolveReferences() {}

    void SetNumber(int n) { m_number = n; }
    int GetNumber() const { return m_number; }
    CGPattern* GetPattern() const { return m_pattern; }

private:
    CGPattern* m_pattern;
    int m_number = -1;
};

// One way a point follows a reference point.
struct CGMTMComponent {
    CGDPoint* reference = nullptr;        // null: the component is empty
    CGPPrimitive* curve = nullptr;        // along-a-curve component: the piece curve
    std::string formula;
    std::vector<double> factors;          // per size
    std::vector<CPoint> vectors;          // per size

    bool IsSet() const { return reference != nullptr; }
    void Empty() { *this = CGMTMComponent(); }
};

// A control point of a piece curve or a structure curve as made-to-measure
// placement reads it.
struct CMTMCtrlPoint {
    CGDPoint* point = nullptr;
    int graded = 0;   // a grade point: a key of the curve
    int mark = 0;     // nonzero: placed by made-to-measure rules
};

// Places one structure point per size from the made-to-measure axes and rules.
struct CGMTMPointRecord {
    CGDPoint* point = nullptr;
    CGMTMComponent a;   // x follows the reference
    CGMTMComponent b;   // y follows the reference
    CGMTMComponent c;   // distance from the reference
    CGMTMComponent d;   // length along a curve from the reference
    int mark = 0;       // 1: a follow record between key points of a curve

    bool HasAnyComponent() const { return a.IsSet() || b.IsSet() || c.IsSet() || d.IsSet(); }
};
