// Two points kept together: a list element and a two-point segment of the
// dart and pleat model and of several tools.
#pragma once

#include "platform/types.h"

struct CPointPair {
    CPoint m_first;
    CPoint m_second;
    friend bool operator==(const CPointPair&, const CPointPair&) = default;
};
