#include <gtest/gtest.h>

#include "round_trip_counter.h"
#include "curve_fixture.h"
#include "model/darts/fish_eye_dart.h"
#include "model/darts/inner_tapered_dart.h"
#include "model/darts/inner_v_dart.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/element_registry.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "platform/archive.h"
#include "stream_fixtures.h"

void RegisterDartKinds();
void RegisterPleatKinds();

namespace {

// A style whose one piece holds every dart and pleat kind on real
// structure curves, written and read through the design document stream.
std::unique_ptr<CGStyle> MakeDartStyle() {
    auto style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    auto outline = std::make_unique<CGPOutline>(pattern);
    std::vector<CGDPoint*> corner;
    for (CPoint p : {CPoint{0, 0}, CPoint{4000, 0}, CPoint{6000, 0}, CPoint{10000, 0}, CPoint{10000, 6000}, CPoint{0, 6000}}) {
        auto c = std::make_unique<CGPCtrlPoint>();
        c->m_pPoint = AddPoint(pattern, p);
        corner.push_back(c->m_pPoint);
        outline->AddCtrlPointTail(std::move(c));
    }
    CGPOutline* curve = static_cast<CGPOutline*>(pattern->AddElement(std::move(outline)));
    CGDPoint* tip = AddPoint(pattern, {5000, 2000});
    CGDPoint* waist = AddPoint(pattern, {4700, 1000});
    CGDPoint* b = AddPoint(pattern, {4000, 6000});
    CGDPoint* d = AddPoint(pattern, {5000, 6000});
    CGDPPrimitive* leg = AddStraightLineShape(pattern, corner[1], tip);
    CGDPPrimitive* leg1 = AddStraightLineShape(pattern, corner[1], waist);
    CGDPPrimitive* leg2 = AddStraightLineShape(pattern, waist, tip);
    CGDPPrimitive* shape = AddStraightLineShape(pattern, corner[1], b);
    auto add = [&](std::unique_ptr<CGPPrimitive> e) {
        CGPPrimitive* raw = pattern->AddElement(std::move(e));
        pattern->AddSizeElement(-1, raw);
        return raw;
    };
    auto* v = static_cast<CGPVDart*>(add(std::make_unique<CGPVDart>(pattern)));
    auto* lv = static_cast<CGPLinkedVDart*>(add(std::make_unique<CGPLinkedVDart>(pattern)));
    v->SetParams(curve, corner[1], corner[2], tip, leg, 500);
    lv->SetParams(curve, corner[1], corner[2], tip, leg, 400);
    v->SetLinkedElement(lv);
    lv->SetLinkedElement(v, 1);
    static_cast<CGPDart4*>(add(std::make_unique<CGPDart4>(pattern)))
        ->SetParams(curve, corner[1], corner[2], waist, tip, leg1, leg2, 300, 200);
    static_cast<CGPDart2*>(add(std::make_unique<CGPDart2>(pattern)))->SetParams(corner[1], corner[2], tip, leg, 1, 2);
    static_cast<CGPDart8*>(add(std::make_unique<CGPDart8>(pattern)))
        ->SetParams(corner[1], corner[2], waist, tip, leg1, leg2, 1, 2, 3);
    static_cast<CGPDart16*>(add(std::make_unique<CGPDart16>(pattern)))
        ->SetParams(corner[1], tip, waist, leg1, leg2, 4, 5);
    static_cast<CGPPleat1*>(add(std::make_unique<CGPPleat1>(pattern, 0)))
        ->SetParamsEx(curve, curve, corner[1], b, corner[2], d, shape, 0, 1, 0);
    static_cast<CGPLinkedPleat2*>(add(std::make_unique<CGPLinkedPleat2>(pattern, 1)))
        ->SetParamsEx(curve, nullptr, corner[1], b, corner[2], d, shape, 0, 1);
    return style;
}

TEST(DartsStream, StyleWithEveryKindReadsBackToTheSameBytes) {
    RegisterDartKinds();
    RegisterPleatKinds();
    auto style = MakeDartStyle();
    const auto bytes = WriteStyle(*style);
    CGStyle read;
    CArchive ar(bytes.data(), bytes.size());
    int code = 0;
    ASSERT_EQ(read.Read(ar, code), 1) << code;
    ASSERT_EQ(read.GetPatternCount(), 1);
    EXPECT_EQ(read.GetPatternAt(0)->GetElementCount(), style->GetPatternAt(0)->GetElementCount());
    RestoreStoredPatternCounter(read);
    EXPECT_EQ(WriteStyle(read), bytes);
    // The file search passes over every element with the skip readers.
    CGStyle summary;
    CArchive again(bytes.data(), bytes.size());
    EXPECT_EQ(summary.ReadSummary(again, code), 1) << code;
}

}  // namespace
