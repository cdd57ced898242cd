// A dart and a pleat through the seam and edge swap: the ordinary copies on
// the new outline sit where the old ones met the cutting line, the linked
// copies on the follower where the old ones were, each pair points both
// ways, and a swap back turns the pairs round.
#include <gtest/gtest.h>

#include "model/curves/curve_kinds.h"
#include "model/darts/v_dart.h"
#include "model/element_registry.h"
#include "model/pleats/knife_pleat.h"
#include "model/structure/design_curve.h"
#include "tools/seam/seam_to_border.h"
#include "../tool_harness.h"

namespace {

// A 600 x 400 mm piece (10 units per mm) with a V-dart in its top edge
// (leg ends at 200 and 300 mm, tip 150 mm down), a one-sided knife pleat
// in its bottom edge (ends at 300 and 400 mm, 200 mm deep) and a 10 mm seam.
struct SwapMarksFixture : CToolHarness {
    CTSeamToBorder* swap = Use<CTSeamToBorder>();
    CGPattern* piece = nullptr;
    CGPCurve* outline = nullptr;
    CGPVDart* dart = nullptr;
    CGPPleat* pleat = nullptr;
    CGDPoint *legEnd1 = nullptr, *legEnd2 = nullptr;
    CGDPoint *pleatA = nullptr, *pleatC = nullptr;

    CGDPoint* Point(CPoint at) {
        auto p = std::make_unique<CGDPoint>(piece, RGB(0, 0, 0), 1);
        CGDPoint* raw = p.get();
        raw->SetPosition(-1, at);
        piece->AddDesignElement(std::move(p));
        return raw;
    }
    CGDCurve* Line(std::initializer_list<CGDPoint*> points) {
        auto c = std::make_unique<CGDCurve>(piece, RGB(0, 0, 0), 1);
        CtrlPointOwnedList list;
        for (CGDPoint* p : points) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = p;
            list.push_back(std::move(cp));
        }
        c->SetCtrlPoints(std::move(list));
        CGDCurve* raw = c.get();
        piece->AddDesignElement(std::move(c));
        return raw;
    }
    // The dart's tip, and a leg curve through a point halfway to it.
    explicit SwapMarksFixture(CPoint tipAt = {2500, 1500}, bool bentLeg = false) {
        RegisterBuiltInElementKinds();
        piece = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto curve = std::make_unique<CGPOutline>(piece);
        const std::pair<CPoint, int> corners[] = {{{0, 0}, CPK_CORNER},       {{2000, 0}, CPK_OPENING_START},
                                                  {{3000, 0}, CPK_OPENING_END}, {{6000, 0}, CPK_CORNER},
                                                  {{6000, 4000}, CPK_CORNER},   {{0, 4000}, CPK_CORNER}};
        for (auto [at, kind] : corners) {
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = kind;
            cp->m_bGraded = 1;
            cp->m_pPoint = Point(at);
            curve->AddCtrlPointTail(std::move(cp));
        }
        outline = static_cast<CGPCurve*>(piece->AddElement(std::move(curve)));
        piece->AddSizeElement(-1, outline);
        piece->SetPlacement(1, CPoint(1000, 1000), CPoint(3000, 2000), 0.0);
        legEnd1 = outline->GetCtrlPointByIndex(1)->m_pPoint;
        legEnd2 = outline->GetCtrlPointByIndex(2)->m_pPoint;
        CGDPoint* tip = Point(tipAt);
        dart = static_cast<CGPVDart*>(piece->AddElement(std::make_unique<CGPVDart>(piece)));
        piece->AddSizeElement(-1, dart);
        CGDCurve* leg = bentLeg ? Line({legEnd1, Point({(2000 + tipAt.x) / 2, tipAt.y / 2}), tip}) : Line({legEnd1, tip});
        dart->SetParams(outline, legEnd1, legEnd2, tip, leg, 0);
        pleatA = Point({4000, 4000});
        pleatC = Point({3000, 4000});
        CGDPoint* b = Point({4000, 2000});
        CGDPoint* d = Point({3000, 2000});
        pleat = static_cast<CGPPleat*>(piece->AddElement(MakePieceElement(piece, kPleat, 1, 1)));
        piece->AddSizeElement(-1, pleat);
        static_cast<CGPPleatBase1*>(pleat)->SetParams(outline, nullptr, pleatA, b, pleatC, d, Line({pleatA, b}),
                                                      {0, 0}, 0, 0);
        outline->AlignSeamRecToAxis(new CGPSeamRec(outline->GetCtrlPointByIndex(0), 100, 100, 1, 0, 0, 0, nullptr));
        outline->SetModified(-1);
    }
    template <class T> T* Only(int type) const {
        T* found = nullptr;
        int count = 0;
        for (CGPPrimitive* e : piece->GetSizeElements(0))
            if (e->GetType() == type) {
                found = dynamic_cast<T*>(e);
                ++count;
            }
        EXPECT_EQ(count, 1) << type;
        return found;
    }
    CGPCurve* CurveOf(int type) const { return Only<CGPCurve>(type); }
    static CPoint RefAt(const CGPPrimitive* e, int ref, int size) {
        const CGDPPrimitive* d = nullptr;
        if (auto* x = dynamic_cast<const CGPDart*>(e)) d = x->GetDesignRef(ref);
        if (auto* x = dynamic_cast<const CGPPleat*>(e)) d = x->GetDesignRef(ref);
        auto* p = dynamic_cast<const CGDPoint*>(d);
        return p ? p->GetPosition(size) : CPoint(-1, -1);
    }
};

}  // namespace

