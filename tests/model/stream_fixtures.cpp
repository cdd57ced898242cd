#include "stream_fixtures.h"

#include "model/element_registry.h"
#include "model/stream_format.h"
#include "model/stream_framing.h"
#include "platform/plot_dc.h"
#include "platform/archive.h"

namespace {

using kvt::Int;

std::unique_ptr<CGPPrimitive> MakeDrill(CGPattern* p, int) { return std::make_unique<StreamPiece>(p, kDrill); }
std::unique_ptr<CGPPrimitive> MakeDart1(CGPattern* p, int) { return std::make_unique<StreamPiece>(p, kDart, 1); }
int SkipPiece(CArchive& ar, const CStreamContext&) {
    std::int32_t v = 0;
    ar >> v >> v;
    return 1;
}
int BlankPiece(const CGPPrimitive& e) {
    return static_cast<const StreamPiece&>(e).value == -1 ? kDeleteAfterRead : kKeepAfterRead;
}
void DartParams(const CGPPrimitive& e, int& subtype, int& value) {
    subtype = static_cast<const StreamPiece&>(e).subtype;
    value = 0;
}
std::unique_ptr<CGDPPrimitive> MakeText(CGStyle* s) { return std::make_unique<StreamText>(s); }
int SkipText(CArchive& ar, const CStreamContext&) {
    std::uint32_t colour = 0;
    std::int32_t shown = 0;
    std::string text;
    ar >> colour >> shown >> text;
    return 1;
}
int BlankText(const CGDPPrimitive& e) {
    const std::string& t = static_cast<const StreamText&>(e).text;
    return t.find_first_not_of("\r\n") == std::string::npos ? kDeleteAfterRead : kKeepAfterRead;
}
std::unique_ptr<CGMTMPrimitive> MakeAxis(CGPattern* p) { return std::make_unique<StreamMTM>(p); }
int SkipAxis(CArchive& ar, const CStreamContext&) {
    std::int32_t v = 0;
    ar >> v;
    return 1;
}

}  // namespace

int StreamPiece::Read(CArchive& ar) {
    ar >> value >> anchorId;
    return 1;
}

int StreamPiece::Write(CArchive& ar) {
    ar << Int(GetType());
    if (GetType() == kDart) ar << Int(subtype);
    ar << Int(value) << Int(anchor ? anchor->GetId() : -1);
    return 1;
}

void StreamPiece::CopyFrom(const CGPPrimitive& source) {
    const auto& s = static_cast<const StreamPiece&>(source);
    value = s.value;
    subtype = s.subtype;
    anchorId = s.anchor ? s.GetPattern()->GetDesignElementIndex(s.anchor) : -1;
    anchor = nullptr;
}

void StreamPiece::ResolveReferences() { anchor = GetPattern()->GetDesignElementAt(anchorId); }

void StreamPiece::PlotDefault(CPlotDC* plot, const CPlacement&, int) { plot->DoMoveTo(GetType(), value); }

int StreamText::Read(CArchive& ar) {
    CGDPPrimitive::Read(ar);
    ar >> text;
    return 1;
}

int StreamText::Write(CArchive& ar) {
    CGDPPrimitive::Write(ar);
    ar << text;
    return 1;
}

void StreamText::CopyFrom(const CGDPPrimitive& source) {
    CGDPPrimitive::CopyFrom(source);
    text = static_cast<const StreamText&>(source).text;
}

int StreamMTM::Read(CArchive& ar) {
    ar >> value;
    return 1;
}

int StreamMTM::Write(CArchive& ar) {
    ar << Int(GetKind()) << Int(value);
    return 1;
}

void SetDartExportTest(int (*present)(const CGPPrimitive& element, int size)) {
    RegisterPieceKind({kDart, 1, &MakeDart1, &SkipPiece, nullptr, present});
}

