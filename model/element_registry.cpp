#include "model/element_registry.h"

#include <algorithm>
#include <vector>

#include "model/design_element.h"
#include "model/mtm_primitive.h"
#include "model/piece_element.h"

namespace {

struct Registry {
    std::vector<CDesignKind> design;
    std::vector<CPieceKind> pieces;
    std::vector<CMTMKind> mtm;
    std::vector<std::pair<int, PieceParamsGetter>> paramGetters;
    bool builtInsDone = false;
};

Registry& TheRegistry() {
    static Registry registry;
    if (!registry.builtInsDone) {
        // Set first: the built-in registration comes back through here.
        registry.builtInsDone = true;
        RegisterBuiltInElementKinds();
    }
    return registry;
}

template <class T, class Same>
void Replace(std::vector<T>& list, const T& entry, Same same) {
    auto it = std::find_if(list.begin(), list.end(), same);
    if (it != list.end()) *it = entry;
    else list.push_back(entry);
}

}  // namespace

void RegisterDesignKind(const CDesignKind& kind) {
    Replace(TheRegistry().design, kind, [&](const CDesignKind& k) { return k.code == kind.code; });
}

void RegisterPieceKind(const CPieceKind& kind) {
    Replace(TheRegistry().pieces, kind,
            [&](const CPieceKind& k) { return k.code == kind.code && k.subtype == kind.subtype; });
}

void RegisterMTMKind(const CMTMKind& kind) {
    Replace(TheRegistry().mtm, kind, [&](const CMTMKind& k) { return k.kind == kind.kind; });
}

const CDesignKind* FindDesignKind(int code) {
    for (const CDesignKind& k : TheRegistry().design)
        if (k.code == code) return &k;
    return nullptr;
}

const CPieceKind* FindPieceKind(int code, int subtype) {
    const bool typed = PieceCodeHasSubtype(code);
    for (const CPieceKind& k : TheRegistry().pieces)
        if (k.code == code && (!typed || k.subtype == subtype)) return &k;
    return nullptr;
}

const CMTMKind* FindMTMKind(int kind) {
    for (const CMTMKind& k : TheRegistry().mtm)
        if (k.kind == kind) return &k;
    return nullptr;
}

bool PieceCodeHasSubtype(int code) {
    return code == kDart || code == kLinkedDart || code == kPleat || code == kLinkedPleat;
}

bool PieceCodeHasValue(int code) { return code == kPleat || code == kLinkedPleat; }

void RegisterPieceParamsGetter(int code, PieceParamsGetter getter) {
    auto& list = TheRegistry().paramGetters;
    std::erase_if(list, [&](const auto& e) { return e.first == code; });
    list.emplace_back(code, getter);
}

void GetPieceParams(const CGPPrimitive& element, int& subtype, int& value) {
    subtype = 0;
    value = 0;
    for (const auto& [code, getter] : TheRegistry().paramGetters)
        if (code == element.GetType() && getter) getter(element, subtype, value);
}

std::unique_ptr<CGDPPrimitive> MakeDesignElement(CGStyle* style, int code) {
    const CDesignKind* k = FindDesignKind(code);
    return k && k->makeForStyle ? k->makeForStyle(style) : nullptr;
}

std::unique_ptr<CGDPPrimitive> MakeDesignElement(CGPattern* pattern, int code) {
    const CDesignKind* k = FindDesignKind(code);
    return k && k->makeForPattern ? k->makeForPattern(pattern) : nullptr;
}

std::unique_ptr<CGPPrimitive> MakePieceElement(CGPattern* pattern, int code, int subtype, int value) {
    const CPieceKind* k = FindPieceKind(code, subtype);
    return k && k->make ? k->make(pattern, value) : nullptr;
}

std::unique_ptr<CGMTMPrimitive> MakeMTMObject(CGPattern* pattern, int kind) {
    const CMTMKind* k = FindMTMKind(kind);
    return k && k->make ? k->make(pattern) : nullptr;
}

int DesignAfterRead(const CGDPPrimitive& element) {
    const CDesignKind* k = FindDesignKind(element.GetType());
    return k && k->afterRead ? k->afterRead(element) : kKeepAfterRead;
}

const CPieceKind* FindPieceKindOf(const CGPPrimitive& element) {
    int subtype = 0, value = 0;
    GetPieceParams(element, subtype, value);
    return FindPieceKind(element.GetType(), PieceCodeHasSubtype(element.GetType()) ? subtype : kAnySubtype);
}

int PieceAfterRead(const CGPPrimitive& element) {
    const CPieceKind* k = FindPieceKindOf(element);
    return k && k->afterRead ? k->afterRead(element) : kKeepAfterRead;
}
