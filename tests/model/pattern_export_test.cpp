#include <gtest/gtest.h>

#include <cstring>

#include "model/curves/curve_kinds.h"
#include "model/model_state.h"
#include "platform/archive.h"
#include "stream_fixtures.h"

namespace {

std::vector<std::uint8_t> ExportRecord(CGPattern* p) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    p->Write(ar);
    ar.Close();
    return bytes;
}

std::vector<int> IntsAt(const std::vector<std::uint8_t>& b, std::size_t at, int count) {
    std::vector<int> out(count);
    std::memcpy(out.data(), b.data() + at, 4 * count);
    return out;
}

}  // namespace

TEST(PatternExport, BlocksPerElementAndMirrorWithPresenceFlags) {
    auto style = MakeFixtureStyle(3, 2, 3);
    EXPECT_TRUE(ExportRecord(style->GetPatternAt(2)).empty());   // the shadow copy
    const auto bytes = ExportRecord(style->GetPatternAt(1));
    // Three primary and three mirrored blocks of two flags each (the test
    // kinds write no geometry); element 0 is not in size 1.
    const std::size_t tail = 6 * 2 * 4;
    ASSERT_GT(bytes.size(), tail + 4);
    EXPECT_EQ(IntsAt(bytes, bytes.size() - tail - 4, 1)[0], 6);
    EXPECT_EQ(IntsAt(bytes, bytes.size() - tail, 12), (std::vector<int>{1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}));
    CGPattern* p = style->GetPatternAt(1);
    EXPECT_EQ(p->GetElementAt(2)->GetExportNumber(), 2);
    EXPECT_EQ(p->GetElementAt(0)->GetMirrorExportNumber(), 3);
}

TEST(PatternExport, AKindCanLeaveItsRecordOutOfASize) {
    auto style = MakeFixtureStyle(3, 2, 3);
    // The dart (element 1) is too narrow in size 0.
    SetDartExportTest([](const CGPPrimitive&, int size) { return size == 0 ? 0 : 1; });
    const auto bytes = ExportRecord(style->GetPatternAt(1));
    SetDartExportTest(nullptr);
    EXPECT_EQ(IntsAt(bytes, bytes.size() - 48, 12), (std::vector<int>{1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1}));
}

TEST(PatternExport, ShadowLinesFollowTheSwitch) {
    auto style = MakeFixtureStyle(3, 2, 3);
    CGPattern* shadow = style->GetPatternAt(2);
    shadow->SetSymmetryAxis(nullptr, nullptr);
    auto outline = std::make_unique<CGPOutline>(shadow);
    std::vector<CGDPPrimitive*> points;
    shadow->GetDesignElements(points);
    for (CGDPPrimitive* e : points) {
        auto cp = std::make_unique<CGPCtrlPoint>(outline.get());
        cp->m_nKind = CPK_CORNER;
        cp->m_pPoint = static_cast<CGDPoint*>(e);
        outline->AddCtrlPointTail(std::move(cp));
    }
    shadow->AddSizeElement(-1, shadow->AddElement(std::move(outline)));
    const std::size_t plain = ExportRecord(style->GetPatternAt(0)).size();
    ModelSettings().exportShadowLines = 1;
    const auto bytes = ExportRecord(style->GetPatternAt(0));
    ModelSettings().exportShadowLines = 0;
    // One line of two sizes, each: flag, 8 ints, the closed 5 points, 7 ints.
    const std::size_t entry = 4 * (1 + 8 + 2 * 5 + 7);
    ASSERT_EQ(bytes.size(), plain + 2 * entry);
    EXPECT_EQ(IntsAt(bytes, plain, 9), (std::vector<int>{1, kAssistantLine, 1, 1, 0, 1, 300, 100, 5}));
    EXPECT_EQ(IntsAt(bytes, bytes.size() - 28, 7), (std::vector<int>{0, 1, 1, 100, 100, 0, 0}));
}