void RegisterStreamTestKinds() {
    RegisterPieceKind({kDrill, kAnySubtype, &MakeDrill, &SkipPiece, &BlankPiece});
    RegisterPieceKind({kDart, 1, &MakeDart1, &SkipPiece, nullptr});
    RegisterPieceParamsGetter(kDart, &DartParams);
    RegisterDesignKind({kDesignText, &MakeText, nullptr, &SkipText, &BlankText});
    RegisterMTMKind({kMTMAxis, &MakeAxis, &SkipAxis});
}

namespace {

CGDPoint* AddPointTo(CGPattern* p, CPoint at) {
    auto point = std::make_unique<CGDPoint>(p, 0x00FF00, 1);
    for (int s = 0; s < p->GetStyle()->GetSizeCount(); ++s) point->SetPosition(s, at.x + 100 * s, at.y - 50 * s);
    CGDPoint* raw = point.get();
    p->AddDesignElement(std::move(point));
    return raw;
}

void FillPattern(CGStyle& style, CGPattern* p, int index, int elements) {
    const int sizes = style.GetSizeCount();
    p->SetName("Piece " + std::to_string(index));
    p->SetDescription("前片");
    p->SetCode("C" + std::to_string(index));
    p->SetRatios(1.5, 0.75);
    p->SetFold(1);
    p->SetMaxTilt(2.5);
    p->SetKnifeLoss(30);
    CPatternMaterial m;
    m.name = "面布";
    m.pieceCounts.assign(sizes, 2);
    m.secondCounts.assign(sizes, 1);
    p->GetMaterials() = {m};
    CGDPoint* a = AddPointTo(p, {1000 * index, 200});
    CGDPoint* b = AddPointTo(p, {1000 * index + 500, 900});
    p->SetSymmetryAxis(a, b);
    p->SetGradeReferenceLine(a);
    for (int k = 0; k < elements; ++k) {
        auto e = std::make_unique<StreamPiece>(p, k % 2 ? kDart : kDrill, k % 2 ? 1 : 0);
        e->value = 10 * index + k;
        e->anchor = k % 2 ? b : a;
        CGPPrimitive* raw = p->AddElement(std::move(e));
        for (int s = 0; s < sizes; ++s)
            if (s != 1 || k != 0) p->AddSizeElement(s, raw);
    }
    auto grade = std::make_unique<CGGradePoint>(p);
    grade->Set(b, {{4, 1, 250.0, ""}, {1, 2, 0, "-"}, {2, 1, 0, "胸围"}}, {{8, 1, 0.5, ""}}, 0.25);
    p->AddGradePoint(std::move(grade));
    auto line = std::make_unique<CGLineGrade>(p);
    std::vector<CPointKind> values(sizes, CPointKind{{5, 6}, 7});
    line->Set({{{0, 0}, 1}, {{300, 40}, 0}, {{600, 0}, 1}}, values, 2);
    p->AddLineGrade(std::move(line));
    auto axis = std::make_unique<StreamMTM>(p);
    axis->value = 40 + index;
    p->AddMTM(std::move(axis));
    p->SetPlacement(1, {300 * index, 50}, {10, 20}, 0.5);
    p->StorePlacementMemory(3, 1, {7, 8}, {9, 10}, 1.25);
    p->SetSymmetryDisplay(1, 1, 400);
}

}  // namespace

