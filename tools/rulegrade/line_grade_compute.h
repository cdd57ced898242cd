// Grading by grade lines, on plain values in work-area coordinates: which
// side of a line a point lies on, where its foot falls, how much the line
// spreads at that foot in each size and which way the points move. The tool
// maps a piece's structure points in and out and regrades the piece.
#pragma once

#include <vector>

#include "model/grade_records.h"
#include "platform/types.h"

// Grade line modes: the direction in which the points move.
enum : int { kLineGradeVertical = 1, kLineGradeHorizontal = 2, kLineGradeAnyDirection = 3 };

// Side of p against the polyline within tol: 1 or 2 for the two sides, 3
// on the line or undecided, 0 for fewer than two points.
int ClassifyLineSide(CPoint p, const CPointList& polyline, double tol);
// Signed area of the triangle (positive for a left turn in x right, y up).
double TriangleSignedArea(CPoint p1, CPoint p2, CPoint p3);
// The foot of p on the polyline (duplicates removed first); a foot inside a
// segment, or before the start or beyond the end, is inserted into the
// polyline. (0, 0) for fewer than two points.
CPoint InsertLineFoot(CPoint p, CPointList& polyline);
// The base position farthest from its foot minus that foot; (0, 0) when the
// lists are empty or every distance is 0.
CPoint LineSideDirection(const CPointList& points, const CPointList& feet);
// The line's amount at the foot f in every size: q1 at its start, q3 at its
// end, q2 at the intermediate grade point, linear by length between them.
// values: per size x = q1, y = q2, flag = q3. middle null: no intermediate
// point (or one off the polyline).
std::vector<int> ComputeLineAmounts(CPoint f, const CPointList& polyline, const CPoint* middle,
                                    const std::vector<CPointKind>& values, int baseSize);
// Adds to every size but the base the vector of length |amount| along d
// (against d for a negative amount). positions: one per size.
void MoveLinePoint(std::vector<CPoint>& positions, CPoint d, const std::vector<int>& amounts, int baseSize);

// One grade line spreads the points: positions[i][size] in work-area
// coordinates, changed in place. line: the line's points with their
// grade-point flags; reference: the piece's reference point (base size) or
// null. unitsPerMM sets the 0.1 mm tolerance and the default directions.
void ApplyLineGrade(const std::vector<CPointKind>& line, const std::vector<CPointKind>& values, int mode,
                    const CPoint* reference, int baseSize, int unitsPerMM,
                    std::vector<std::vector<CPoint>>& positions);
