// Reading a style advances its pattern-number counter by the patterns read,
// as building them does; a byte-for-byte round trip compares everything but
// that field, so the read style's counter is put back to the stored value.
#pragma once

#include "model/style.h"

inline void RestoreStoredPatternCounter(CGStyle& read) {
    read.SetPatternIdCounter(read.GetPatternIdCounter() - read.GetPatternCount());
}
