// Where the holes of a drill element, or the button holes of a button-hole
// element, lie: on one structure point, or in groups along a structure curve
// of the piece, laid out anew for every size. Both elements keep one of
// these and add what each hole is (an attribute record or a button-hole
// shape).
//
// Along a curve the groups are either spread evenly between a start and an
// end point (mode 0) or stepped from the start point in one direction with a
// gap after each group (mode 1).
#pragma once

#include <vector>

#include "model/draw_forward.h"
#include "platform/types.h"

class CGDPPrimitive;
class CGDPoint;
class CGPattern;
class CGPPrimitive;

// A damaged record cannot make one size hold more holes than this.
constexpr int kMaxHolesPerSize = 10000;

class CHoleLayout {
public:
    // The rules differ in one test of mode 0: the drill asks the part between
    // start and end point to hold the groups with their spacing, the button
    // hole only the two offsets.
    enum Rule { kDrillRule, kButtonHoleRule };

    explicit CHoleLayout(int sizeCount);

    // One hole per size on a structure point.
    void SetSingle(CGDPPrimitive* anchor);
    // Every value at once; per-size arrays shorter than the size count leave
    // the remaining sizes at their defaults.
    void SetAll(CGDPPrimitive* anchor, int mode, const std::vector<int>& groupCounts, CGDPoint* startPoint,
                int forward, const std::vector<int>& startOffsets, CGDPoint* endPoint,
                const std::vector<int>& endOffsets, int showFirst, int showLast, int perGroup,
                const std::vector<int>& spacing, const std::vector<std::vector<int>>& gaps);

    // The hole centres of the size, in placement order.
    CPointList Positions(int size, int unitsPerMM, Rule rule) const;
    // The anchor's polyline in the size, without a closed curve's repeated
    // first point; empty for an anchor that is no curve.
    CPointList AnchorPolyline(int size) const;

    void InsertSize(int index);
    void RemoveSize(int index);
    // Every per-size array brought to the size count.
    void FitSizes(int sizeCount);
    void Scale(double factor);

    bool ReplaceRef(CGDPPrimitive* oldRef, CGDPPrimitive* newRef);
    void GetRefs(std::vector<CGDPPrimitive*>& out) const;
    bool RefersTo(const CGDPPrimitive* e) const;
    void MarkRefsUsed() const;
    void RegisterWith(CGPPrimitive* element) const;
    void ResolveRefs(const CGPattern* pattern);
    // Copies the values; the references become the source's numbers in its
    // pattern, for a later ResolveRefs.
    void CopyNumbered(const CHoleLayout& source, const CGPattern* sourcePattern);

    // Record items 1 to 8: the three references, mode, direction, show flags
    // and holes per group.
    void WriteHead(CArchive& ar, const CGPattern* pattern) const;
    void ReadIds(CArchive& ar);
    void ReadHeadRest(CArchive& ar);
    // Per size: group count, start offset, end offset, spacing, gap count, gaps.
    void WriteSizes(CArchive& ar) const;
    void ReadSizes(CArchive& ar, int sizeCount);
    static void SkipSizes(CArchive& ar, int sizeCount);
    // The layout of older files: one group count and two offsets for every
    // size, one group of one hole between start and end point. Returns the
    // group count, which also counts the hole records that follow.
    int ReadOldValues(CArchive& ar, int sizeCount);
    // Whether count records of recordBytes each can follow in the stream.
    static bool HoldsRecords(const CArchive& ar, int count, int recordBytes);

    CGDPPrimitive* m_pAnchor = nullptr;
    int m_nPlaceMode = 0;
    int m_bForward = 1;
    std::vector<int> m_aGroupCount;
    CGDPoint* m_pStartPoint = nullptr;
    std::vector<int> m_aStartOffset;
    CGDPoint* m_pEndPoint = nullptr;
    std::vector<int> m_aEndOffset;
    int m_bShowFirst = 1;
    int m_bShowLast = 1;
    int m_nPerGroup = 1;
    std::vector<int> m_aSpacing;
    std::vector<std::vector<int>> m_aGaps;
    int m_nAnchorId = -1;
    int m_nStartId = -1;
    int m_nEndId = -1;

private:
    void FromStart(int size, int unitsPerMM, const CPointList& curve, bool closed, CPointList& out) const;
    void Between(int size, int unitsPerMM, Rule rule, const CPointList& curve, bool closed, CPointList& out) const;
};
