// The pick context the grading tools set before they snap: piece elements
// only, the point kinds and element types asked for, in one size (the base
// size), on one piece or on every piece (null), the last pick cleared.
#pragma once

#include "tools/base/pick_records.h"

inline void SetGradePickContext(CPickContext& ctx, unsigned kinds, unsigned pieceTypes, int size, CGPattern* pattern) {
    ctx.m_nPickWhat = kPickWhatPieces;
    ctx.m_nPickKinds = kinds;
    ctx.m_nPieceTypes = pieceTypes;
    ctx.m_nPickSize = size;
    ctx.m_pPickPattern = pattern;
    ctx.m_pick.Clear();
}