std::unique_ptr<CGStyle> MakeFixtureStyle(int patterns, int sizes, int elementsPerPattern) {
    RegisterStreamTestKinds();
    auto style = std::make_unique<CGStyle>("ORD-1", "衬衫", "Customer", "A fixture", "pic.png", kStyleVersion, 100);
    for (int i = 0; i < sizes; ++i)
        style->InsertSize(i, "S" + std::to_string(i), 0x10 * i, i != 2, i < 2 ? "A" : "B", i == 0 || i == 2);
    style->SetBaseSize(sizes > 1 ? 1 : 0);
    style->SetDatabaseIds(0x0000000700000005ull);
    style->AddNamedValue("面布", 0x112233);
    style->AddNamedValue("里布", 0x445566);
    style->SetPreview(0xABCDEF, {CPolylineRec{0x123456, 1, 2, {{1, 2}, {3, 4}}}});
    style->SetAccessories({CStyleAccessory{{"K1", "纽扣", "12mm", "black", "pc", 6.0, "buttons"}}});
    CGSizeTableRow* row = style->AddSizeTableRow("胸围");
    for (int s = 0; s < sizes; ++s) row->SetValue(s, 8800 + 400 * s);
    auto sp1 = std::make_unique<CGDPoint>(style.get(), 0xFF, 1);
    sp1->SetPosition(-1, 10, 20);
    CGDPoint* stylePoint = sp1.get();
    style->AddDesignElement(std::move(sp1));
    auto sp2 = std::make_unique<CGDPoint>(style.get(), 0xFF00, 1);
    sp2->SetPosition(-1, 30, 40);
    style->AddDesignElement(std::move(sp2));
    auto text = std::make_unique<StreamText>(style.get());
    text->text = "款式说明";
    style->AddDesignElement(std::move(text));
    for (int i = 0; i < patterns; ++i) {
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        FillPattern(*style, p, i, elementsPerPattern);
    }
    if (patterns >= 2) {
        CGPattern* source = style->GetPatternAt(0);
        CGPattern* shadow = style->GetPatternAt(patterns - 1);
        source->SetLinkedTwin(0, shadow);
        source->SetShadow(1);
        shadow->SetLinkedTwin(1, source);
    }
    auto record = std::make_unique<CGLengthRecord>(style.get());
    record->SetName("袖窿");
    CGLengthRecord::Item item;
    item.kind = 1;
    item.design[0] = stylePoint;
    item.points = {{0, 0}, {5, 5}};
    record->AddItem(item);
    if (patterns > 0) {
        CGLengthRecord::Item piece;
        piece.kind = 3;
        piece.pattern = style->GetPatternAt(0);
        piece.element = piece.pattern->GetElementAt(0);
        record->AddItem(piece);
    }
    style->AddMeasureRecord(std::move(record));
    style->SetViewTransform(2.5, {100, 200});
    style->SetRulerOrigin({3, 4});
    style->StoreViewMemory(2, 1.5, {5, 6}, {7, 8});
    return style;
}

std::vector<std::uint8_t> WriteStyle(CGStyle& style, int exportFlag) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    style.Write(ar, exportFlag);
    ar.Close();
    return bytes;
}

// ---- Older layouts ----

namespace {

void WriteOldPattern(CArchive& ar, int v, Damage damage) {
    if (v >= kvt::kVersionPatternNumber) ar << Int(77);
    ar << std::string("Old piece") << std::string("desc");
    if (v == kvt::kVersionFraming) ar << Int(77);
    else ar << std::string("CODE");
    ar << 1.0 << 1.0 << Int(0) << Int(2) << Int(0) << Int(1) << 0.0 << Int(0) << Int(0);
    if (damage == Damage::MaterialSizes) ar << Int(1) << std::string("面布") << Int(3) << Int(3) << Int(1) << Int(1);
    else ar << Int(1) << std::string("面布") << Int(2) << Int(3) << Int(1);
    if (v >= kvt::kVersionSecondCounts) ar << Int(2) << Int(1) << Int(0);
    ar << Int(1);   // one structure point
    if (v >= kvt::kVersionFraming) WriteFrameStart(ar, 0);
    // Pattern structure lists hold points and curves only.
    ar << Int(damage == Damage::PatternElementCode ? kDesignText : kDesignPoint) << std::uint32_t{0} << Int(1)
       << CPoint(5, 6) << CPoint(7, 8) << 0.0;   // positions of both sizes, grade angle
    if (v >= kvt::kVersionFraming) WriteFrameEnd(ar);
    if (damage == Damage::PieceCode) ar << Int(1) << Int(0x100000);
    else ar << Int(0);   // no piece elements
    if (damage == Damage::SizeListIndex) ar << Int(1) << Int(0) << Int(0);   // names element 0 of none
    else ar << Int(0) << Int(0);
    ar << Int(0) << Int(0);   // grade records
    if (v >= kvt::kVersionMTM && damage == Damage::MTMKind) ar << Int(1) << Int(9);
    else if (v >= kvt::kVersionMTM) ar << Int(0);
    ar << Int(1) << Int(-1) << Int(-1) << Int(-1) << Int(-1);
    if (v >= kvt::kVersionFraming) ar << Int(0);   // grade reference: the point
    ar << Int(-1) << Int(-1);
    ar << Int(0) << Int(-1) << Int(0) << Int(1) << CPoint(1, 2) << CPoint(3, 4) << 0.5;
    for (int i = 0; i < 5; ++i) ar << Int(0) << Int(0) << CPoint() << CPoint() << 0.0;
    if (v >= kvt::kVersionSymmetryDisplay) ar << Int(1) << Int(0) << Int(250);
}

}  // namespace

