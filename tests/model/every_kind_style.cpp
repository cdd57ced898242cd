#include "every_kind_style.h"

#include <array>

#include "model/curves/curve_kinds.h"
#include "model/darts/inner_v_dart.h"
#include "model/darts/v_dart.h"
#include "model/marks/assistant_line.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "model/records/library_part.h"
#include "model/records/quilt.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/structure/design_text.h"
#include "model/structure/guide_line.h"
#include "platform/archive.h"

namespace {

// Model units: 100 per millimetre; the piece is 400 x 300 mm, size 1 is
// graded 20 mm wider and 10 mm longer.
constexpr int kPieceW = 40000, kPieceH = 30000;

template <class Owner> CGDPoint* KindPoint(Owner* owner, CPoint at, CPoint grade = {}) {
    auto point = std::make_unique<CGDPoint>(owner, 0, 1);
    point->SetPosition(0, at);
    point->SetPosition(1, at + grade);
    CGDPoint* raw = point.get();
    owner->AddDesignElement(std::move(point));
    return raw;
}

template <class Owner>
CGDCurve* KindCurve(Owner* owner, const std::vector<CGDPoint*>& points, int kind = CPK_CORNER) {
    auto curve = std::make_unique<CGDCurve>(owner, RGB(200, 0, 0), 1);
    CtrlPointOwnedList list;
    for (CGDPoint* p : points) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = kind;
        cp->designPoint = p;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    owner->AddDesignElement(std::move(curve));
    return raw;
}

template <class Kind> Kind* OnPiece(CGPattern* pattern, std::unique_ptr<Kind> element) {
    auto* raw = static_cast<Kind*>(pattern->AddElement(std::move(element)));
    pattern->AddSizeElement(-1, raw);
    return raw;
}

std::unique_ptr<CGQuiltSegment> Segment(CGDPPrimitive* from, CGDPPrimitive* to) {
    auto s = std::make_unique<CGQuiltSegment>();
    s->m_pStart = from;
    s->m_pEnd = to;
    return s;
}

LOGFONT KindFont(int escapement) {
    LOGFONT font;
    font.lfHeight = 900;
    font.lfEscapement = escapement;
    font.lfFaceName = "Sans";
    return font;
}

// The outline: corners, an opening for the V-dart on the top edge, a curve
// stretch on the right edge, all graded in size 1.
CGPOutline* KindOutline(CGPattern* pattern, int variant) {
    struct At { CPoint p; CPoint grade; int kind; };
    const At points[] = {
        {{0, 0}, {0, 0}, CPK_CORNER},
        {{8000, 0}, {400, 0}, CPK_OPENING_START},
        {{10000, 0}, {600, 0}, CPK_OPENING_END},
        {{kPieceW, 0}, {2000, 0}, CPK_CORNER},
        {{kPieceW + 1500, kPieceH / 2}, {2000, 500}, CPK_CURVE},
        {{kPieceW, kPieceH}, {2000, 1000}, CPK_CORNER},
        {{0, kPieceH}, {0, 1000}, CPK_CORNER},
    };
    auto outline = std::make_unique<CGPOutline>(pattern);
    int index = 0;
    for (const At& a : points) {
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = a.kind;
        cp->m_pPoint = KindPoint(pattern, a.p, a.grade);
        CGPCtrlPoint* raw = outline->AddCtrlPointTail(std::move(cp));
        const int type = variant == 2 ? 1 + index % 4 : 1;
        raw->SetSeamRec(std::make_unique<CGPSeamRec>(raw, 1000 + 100 * index, 1000, type, index % 2, 0, 0, nullptr));
        ++index;
    }
    CGPOutline* curve = OnPiece(pattern, std::move(outline));
    // Topstitching: a wave and dashes round the piece from the first
    // corner, scallops and a double line along the bottom edge.
    auto stitch = std::make_unique<CGPStitchRec>();
    stitch->m_out = CStitchHalf{1, 0, 1, 1, 500, 0, 0, 600, 200, 20000, 1, 300, 200};
    curve->GetCtrlPointByIndex(0)->SetStitchRec(std::move(stitch));
    auto bottom = std::make_unique<CGPStitchRec>();
    bottom->m_out = CStitchHalf{1, 1, 4, 8, 400, 300, 0, 800, 250};
    curve->GetCtrlPointByIndex(5)->SetStitchRec(std::move(bottom));
    auto end = std::make_unique<CGPStitchRec>();
    end->m_in = CStitchHalf{1, 1, 4, 2, 400, 300, 0, 700, 300};
    curve->GetCtrlPointByIndex(6)->SetStitchRec(std::move(end));
    if (variant == 2) {
        // A second control point on the structure point of the third corner.
        auto twin = std::make_unique<CGPCtrlPoint>();
        twin->m_nKind = CPK_CORNER;
        twin->m_pPoint = curve->GetCtrlPointByIndex(3)->m_pPoint;
        curve->InsertCtrlPointAfter(3, std::move(twin), false);
    }
    return curve;
}

void KindInnerOutline(CGPattern* pattern) {
    auto inner = std::make_unique<CGPInnerOutline>(pattern);
    for (CPoint at : {CPoint(26000, 20000), CPoint(34000, 20000), CPoint(34000, 26000), CPoint(26000, 26000)}) {
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = CPK_CORNER;
        cp->m_pPoint = KindPoint(pattern, at, {300, 300});
        inner->AddCtrlPointTail(std::move(cp));
    }
    OnPiece(pattern, std::move(inner));
}

void KindDartsAndPleats(CGPattern* pattern, CGPOutline* outline) {
    CGDPoint* leg1 = outline->GetCtrlPointByIndex(1)->m_pPoint;
    CGDPoint* leg2 = outline->GetCtrlPointByIndex(2)->m_pPoint;
    CGDPoint* tip = KindPoint(pattern, {9000, 7000}, {500, 200});
    auto* dart = OnPiece(pattern, std::make_unique<CGPVDart>(pattern));
    dart->SetDrillAttributes(0, 300);
    dart->SetNotchAttributes(0, kNotchT, 500, 300);
    dart->SetParams(outline, leg1, leg2, tip, KindCurve(pattern, {leg1, tip}), 800);

    CGDPoint* in1 = KindPoint(pattern, {4000, 12000});
    CGDPoint* in2 = KindPoint(pattern, {6000, 12000});
    CGDPoint* inTip = KindPoint(pattern, {5000, 20000}, {0, 500});
    OnPiece(pattern, std::make_unique<CGPDart2>(pattern))->SetParams(in1, in2, inTip, KindCurve(pattern, {in1, inTip}), 300, 300);

    auto edge = [&](int x, int dx) {
        return std::array<CGDPoint*, 4>{KindPoint(pattern, {x, 0}, {dx, 0}), KindPoint(pattern, {x, kPieceH}, {dx, 1000}),
                                        KindPoint(pattern, {x + 2000, 0}, {dx, 0}),
                                        KindPoint(pattern, {x + 2000, kPieceH}, {dx, 1000})};
    };
    const auto knife = edge(16000, 800);
    OnPiece(pattern, std::make_unique<CGPPleat1>(pattern, 0))
        ->SetParamsEx(outline, outline, knife[0], knife[1], knife[2], knife[3], KindCurve(pattern, {knife[0], knife[1]}),
                      1500, 0, 0);
    const auto box = edge(22000, 1000);
    OnPiece(pattern, std::make_unique<CGPPleat2>(pattern, 0))
        ->SetParamsEx(outline, outline, box[0], box[1], box[2], box[3], KindCurve(pattern, {box[0], box[1]}), 1500, 0);
}

void KindMarks(CGPattern* pattern, CGPOutline* outline) {
    auto* notch = OnPiece(pattern, std::make_unique<CGPNotch>(pattern, outline, outline->GetCtrlPointByIndex(5)->m_pPoint,
                                                           outline->GetCtrlPointByIndex(6)->m_pPoint, 0.3, 2, 400));
    notch->SetShapeParams(kNotchT, 600, 400, 0.0, 0, 0, 0, 0);
    OnPiece(pattern, std::make_unique<CGPNotch>(pattern, outline, 0, outline->GetCtrlPointByIndex(3)->m_pPoint));
    OnPiece(pattern, std::make_unique<CGPGrainLine>(pattern, KindPoint(pattern, {3000, 15000}),
                                                    KindPoint(pattern, {14000, 15000}, {600, 0})));
    OnPiece(pattern, std::make_unique<CGPDrill>(pattern, KindPoint(pattern, {12000, 4000}), CLineStyleRec{1, 300}));
    OnPiece(pattern, std::make_unique<CGPButtonHole>(pattern, KindPoint(pattern, {14000, 4000}),
                                                     CGPButtonHoleShape(8, 30.0, 1600, 400, 0, 0, 0)));
    OnPiece(pattern, std::make_unique<CGPText>(pattern, KindPoint(pattern, {3000, 25000}), KindFont(450), "前片\r\nAB"));
    CGDCurve* line = KindCurve(pattern, {KindPoint(pattern, {30000, 3000}), KindPoint(pattern, {30000, 15000}, {0, 400})});
    OnPiece(pattern, std::make_unique<CGPAssistantLine>(pattern, line));
}

void KindTemplateQuiltAndPart(CGPattern* pattern) {
    CTemplateParams sewing;
    sewing.slotWidth = 400;
    CGPLaserTemplate::SegmentList slot;
    slot.push_back(Segment(KindPoint(pattern, {3000, 9000}), KindPoint(pattern, {14000, 9000}, {500, 0})));
    OnPiece(pattern, std::make_unique<CGPLaserTemplate>(pattern))->SetParameters(sewing, std::move(slot));

    const CPoint corners[4] = {{26000, 8000}, {36000, 8000}, {36000, 16000}, {26000, 16000}};
    CGDPoint* at[4];
    for (int i = 0; i < 4; ++i) at[i] = KindPoint(pattern, corners[i], {i == 1 || i == 2 ? 500 : 0, 0});
    CGPQuilt::SegmentList region;
    for (int i = 0; i < 4; ++i) region.push_back(Segment(at[i], at[(i + 1) % 4]));
    CQuiltParams quilting;
    quilting.lineType = 1;
    quilting.curveType = 1;
    quilting.unitLength = 800;
    quilting.curveHeight = 300;
    quilting.cross = 1;
    quilting.crossAngle = 60.0;
    quilting.spacing = 1200;
    quilting.ref1 = at[0];
    quilting.ref2 = at[1];
    OnPiece(pattern, std::make_unique<CGPQuilt>(pattern))->SetParameters(quilting, std::move(region));

    CGPGroupWare::ItemList items;
    items.push_back(std::make_unique<CGGroupWareItem>(nullptr, CGGroupWareItem::kClosedPolyline, 0, 1,
                                                      CPointList{{16000, 20000}, {20000, 20000}, {18000, 24000}}, 0, 0));
    items.push_back(std::make_unique<CGGroupWareItem>(nullptr, CGGroupWareItem::kOpenCurve, 0, 1,
                                                      CPointList{{16000, 26000}, {18000, 25000}, {21000, 27000}}, 0, 0));
    OnPiece(pattern, std::make_unique<CGPGroupWare>(pattern))->SetItems(std::move(items));
}

void KindStructure(CGStyle* style) {
    // One decorated curve of each kind, the last running backwards.
    const int kinds[] = {kDecorWave, kDecorZigzag, kDecorSquareWave, kDecorScallops};
    for (int i = 0; i < 4; ++i) {
        CGDCurve* curve = KindCurve(style, {KindPoint(style, {-30000, 3000 * i}), KindPoint(style, {-12000, 3000 * i + 1000}),
                                            KindPoint(style, {-6000, 3000 * i + 6000}, {300, 0})},
                                    i % 2 ? CPK_CURVE : CPK_CORNER);
        curve->SetDecoration(kinds[i], i == 3 ? 4 : i % 3, 300, 800);
    }
    auto text = std::make_unique<CGDText>(style, RGB(0, 0, 255), 1);
    text->SetText({-30000, 16000}, "后片 XYZ", KindFont(900));
    style->AddDesignElement(std::move(text));
    auto guide = std::make_unique<CGDGuideLine>(style, RGB(0, 128, 0), 1);
    guide->SetLine(kGuideHorizontal, 0, -4000);
    style->AddDesignElement(std::move(guide));
}

}  // namespace

