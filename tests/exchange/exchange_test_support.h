// Helpers of the exchange tests: fixture paths, element counts of a piece.
#pragma once

#include <string>

#include "model/element_registry.h"
#include "model/pattern.h"
#include "model/style.h"

inline std::string ExchangeFixture(const std::string& relative) {
    return std::string(QMKVT_SOURCE_DIR) + "/tests/exchange/" + relative;
}

inline int CountSizeElements(const CGPattern* pattern, int size, int type) {
    int n = 0;
    for (const CGPPrimitive* e : pattern->GetSizeElements(size)) n += e->GetType() == type ? 1 : 0;
    return n;
}

inline CGPattern* FindPiece(const CGStyle& style, const std::string& name) {
    for (int i = 0; i < style.GetPatternCount(); ++i)
        if (style.GetPatternAt(i)->GetName() == name) return style.GetPatternAt(i);
    return nullptr;
}

// Registers the element kinds once for every test of the folder.
struct ExchangeKindsRegistration {
    ExchangeKindsRegistration() { RegisterBuiltInElementKinds(); }
};
inline const ExchangeKindsRegistration g_exchangeKinds;
