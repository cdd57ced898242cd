#include <gtest/gtest.h>

#include "model/model_state.h"
#include "platform/notifier.h"
#include "test_kinds.h"

namespace {

struct GroupCase {
    std::vector<std::string> groups;
    int groupCount;
    std::vector<int> sizesPerGroup;
    std::vector<int> firstSize;
};

class SizeGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(SizeGroups, RunsOfEqualNamesFormGroups) {
    const GroupCase& c = GetParam();
    CGStyle style;
    for (size_t i = 0; i < c.groups.size(); ++i) style.InsertSize(static_cast<int>(i), "S", 0, 1, c.groups[i], 0);
    EXPECT_EQ(style.GetSizeGroupCount(), c.groupCount);
    for (size_t g = 0; g < c.sizesPerGroup.size(); ++g) {
        EXPECT_EQ(style.GetGroupSizeCount(static_cast<int>(g)), c.sizesPerGroup[g]) << "group " << g;
        EXPECT_EQ(style.GetGroupFirstSize(static_cast<int>(g)), c.firstSize[g]) << "group " << g;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SizeGroups,
                         ::testing::Values(GroupCase{{"A", "A", "B", "A"}, 3, {2, 1, 1, 0}, {0, 2, 3, 3}},
                                           GroupCase{{"A"}, 1, {1, 0}, {0, 0}},
                                           GroupCase{{}, 0, {0}, {-1}},
                                           GroupCase{{"A", "B", "B", "C", "C", "C"}, 3, {1, 2, 3}, {0, 1, 3}}));

TEST(StyleSizes, GroupBaseAndBaseGroup) {
    CGStyle style;
    const char* groups[] = {"A", "A", "B", "A"};
    for (int i = 0; i < 4; ++i) style.InsertSize(i, "S", 0, 1, groups[i], 1);
    style.SetBaseSize(1);
    // Every other size named A loses its flag, also in the later separate run.
    EXPECT_EQ(style.GetSize(0)->IsGroupBase(), 0);
    EXPECT_EQ(style.GetSize(1)->IsGroupBase(), 1);
    EXPECT_EQ(style.GetSize(2)->IsGroupBase(), 1);
    EXPECT_EQ(style.GetSize(3)->IsGroupBase(), 0);
    EXPECT_EQ(style.GetGroupBaseSize(0), 1);
    // A group without a flagged size reports its last position.
    EXPECT_EQ(style.GetGroupBaseSize(2), 0);
    style.GetSize(2)->SetGroupBase(0);
    EXPECT_EQ(style.GetGroupBaseSize(1), 0);
    EXPECT_EQ(style.GetGroupBaseSize(7), -1);
    style.SetBaseSize(3);
    EXPECT_EQ(style.GetBaseSizeGroup(), 2);
}

TEST(StyleSizes, BadIndexGivesNoSize) {
    auto style = MakeStyle(2);
    EXPECT_EQ(style->GetSize(-1), nullptr);
    EXPECT_EQ(style->GetSize(2), nullptr);
    EXPECT_NE(style->GetSize(1), nullptr);
}

TEST(StyleSizes, InsertedSizeTakesNeighbourRowValue) {
    CGStyle empty;
    CGSizeTableRow* row0 = empty.AddSizeTableRow("waist");
    empty.InsertSize(0, "M", 0, 1, "", 1);
    EXPECT_EQ(row0->GetValue(0), 0);

    auto style = MakeStyle(2);
    CGSizeTableRow* row = style->AddSizeTableRow("waist");
    row->SetValue(0, 700);
    row->SetValue(1, 740);
    style->InsertSize(0, "XS", 0, 1, "", 0);
    EXPECT_EQ(row->GetValue(0), 700);   // copy of the former first size
    style->InsertSize(2, "S+", 0, 1, "", 0);
    EXPECT_EQ(row->GetValue(2), 700);   // copy of the size before it
    EXPECT_EQ(row->GetValue(3), 740);
}

TEST(StyleSizes, InsertAtOrBeforeBaseKeepsTheBaseSize) {
    auto style = MakeStyle(3);
    style->SetBaseSize(1);
    style->InsertSize(1, "new", 0, 1, "", 0);
    EXPECT_EQ(style->GetBaseSize(), 2);
    style->InsertSize(3, "after", 0, 1, "", 0);
    EXPECT_EQ(style->GetBaseSize(), 2);
}

// Deleting sizes keeps the base index on a valid size: the same size when an
// earlier one goes, the size that takes its place when the base itself goes.
TEST(StyleSizes, DeleteKeepsBaseIndexValid) {
    auto style = MakeStyle(4);
    style->SetBaseSize(2);
    style->DeleteSize(0);
    EXPECT_EQ(style->GetBaseSize(), 1);
    EXPECT_EQ(style->GetSize(1)->GetName(), "S2");
    style->DeleteSize(1);   // the base size itself
    EXPECT_EQ(style->GetBaseSize(), 1);
    EXPECT_EQ(style->GetSize(1)->GetName(), "S3");
    EXPECT_EQ(style->GetSize(1)->IsGroupBase(), 1);
    style->DeleteSize(1);   // the base, now last
    EXPECT_EQ(style->GetBaseSize(), 0);
    style->DeleteSize(0);
    EXPECT_EQ(style->GetSizeCount(), 0);
    EXPECT_EQ(style->GetBaseSize(), 0);
    style->DeleteSize(5);   // out of range: nothing
}

TEST(StyleUnits, ChangeFrom100To1000RescalesLengths) {
    ModelSettings().seamTextFont.lfHeight = 35000;
    auto style = MakeStyle(2);
    LOGFONT font;
    style->GetOptions(font);
    ASSERT_EQ(font.lfHeight, 350);
    CGSizeTableRow* row = style->AddSizeTableRow("hip");
    row->SetValue(1, 123);
    style->SetViewTransform(2.5, CPoint(3, -7));
    style->SetRulerOrigin(CPoint(1, 1));
    style->StoreViewMemory(2, 4.0, CPoint(-15, 5), CPoint(2, 0));
    CGDPoint* point = AddPoint(style.get(), CPoint(10, -20));
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    pattern->SetPlacement(1, CPoint(3, -5), CPoint(7, 8), 0.5);

    style->ChangeUnitsPerMM(1000);

    EXPECT_EQ(style->GetUnitsPerMM(), 1000);
    style->GetOptions(font);
    EXPECT_EQ(font.lfHeight, 3500);
    EXPECT_EQ(row->GetValue(1), 1230);
    EXPECT_DOUBLE_EQ(style->GetViewScale(), 25.0);
    EXPECT_EQ(style->GetViewOrigin(), CPoint(30, -70));
    EXPECT_EQ(style->GetRulerOrigin(), CPoint(10, 10));
    double scale = 0;
    CPoint origin, ruler;
    EXPECT_EQ(style->GetViewMemory(2, scale, origin, ruler), 1);
    EXPECT_DOUBLE_EQ(scale, 40.0);
    EXPECT_EQ(origin, CPoint(-150, 50));
    EXPECT_EQ(point->GetPosition(0), CPoint(100, -200));
    EXPECT_EQ(pattern->GetPlacementOffset(), CPoint(30, -50));
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    pattern->GetAlignmentPoints(a1, a2);
    EXPECT_EQ(a2->GetPosition(1), CPoint(0, 2000 * 1000));
    EXPECT_DOUBLE_EQ(pattern->GetRotationAngle(), 0.5);
}

TEST(StyleUnits, SameUnitsChangeNothing) {
    auto style = MakeStyle(1);
    style->SetViewTransform(0.3, CPoint(1, 1));
    style->ChangeUnitsPerMM(100);
    EXPECT_DOUBLE_EQ(style->GetViewScale(), 0.3);
}

TEST(StyleUnits, HalvingRoundsHalfAwayFromZero) {
    auto style = MakeStyle(1);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    pattern->SetPlacement(0, CPoint(3, -5), CPoint(), 0);
    pattern->Scale(0.5);
    EXPECT_EQ(pattern->GetPlacementOffset(), CPoint(2, -3));
}

TEST(StyleRecords, MaterialsAndViewMemory) {
    CGStyle style;
    style.AddNamedValue("Cotton", RGB(1, 2, 3));
    style.AddNamedValue("Cotton", RGB(9, 9, 9));
    EXPECT_EQ(style.GetNamedValue("Cotton"), RGB(1, 2, 3));
    EXPECT_EQ(style.GetNamedValue("cotton"), 0xFFFFFFu);
    double scale = 0;
    CPoint origin(5, 5), ruler(5, 5);
    EXPECT_EQ(style.GetViewMemory(4, scale, origin, ruler), 0);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    EXPECT_EQ(origin, CPoint());
    EXPECT_EQ(style.GetViewMemory(5, scale, origin, ruler), 0);
    style.SetDatabaseIds((std::uint64_t{7} << 32) | 3);
    EXPECT_EQ(style.GetDatabaseIds(), (std::uint64_t{7} << 32) | 3);
}

TEST(StyleView, ModelViewMappingRoundTrips) {
    CGStyle style;
    style.SetViewTransform(2.0, CPoint(100, 200));
    EXPECT_EQ(style.ViewToModel(CPoint(10, 20)), CPoint(120, 240));
    EXPECT_EQ(style.ModelToView(CPoint(120, 240)), CPoint(10, 20));
    EXPECT_EQ(style.ModelToView(CPoint(105, 195)), CPoint(3, -3));   // 2.5 and -2.5 round away from zero
}

}  // namespace