TEST(SeamSwapMarks, TheDartAndThePleatStayWhereTheyMetTheirLines) {
    SwapMarksFixture f;
    // Where the old dart's legs meet the cutting line, read before the swap.
    std::vector<CGPDartRecordV> cut;
    for (int s : {0, 1}) cut.push_back(f.dart->GetSeamSizeRecord(s));
    ASSERT_NE(cut[0].legEnd1, cut[0].legEnd2);
    ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece));
    CGPCurve* outline = f.CurveOf(kOutline);
    CGPCurve* follower = f.CurveOf(kOutlineEx);
    auto* plainDart = f.Only<CGPEdgeDart>(kDart);
    auto* linkedDart = f.Only<CGPEdgeDart>(kLinkedDart);
    auto* plainPleat = f.Only<CGPPleat>(kPleat);
    auto* linkedPleat = f.Only<CGPPleat>(kLinkedPleat);
    ASSERT_TRUE(outline && follower && plainDart && linkedDart && plainPleat && linkedPleat);
    EXPECT_EQ(plainDart->GetCurve(), outline);
    EXPECT_EQ(linkedDart->GetCurve(), follower);
    EXPECT_EQ(plainDart->GetLinkedElement(), linkedDart);
    EXPECT_EQ(linkedDart->GetLinkedElement(), plainDart);
    EXPECT_EQ(plainPleat->GetPartner(), linkedPleat);
    EXPECT_EQ(linkedPleat->GetPartner(), plainPleat);
    CGPPrimitive *c1 = nullptr, *c2 = nullptr;
    plainPleat->GetCurves(c1, c2);
    EXPECT_EQ(c1, outline);
    linkedPleat->GetCurves(c1, c2);
    EXPECT_EQ(c1, follower);
    struct Expect {
        const CGPPrimitive* element;
        int ref;
        CPoint at;
    };
    for (int s : {0, 1}) {
        const Expect table[] = {
            {plainDart, CGPDartGroupV::kLegEnd1, cut[s].legEnd1},
            {plainDart, CGPDartGroupV::kLegEnd2, cut[s].legEnd2},
            {linkedDart, CGPDartGroupV::kLegEnd1, {2000, 0}},
            {linkedDart, CGPDartGroupV::kLegEnd2, {3000, 0}},
            {plainPleat, CGPPleat::kPointA, {4000, 4100}},
            {plainPleat, CGPPleat::kPointC, {3000, 4100}},
            {linkedPleat, CGPPleat::kPointA, {4000, 4000}},
            {linkedPleat, CGPPleat::kPointC, {3000, 4000}},
        };
        for (const Expect& e : table)
            EXPECT_EQ(SwapMarksFixture::RefAt(e.element, e.ref, s), e.at) << s << " " << e.element->GetType() << " " << e.ref;
    }
    EXPECT_EQ(f.UndoSteps(), 1);

    // Back: the ordinary ones come from the linked ones, at the old places.
    ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece));
    auto* backDart = f.Only<CGPEdgeDart>(kDart);
    auto* backPleat = f.Only<CGPPleat>(kPleat);
    ASSERT_TRUE(backDart && backPleat);
    EXPECT_EQ(backDart->GetCurve(), f.CurveOf(kOutline));
    EXPECT_EQ(SwapMarksFixture::RefAt(backDart, CGPDartGroupV::kLegEnd1, 0), CPoint(2000, 0));
    EXPECT_EQ(SwapMarksFixture::RefAt(backPleat, CGPPleat::kPointA, 0), CPoint(4000, 4000));
    auto* backLinked = f.Only<CGPEdgeDart>(kLinkedDart);
    ASSERT_NE(backLinked, nullptr);
    EXPECT_EQ(backLinked->GetLinkedElement(), backDart);
    EXPECT_EQ(backLinked->GetLinkFlag(), 1);
    EXPECT_EQ(f.UndoSteps(), 2);
}

