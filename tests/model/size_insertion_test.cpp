// Inserting and deleting sizes runs through the whole model in one call and
// leaves every per-size array as long as the size list.
#include <gtest/gtest.h>

#include "model/mtm_rule.h"
#include "test_kinds.h"

namespace {

class CountingLineGrade : public CGLineGrade {
public:
    using CGLineGrade::CGLineGrade;
    void InsertSize(int index) override { values.insert(values.begin() + index, 0); }
    void RemoveSize(int index) override { values.erase(values.begin() + index); }
    std::vector<int> values;
};

struct Model {
    std::unique_ptr<CGStyle> style = MakeStyle(3);
    CGSizeTableRow* row = nullptr;
    CGDPoint* stylePoint = nullptr;
    CGPattern* pattern = nullptr;
    TestElement* everywhere = nullptr;
    TestElement* onlyInSize1 = nullptr;
    CountingLineGrade* lineGrade = nullptr;
    CGMTMRule* rule = nullptr;
    CGDPoint* ruled = nullptr;   // placed by the rule

    Model() {
        row = style->AddSizeTableRow("chest");
        for (int s = 0; s < 3; ++s) row->SetValue(s, 100 * (s + 1));
        stylePoint = AddPoint(style.get(), CPoint(1, 1));
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        everywhere = AddElement(pattern, kOutline);
        everywhere->outline = {{0, 0}, {100, 0}, {100, 100}};
        onlyInSize1 = AddElement(pattern, kDrill, 1);
        auto grade = std::make_unique<CountingLineGrade>(pattern);
        grade->values.assign(3, 0);
        lineGrade = static_cast<CountingLineGrade*>(pattern->AddLineGrade(std::move(grade)));
        rule = static_cast<CGMTMRule*>(pattern->AddMTM(std::make_unique<CGMTMRule>(kMTMStraight, pattern)));
        ruled = AddPoint(pattern, CPoint(50, 50));
        rule->Set(AddPoint(pattern, CPoint(0, 0)), ruled, nullptr, "chest/4");
    }

    void ExpectAligned() const {
        const int n = style->GetSizeCount();
        EXPECT_EQ(row->GetSizeCount(), n);
        EXPECT_EQ(stylePoint->GetSizeCount(), n);
        EXPECT_EQ(pattern->GetSizeCount(), n);
        for (const CPatternMaterial& m : pattern->GetMaterials()) {
            EXPECT_EQ(static_cast<int>(m.pieceCounts.size()), n);
            EXPECT_EQ(static_cast<int>(m.secondCounts.size()), n);
        }
        for (int i = 0; i < pattern->GetElementCount(); ++i) EXPECT_EQ(pattern->GetElementAt(i)->GetSizeCount(), n);
        std::vector<CGDPPrimitive*> design;
        pattern->GetDesignElements(design);
        for (CGDPPrimitive* d : design) EXPECT_EQ(d->GetSizeCount(), n);
        EXPECT_EQ(static_cast<int>(lineGrade->values.size()), n);
        std::vector<double> proportions;
        rule->GetAxis(proportions);
        EXPECT_EQ(static_cast<int>(proportions.size()), n);
        if (n > 0) {
            ASSERT_NE(ruled->GetMTMRecord(), nullptr);
            EXPECT_EQ(static_cast<int>(ruled->GetMTMRecord()->c.vectors.size()), n);
            EXPECT_EQ(static_cast<int>(ruled->GetMTMRecord()->c.factors.size()), n);
        }
        for (int s = 0; s < n; ++s) {
            EXPECT_TRUE(pattern->IsSizeElement(s, everywhere)) << "size " << s;
            pattern->GetSizeBoundRect(s);
            pattern->GetSizeViewRect(s);
            pattern->GetLaserRecords(s);
        }
        EXPECT_GE(style->GetBaseSize(), 0);
        EXPECT_TRUE(n == 0 || style->GetBaseSize() < n);
    }
};

class SizeInsertion : public ::testing::TestWithParam<int> {};

TEST_P(SizeInsertion, EveryPerSizeArrayGrows) {
    Model m;
    const int at = GetParam();
    m.style->SetBaseSize(1);
    m.style->InsertSize(at, "new", 0, 1, "", 0);
    ASSERT_EQ(m.style->GetSizeCount(), 4);
    m.ExpectAligned();
    // The new size starts with the element list of its neighbour.
    const int neighbour = at == 0 ? 1 : at - 1;
    EXPECT_EQ(m.pattern->IsSizeElement(at, m.onlyInSize1), m.pattern->IsSizeElement(neighbour, m.onlyInSize1));
    EXPECT_EQ(m.style->GetSize(m.style->GetBaseSize())->GetName(), "S1");
}

INSTANTIATE_TEST_SUITE_P(AtStartMiddleBaseAndEnd, SizeInsertion, ::testing::Values(0, 1, 2, 3));

class SizeDeletion : public ::testing::TestWithParam<int> {};

TEST_P(SizeDeletion, EveryPerSizeArrayShrinks) {
    Model m;
    m.style->SetBaseSize(1);
    const int at = GetParam();
    m.style->DeleteSize(at);
    ASSERT_EQ(m.style->GetSizeCount(), 2);
    m.ExpectAligned();
    // The element that stood only in size 1 goes with that size.
    EXPECT_EQ(m.pattern->GetElementIndex(m.onlyInSize1) >= 0, at != 1);
}

INSTANTIATE_TEST_SUITE_P(AtStartBaseAndEnd, SizeDeletion, ::testing::Values(0, 1, 2));

TEST(SizeDeletionAll, DownToNoSizes) {
    Model m;
    while (m.style->GetSizeCount() > 0) m.style->DeleteSize(m.style->GetSizeCount() - 1);
    m.ExpectAligned();
    EXPECT_EQ(m.pattern->GetElementCount(), 0);
    m.style->InsertSize(0, "again", 0, 1, "", 1);
    EXPECT_EQ(m.pattern->GetSizeCount(), 1);
    EXPECT_EQ(m.pattern->GetMaterials()[0].pieceCounts, std::vector<int>{1});
}

struct MaterialCase {
    int pieces, second, newPieces, newSecond;
};

class MaterialInsertion : public ::testing::TestWithParam<MaterialCase> {};

// The new size takes the base size's piece count and half its second count,
// rounded away from zero.
TEST_P(MaterialInsertion, CopiesBaseCountsHalvingTheSecond) {
    const MaterialCase c = GetParam();
    auto style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CPatternMaterial& m = pattern->GetMaterials()[0];
    m.pieceCounts = {c.pieces, 9};
    m.secondCounts = {c.second, 9};
    style->InsertSize(2, "L", 0, 1, "", 0);
    EXPECT_EQ(m.pieceCounts[2], c.newPieces);
    EXPECT_EQ(m.secondCounts[2], c.newSecond);
}

INSTANTIATE_TEST_SUITE_P(Table, MaterialInsertion,
                         ::testing::Values(MaterialCase{4, 3, 4, 2}, MaterialCase{2, 1, 2, 1}, MaterialCase{1, 0, 1, 0}));

}  // namespace
