// What the adjust tool and its sub-tools share: counts typed with the digit
// keys, the snap search of a dragged point over the pieces in the work
// area, and the prompt and cursor ids of the family.
#pragma once

#include "platform/types.h"

class CGDPoint;
class CGPattern;
class CGStyle;
class CPickResult;

inline constexpr int kAdjustCursor = 589;
inline constexpr int kAdjustCursorProportional = 842;
inline constexpr int kAdjustCursorParallel = 843;
inline constexpr int kPromptDrillHole = 39009;      // "单击左键调整钻孔的位置;单击右键编辑钻孔的属性"
inline constexpr int kPromptButtonHole = 39010;     // "单击左键调整扣眼的位置;单击右键编辑扣眼的属性"
inline constexpr int kPromptGroupWare = 39011;      // "组件移动、旋转、修改大小"
inline constexpr int kPromptLinePoints = 39030;     // points of lines: Insert adds, Delete removes
inline constexpr int kPromptOutlinePoints = 39031;  // outline points: Insert adds, Delete removes
inline constexpr const char* kSymmetryAxisMessage = "对称轴不允许修改!";

// A count typed with the digit keys: the digit 1 waits for a second digit
// (10 to 19), every other digit is taken at once. Returns the count, or -1
// while a 1 waits (pending is the waiting mark).
int ReadTypedCount(char digit, int& pending);

// The design point nearest to the cursor (client pixels) within tolerance
// (model units) over the pieces in the work area, other than exclude: the
// position points of the control points of outlines and inner outlines and
// the piece's own points. Its position in the size, carried into the frame
// of `into` when it belongs to another piece, goes to at. Null: none.
CGDPoint* FindSnapPointInPatterns(CGStyle* style, CGPattern* into, CPoint cursor, double tolerance, int size,
                                  const CGDPoint* exclude, CPoint& at);

// The piece element of the types in typeMask (outlines, holes, component
// groups...) of a piece in the work area nearest to the cursor (client
// pixels) within tolerance along its drawing, the base size first: a
// whole-element pick (kind 1024) with the piece, the size and the spot in
// the piece's coordinates. False: none.
bool PickPieceCurveAt(CGStyle* style, CPoint cursor, double tolerance, int typeMask, CPickResult& pick);

// The chord-height snap of a dragged curve point: the chord from first to
// last is divided into count equal parts; a target within tolerance of the
// perpendicular through a division point moves onto it (the nearest such
// line wins). height is the target's distance from the chord. False, with
// nothing changed, for a chord shorter than minLength.
bool SnapToChordDivisions(CPoint first, CPoint last, int count, double tolerance, double minLength, CPoint& target,
                          double& height);