std::vector<std::uint8_t> WriteOldStream(int v, Damage damage) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    ar << (damage == Damage::Magic ? Int(0x514D4755) : kvt::kMagic) << Int(damage == Damage::Version142 ? 142 : v)
       << Int(0) << Int(damage == Damage::ZeroUnits ? 0 : damage == Damage::HugeUnits ? 0x7FFFFFFF : 100);
    for (const char* s : {"O", "Old style", "C", "D", "P"}) ar << s;
    if (v >= kvt::kVersionPreviewStyle) ar << std::uint32_t{0x808080};
    ar << Int(2);   // two preview lines, the second empty
    for (int points : {2, 0}) {
        if (v >= kvt::kVersionPreviewStyle) ar << std::uint32_t{0xFF} << Int(1) << Int(0);
        ar << Int(points);
        for (int k = 0; k < points; ++k) ar << CPoint(k, k);
    }
    ar << Int(1) << std::string("面布") << std::uint32_t{0x00FF00};
    if (damage == Damage::NoSizes) {
        ar << Int(0);
    } else {
        ar << Int(2);
        for (const char* name : {"M", "L"}) ar << name << std::uint32_t{0} << Int(1) << std::string("") << Int(0);
    }
    ar << Int(1);
    if (v >= kvt::kVersionFraming) ar << Int(11) << Int(12) << Int(5);
    if (v >= kvt::kVersionAccessories) {
        ar << Int(1);
        CAccessoryItem{"K", "N", "S", "C", "U", 2.0, "Cat"}.Write(ar);
    }
    ar << (damage == Damage::ListsMarker ? std::uint32_t{1} : kvt::kMarkerStyleLists);
    ar << Int(1) << std::string("胸围") << Int(880) << Int(920);
    ar << Int(1) << std::string("empty") << Int(1) << Int(0);   // a length record without items
    ar << LOGFONT{};
    if (v >= kvt::kVersionMarkers) ar << (damage == Damage::ElementsMarker ? std::uint32_t{1} : kvt::kMarkerElements);
    ar << kvt::MaskElementCount(1);
    for (int ordinal : {0, 1}) {
        if (v >= kvt::kVersionFraming) WriteFrameStart(ar, ordinal);
        ar << Int(damage == Damage::ElementCode ? 16 : kDesignPoint) << std::uint32_t{0xFF} << Int(1) << CPoint(1, 1)
           << CPoint(2, 2) << 0.0;
        if (v >= kvt::kVersionFraming) WriteFrameEnd(ar);
    }
    if (v >= kvt::kVersionMarkers) ar << (damage == Damage::PatternsMarker ? std::uint32_t{1} : kvt::kMarkerPatterns);
    ar << Int(1);
    WriteOldPattern(ar, v, damage);
    ar << 1.0 << CPoint() << CPoint();
    for (int i = 0; i < 5; ++i) ar << Int(0) << 1.0 << CPoint() << CPoint();
    ar << Int(0) << Int(1);
    ar << kvt::kMarkerExport << Int(0) << Int(0) << kvt::kEndMarker;
    ar.Close();
    return bytes;
}
