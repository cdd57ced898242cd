// The Z key's quick size alignment at the selected grade points: each
// press steps the graded nest of a piece through the ways of aligning its
// sizes at the points (both directions, y only, x only, then back to the
// alignment it had), or, with two points of one piece, along the line
// through them and back.
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

class CGDPoint;

class CQuickSizeAlignment {
public:
    // One press with the selected design points in selection order. The
    // undo step is recorded (saveUndo) just before the piece changes;
    // false when nothing was done.
    bool Press(const std::vector<CGDPoint*>& selected, COLORREF colour, const std::function<void()>& saveUndo);
    // The next press starts a new sequence (the style was replaced).
    void Reset() { *this = CQuickSizeAlignment(); }
    int GetStep() const { return m_step; }

private:
    int m_step = 0;
    // Compared only, never followed: the points of the previous press.
    const CGDPoint* m_last1 = nullptr;
    const CGDPoint* m_last2 = nullptr;
    // Per size, where the piece's two alignment points stood when the
    // sequence started.
    std::vector<CPoint> m_captured1, m_captured2;
};
