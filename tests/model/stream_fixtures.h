// Element kinds with stream records for the stream tests, a fixture style
// that uses every list of the model, and a writer of older stream layouts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/design_element.h"
#include "model/mtm_primitive.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

// A piece element anchored to one structure point of its pattern; value -1
// marks it blank (the clean-up after a read deletes it).
class StreamPiece : public CGPPrimitive {
public:
    StreamPiece(CGPattern* pattern, int type, int subtype = 0) : CGPPrimitive(pattern, type), subtype(subtype) {}
    int Read(CArchive& ar) override;
    int Write(CArchive& ar) override;
    void CopyFrom(const CGPPrimitive& source) override;
    void ResolveReferences() override;
    bool RefersToDesign(const CGDPPrimitive* e) const override { return e && e == anchor; }
    void MarkRefsUsed() override { if (anchor) anchor->SetUsed(1); }
    void RegisterWithRefs() override { if (anchor) anchor->AddPatternDependant(this); }
    void PlotDefault(CPlotDC* plot, const CPlacement& place, int size) override;

    int subtype = 0;
    int value = 0;
    CGDPPrimitive* anchor = nullptr;
    int anchorId = -1;
};

// A structure text of the style.
class StreamText : public CGDPPrimitive {
public:
    explicit StreamText(CGStyle* style) : CGDPPrimitive(style, kDesignText, 0xFFFFFF, 1) {}
    int Read(CArchive& ar) override;
    int Write(CArchive& ar) override;
    void CopyFrom(const CGDPPrimitive& source) override;
    std::string text;
};

class StreamMTM : public CGMTMPrimitive {
public:
    using CGMTMPrimitive::CGMTMPrimitive;
    int GetKind() const override { return kMTMAxis; }
    int Read(CArchive& ar) override;
    int Write(CArchive& ar) override;
    void CopyFrom(const CGMTMPrimitive& source) override { value = static_cast<const StreamMTM&>(source).value; }
    int value = 0;
};

// Registers the kinds above (drills and darts of subtype 1, texts, axes).
void RegisterStreamTestKinds();
// The export presence test of the dart kind (null: present wherever listed).
void SetDartExportTest(int (*present)(const CGPPrimitive& element, int size));

// A style with two size groups, materials, preview, accessories, rows,
// length records, structure points and a text, and `patterns` patterns
// whose last one is the shadow of the first.
std::unique_ptr<CGStyle> MakeFixtureStyle(int patterns = 3, int sizes = 3, int elementsPerPattern = 3);

std::vector<std::uint8_t> WriteStyle(CGStyle& style, int exportFlag = 1);

// Damage the older-layout writer can build into its stream.
enum class Damage {
    None, Magic, Version142, ListsMarker, ElementsMarker, PatternsMarker, NoSizes, ElementCode,
    ZeroUnits, HugeUnits,
    // Inside the pattern record:
    MaterialSizes, PatternElementCode, SizeListIndex, MTMKind, PieceCode,
};

// A stream of the given version with one structure point, one pattern and
// one empty length record, in that version's layout.
std::vector<std::uint8_t> WriteOldStream(int version, Damage damage = Damage::None);
