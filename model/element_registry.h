// The element kinds that the design document stream and the copy code can
// build, found by their stored type code. Element records carry no length,
// so a reader can only go on past a record whose kind it knows: each kind
// registers how to build itself and how to pass over its record.
//
// Adding a kind: register it in RegisterBuiltInElementKinds()
// (element_kinds.cpp), the one place that lists them:
//   RegisterDesignKind({kDesignCurve, &MakeCurveForStyle, &MakeCurveForPattern, &SkipCurve});
//   RegisterPieceKind({kOutline, kAnySubtype, &MakeOutline, &SkipOutline});
//   RegisterMTMKind({kMTMAxis, &MakeAxis, &SkipAxis});
// Its Read starts after the leading codes (type code; subtype and value of
// darts and pleats), its Write writes them too; structure elements read and
// write their colour and visible flag through CGDPPrimitive::Read/Write.
// References to other elements are written as numbers (the owners are
// numbered while writing) and turned back into pointers by ResolveNumbers
// (structure elements) or ResolveReferences (piece elements), which the
// reader and the copy code call once every element exists. Darts and pleats
// also register a PieceParamsGetter so that copies are built with the same
// subtype and value. The optional hooks (afterRead, exportPresent,
// exportMirrored) let a kind take part in the clean-up after a read and in
// the export block. Tests may register stand-in kinds the same way; a later
// registration of a code replaces the earlier.
#pragma once

#include <memory>

#include "model/draw_forward.h"

class CGStyle;
class CGPattern;
class CGDPPrimitive;
class CGPPrimitive;
class CGMTMPrimitive;

// What a skip reader knows of the stream: the version and the size count.
struct CStreamContext {
    int version = 0;
    int sizeCount = 0;
};

// Structure elements (points, curves, texts, guide lines). Both makers build
// the element with colour 0xFFFFFF and visible flag 1, not added to a list;
// a kind that a pattern cannot own leaves makeForPattern null.
struct CDesignKind {
    int code = 0;
    std::unique_ptr<CGDPPrimitive> (*makeForStyle)(CGStyle* style) = nullptr;
    std::unique_ptr<CGDPPrimitive> (*makeForPattern)(CGPattern* pattern) = nullptr;
    // Passes over the record after its type code; 1, or 0 when it failed.
    int (*skip)(CArchive& ar, const CStreamContext& context) = nullptr;
    // What the clean-up after a read does with the element: kKeep, or
    // kDeleteAfterRead (a text of line breaks only), or kHideAfterRead (a
    // curve with fewer than 2 control points: hidden, then deleted unless used).
    int (*afterRead)(const CGDPPrimitive& element) = nullptr;
};

enum : int { kKeepAfterRead = 0, kDeleteAfterRead = 1, kHideAfterRead = 2 };

// Piece elements. Darts and pleats are told apart by their subtype; the
// other codes register with kAnySubtype. value is the pleat's construction
// value (0 for every other kind).
constexpr int kAnySubtype = -1;
struct CPieceKind {
    int code = 0;
    int subtype = kAnySubtype;
    std::unique_ptr<CGPPrimitive> (*make)(CGPattern* pattern, int value) = nullptr;
    int (*skip)(CArchive& ar, const CStreamContext& context) = nullptr;
    // kDeleteAfterRead for a blank text, an assistant line on a collapsed
    // curve, a notch placed outside its curve; null keeps every element.
    int (*afterRead)(const CGPPrimitive& element) = nullptr;
    // Marker export: whether the element's record is worth writing for the
    // size (darts and pleats too narrow there, pictures without an image are
    // left out); null writes it in every size of its list.
    int (*exportPresent)(const CGPPrimitive& element, int size) = nullptr;
    // Whether a symmetric piece gets a mirrored copy of the element (a text
    // asks its "在对称边显示" flag); null decides by the type code.
    int (*exportMirrored)(const CGPPrimitive& element) = nullptr;
};

// The clean-up verdict of an element's kind (kKeepAfterRead without a hook).
int DesignAfterRead(const CGDPPrimitive& element);
int PieceAfterRead(const CGPPrimitive& element);
// The registered kind of an element (null for a kind nobody registered).
const CPieceKind* FindPieceKindOf(const CGPPrimitive& element);

// Made-to-measure objects (1 axis, 2 rule).
struct CMTMKind {
    int kind = 0;
    std::unique_ptr<CGMTMPrimitive> (*make)(CGPattern* pattern) = nullptr;
    int (*skip)(CArchive& ar, const CStreamContext& context) = nullptr;
};

void RegisterDesignKind(const CDesignKind& kind);
void RegisterPieceKind(const CPieceKind& kind);
void RegisterMTMKind(const CMTMKind& kind);
// Null when no kind has registered the code.
const CDesignKind* FindDesignKind(int code);
const CPieceKind* FindPieceKind(int code, int subtype);
const CMTMKind* FindMTMKind(int kind);

// Which leading ints follow a piece element's type code: darts carry a
// subtype, pleats a subtype and a construction value.
bool PieceCodeHasSubtype(int code);
bool PieceCodeHasValue(int code);

// The subtype and construction value a piece element was built with, for
// the copy code; the dart and pleat kinds answer through these virtuals
// being registered here (0 for every other kind).
using PieceParamsGetter = void (*)(const CGPPrimitive& element, int& subtype, int& value);
void RegisterPieceParamsGetter(int code, PieceParamsGetter getter);
void GetPieceParams(const CGPPrimitive& element, int& subtype, int& value);

// Builds the element of a stored code (with subtype and value where the
// code has them); null for a code the program does not know.
std::unique_ptr<CGDPPrimitive> MakeDesignElement(CGStyle* style, int code);
std::unique_ptr<CGDPPrimitive> MakeDesignElement(CGPattern* pattern, int code);
std::unique_ptr<CGPPrimitive> MakePieceElement(CGPattern* pattern, int code, int subtype, int value);
std::unique_ptr<CGMTMPrimitive> MakeMTMObject(CGPattern* pattern, int kind);

// The kinds the program itself provides; called once before the first lookup.
void RegisterBuiltInElementKinds();