std::unique_ptr<CGStyle> MakeEveryKindStyle(int variant) {
    auto style = std::make_unique<CGStyle>("EK-" + std::to_string(variant), "衬衫", "", "", "", kStyleVersion, 100);
    style->InsertSize(0, "M", 0, 1, "", 1);
    style->InsertSize(1, "L", 0, 1, "", 0);
    style->SetBaseSize(0);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    pattern->SetName("front");
    CGPOutline* outline = KindOutline(pattern, variant);
    KindInnerOutline(pattern);
    KindDartsAndPleats(pattern, outline);
    KindMarks(pattern, outline);
    KindTemplateQuiltAndPart(pattern);
    if (variant == 1) pattern->SetSymmetryAxis(outline->GetCtrlPointByIndex(0)->m_pPoint,
                                               outline->GetCtrlPointByIndex(outline->GetCtrlPointCount() - 1)->m_pPoint);
    outline->SetModified(-1);
    pattern->SetPlacement(1, CPoint(0, 0), CPoint(kPieceW / 2, kPieceH / 2), variant * 0.5);
    KindStructure(style.get());
    return style;
}

std::vector<std::vector<std::uint8_t>> EveryKindSeeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    for (int variant = 0; variant < 3; ++variant) {
        auto style = MakeEveryKindStyle(variant);
        std::vector<std::uint8_t> bytes;
        CArchive ar(bytes, CArchive::store);
        style->Write(ar, 1);
        ar.Close();
        seeds.push_back(std::move(bytes));
    }
    return seeds;
}
