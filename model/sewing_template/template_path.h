// Steps that the template's path computations share: positions of the line
// records' points, the key points where stitching must cut, unfolding a
// path across the piece's symmetry axis and applying the end extensions.
#pragma once

#include <utility>
#include <vector>

#include "model/sewing_template/line_record.h"
#include "platform/types.h"

struct CGCtrlPointRec;

// The position of a structure point in the size; false for null or for an
// element that is no point.
bool TemplatePointPosition(const CGDPPrimitive* e, int size, CPoint& out);

// Key points of the line records in record order, each once. With sewing
// data the control points' speed levels and attachment records come along
// (and make their points key points).
struct CTemplateKeys {
    CPointList keys;
    std::vector<std::pair<CPoint, int>> speeds;
    std::vector<std::pair<CPoint, const CGCtrlPointRec*>> attached;
    void Add(CPoint p);
};
void CollectTemplateKeys(const std::vector<const CGQuiltSegment*>& records, int size, bool sewingData,
                         CTemplateKeys& out);

// Whether p lies within tol of the line through a1 and a2.
bool IsNearAxis(CPoint p, CPoint a1, CPoint a2, double tol);

// Joins the path with its mirror image when one of its ends lies on the
// axis a1-a2 (within tol): the meeting point becomes the midpoint of the two
// ends and is appended to keys. Otherwise mirror holds the mirrored path.
// Returns whether the path was unfolded; only the start is tried first.
bool UnfoldAcrossAxis(CPointList& path, CPointList& mirror, CPoint a1, CPoint a2, double tol, CPointList& keys);

// A positive value moves the end point outward along its end segment; a
// negative one cuts that length off the end, unless it is longer than the
// path. Lists of fewer than 2 points stay as they are.
void ExtendPathStart(int upm, CPointList& path, int e);
void ExtendPathEnd(int upm, CPointList& path, int e);

// Removes from the path each key point that lies on a straight run (its
// first occurrence, with both neighbours exactly collinear), except the
// points listed in exempt.
void RemoveStraightKeys(CPointList& path, const CPointList& keys, const CPointList& exempt);
