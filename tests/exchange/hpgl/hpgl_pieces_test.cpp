// Plot files read as pieces with notches from the marks found.
#include "exchange/hpgl/hpgl_pieces.h"

#include <gtest/gtest.h>

#include <map>

#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/marks/shape_point_records.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace {

const std::string kHpglPieceData = QMKVT_SOURCE_DIR "/tests/exchange/hpgl/data/";

std::vector<int> HpglPieceNotchKinds(CGPattern& p) {
    std::vector<int> kinds;
    for (int i = 0; i < p.GetElementCount(); ++i)
        if (auto* notch = dynamic_cast<CGPNotch*>(p.GetElementAt(i))) kinds.push_back(notch->GetShapeParams().kind);
    return kinds;
}

int HpglPieceElementCount(CGPattern& p, int type) {
    int n = 0;
    for (int i = 0; i < p.GetElementCount(); ++i) n += p.GetElementAt(i)->GetType() == type ? 1 : 0;
    return n;
}

TEST(HpglPiecesTest, PlotBecomesPiecesWithNotchesAndTexts) {
    CGStyle style;
    std::string error;
    HpglImportOptions options;
    ASSERT_TRUE(ReadHpglPlot(kHpglPieceData + "two_pieces.plt", options, style, error)) << error;
    ASSERT_EQ(style.GetPatternCount(), 2);
    CGPattern* front = style.GetPatternAt(0);
    CGPattern* back = style.GetPatternAt(1);
    if (front->GetName() != "FRONT") std::swap(front, back);
    EXPECT_EQ(front->GetName(), "FRONT");
    EXPECT_EQ(back->GetName(), "BACK");
    // The vee and the slit of the plot are notches of the piece.
    EXPECT_EQ(HpglPieceNotchKinds(*front), (std::vector<int>{kNotchV, kNotchI}));
    EXPECT_EQ(HpglPieceNotchKinds(*back), (std::vector<int>{kNotchI}));
    // Grain line stroke and drill circle remain inner lines; the one-point stroke does not.
    EXPECT_EQ(HpglPieceElementCount(*front, kAssistantLine), 2);
    EXPECT_EQ(HpglPieceElementCount(*front, kText), 1);
    // 0.025 mm per unit at 100 units per mm: the 4000 by 3000 piece is 100 by 75 mm.
    const CRect box = front->GetSizeBoundRect(0);
    EXPECT_NEAR(box.Width(), 10000, 2);
    EXPECT_NEAR(box.Height(), 7500, 2);
}

TEST(HpglPiecesTest, CutFileDrillsAndRefusals) {
    CGStyle style;
    std::string error;
    HpglImportOptions options;
    options.branch = kHpglCutFile;
    ASSERT_TRUE(ReadHpglPlot(kHpglPieceData + "square.cut", options, style, error)) << error;
    ASSERT_EQ(style.GetPatternCount(), 1);
    EXPECT_EQ(HpglPieceElementCount(*style.GetPatternAt(0), kDrill), 1);
    EXPECT_EQ(HpglPieceNotchKinds(*style.GetPatternAt(0)).size(), 1u);

    CGStyle none;
    options.branch = kHpglPlotFile;
    EXPECT_FALSE(ReadHpglPlot(kHpglPieceData + "missing.plt", options, none, error));
    EXPECT_EQ(none.GetPatternCount(), 0);
    const std::uint8_t plot[] = "IN;SP1;PU0,0;";
    EXPECT_TRUE(ProbeHpglFile(plot, sizeof plot - 1));
    const std::uint8_t other[] = "GGT IXPORT";
    EXPECT_FALSE(ProbeHpglFile(other, sizeof other - 1));
}

}  // namespace