namespace {

// The new outline has control points at the dart's and the pleat's ends on
// the cutting line: the pleat, whose ends lie inside one edge, splits it.
// The dart's legs meet the cutting line on the straight edge beside the
// mouth, where no corner is needed.
TEST(SeamSwapMarks, TheNewOutlineHasControlPointsAtTheMarksEnds) {
    SwapMarksFixture f;
    ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece));
    CCtrlPointPtrs points;
    f.CurveOf(kOutline)->GetCtrlPoints(points);
    const std::vector<std::pair<CPoint, int>> expected = {
        {{-100, -100}, CPK_CORNER},       {{1967, -100}, CPK_OPENING_START}, {{3033, -100}, CPK_OPENING_END},
        {{6100, -100}, CPK_CORNER},       {{6100, 4100}, CPK_CORNER},        {{4000, 4100}, CPK_OPENING_START},
        {{3000, 4100}, CPK_OPENING_END}, {{-100, 4100}, CPK_CORNER}};
    for (int s : {0, 1}) {
        std::vector<std::pair<CPoint, int>> got;
        for (CGPCtrlPoint* cp : points) got.emplace_back(cp->GetPos(s), cp->m_nKind);
        EXPECT_EQ(got, expected) << "size " << s;
    }
    // The pleat's ends are those control points.
    auto* plainPleat = f.Only<CGPPleat>(kPleat);
    ASSERT_NE(plainPleat, nullptr);
    EXPECT_EQ(points[5]->m_pPoint, plainPleat->GetDesignRef(CGPPleat::kPointA));
    EXPECT_EQ(points[6]->m_pPoint, plainPleat->GetDesignRef(CGPPleat::kPointC));
    EXPECT_EQ(f.UndoSteps(), 1);
}

// A leg curve that the move of the leg end made longer keeps running
// through the old leg end.
TEST(SeamSwapMarks, ALengthenedLegCurveKeepsTheOldLegEnd) {
    SwapMarksFixture f({2500, 1500}, true);
    ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece));
    auto* plainDart = f.Only<CGPEdgeDart>(kDart);
    ASSERT_NE(plainDart, nullptr);
    auto* leg = dynamic_cast<CGDCurve*>(plainDart->GetDesignRef(CGPDartGroupV::kLegCurve));
    ASSERT_NE(leg, nullptr);
    for (int s : {0, 1})
        EXPECT_EQ(CToolHarness::CtrlPositions(leg, s),
                  (std::vector<CPoint>{{1967, -100}, {2000, 0}, {2250, 750}, {2500, 1500}}));
    // The linked dart on the old line keeps the leg as it was.
    auto* linkedDart = f.Only<CGPEdgeDart>(kLinkedDart);
    ASSERT_NE(linkedDart, nullptr);
    auto* oldLeg = dynamic_cast<CGDCurve*>(linkedDart->GetDesignRef(CGPDartGroupV::kLegCurve));
    ASSERT_NE(oldLeg, nullptr);
    EXPECT_EQ(oldLeg->GetCtrlPointCount(), 3);
}

}  // namespace

