// Arranging piece rectangles in a band as high as the usable paper.
#include <gtest/gtest.h>

#include <random>

#include "geometry/auto_arrange.h"

namespace {

std::vector<CRect> RandomPieceRects(int n, unsigned seed, int maxSide) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> side(500, maxSide), at(-100000, 100000);
    std::vector<CRect> rects;
    for (int i = 0; i < n; ++i) {
        const int x = at(random), y = at(random);
        rects.emplace_back(x, y, x + side(random), y + side(random));
    }
    return rects;
}

// Two arranged rectangles keep at least the gap between them.
bool KeepApart(const CRect& a, const CRect& b, int gap) {
    return a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top || b.bottom + gap <= a.top;
}

void ExpectPackedInBand(const std::vector<CArrangeItem>& items, const std::vector<CRect>& input, int band, int gap) {
    ASSERT_EQ(items.size(), input.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CArrangeItem& item = items[i];
        EXPECT_EQ(item.index, int(i));
        const CRect& r = item.rect;
        // Same size, or the quarter-turned size.
        const bool same = r.Width() == input[i].Width() && r.Height() == input[i].Height();
        const bool turned = std::abs(r.Width() - input[i].Height()) <= 1 && std::abs(r.Height() - input[i].Width()) <= 1;
        EXPECT_TRUE(item.turned ? turned : same) << i;
        if (input[i].Height() < band || item.turned) {
            EXPECT_GE(r.top, -band - gap) << i;
            EXPECT_LE(r.bottom, 0) << i;
        }
        for (std::size_t k = 0; k < i; ++k) EXPECT_TRUE(KeepApart(r, items[k].rect, gap - 1)) << i << " and " << k;
    }
}

}  // namespace

TEST(AutoArrange, ManyPiecesStayInTheBandAndApart) {
    const int band = 150000, gap = 500;
    for (unsigned seed : {1u, 2u, 3u}) {
        for (bool turning : {false, true}) {
            const std::vector<CRect> rects = RandomPieceRects(200, seed, 40000);
            const std::vector<CArrangeItem> items = ArrangeRectangles(rects, band, gap, turning);
            ExpectPackedInBand(items, rects, band, gap);
            if (!turning) {
                for (const CArrangeItem& item : items) EXPECT_EQ(item.turned, 0);
            }
        }
    }
}

TEST(AutoArrange, SmallPiecesFillTheGapBesideANarrowerOne) {
    // A wide, a narrow and two small pieces in a band of 10000: the small
    // ones go beside the narrow one, not into a new column.
    const std::vector<CRect> rects = {{0, 0, 8000, 6000}, {0, 0, 3000, 3900}, {0, 0, 2000, 1000}, {0, 0, 2000, 1000}};
    const std::vector<CArrangeItem> items = ArrangeRectangles(rects, 10000, 0, false);
    ExpectPackedInBand(items, rects, 10000, 0);
    CRect all = items[0].rect;
    for (const CArrangeItem& item : items) all |= item.rect;
    EXPECT_EQ(all.Width(), 8000);
}

TEST(AutoArrange, EqualAreasKeepTheirOrderAndTallPiecesTakeAColumn) {
    const std::vector<CRect> rects = {{0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 500, 2000}};
    std::vector<CArrangeItem> items = BuildArrangeItems(rects);
    ArrangeItems(items, 1000, 0, false);
    // The tall one goes first (largest area), alone; the equal ones follow in order.
    EXPECT_EQ(items[2].rect, CRect(0, -2000, 500, 0));
    // The earlier of two equal pieces is placed first, at the band's bottom.
    EXPECT_EQ(items[0].rect, CRect(500, -100, 600, 0));
    EXPECT_EQ(items[1].rect, CRect(500, -200, 600, -100));
    EXPECT_TRUE(SomeItemNeedsTurning(BuildArrangeItems(rects), 1000));
    // With turning the tall piece lies down in the band.
    const std::vector<CArrangeItem> turned = ArrangeRectangles(rects, 1000, 0, true);
    EXPECT_EQ(turned[2].turned, 1);
    EXPECT_EQ(turned[2].rect.Height(), 500);
}

TEST(AutoArrange, TurningKeepsTheCentre) {
    CArrangeItem item = BuildArrangeItems({CRect(0, 0, 400, 200)}).front();
    TurnArrangeItem(item);
    EXPECT_EQ(item.rect, CRect(100, -100, 300, 300));
    EXPECT_EQ(item.turned, 1);
    EXPECT_TRUE(ArrangeRectangles({}, 1000, 10, true).empty());
}
