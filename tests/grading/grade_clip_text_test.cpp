#include <gtest/gtest.h>

#include "grading/grade_clip_text.h"

TEST(GradeClipText, LayoutOfTheText) {
    EXPECT_EQ(WriteGradeClipText(1234, 100, 1, 2, {{{50, 0}, {0, 0}}}, {0.0}), "1234,100,1,2,1,50,0,0,0,0.000000,");
}

TEST(GradeClipText, FitsBaseSizeCountAndResolution) {
    const std::vector<std::vector<CPoint>> src = {{{-20, 1}, {-10, 2}, {0, 0}, {10, 3}, {20, 4}}};
    const std::string text = WriteGradeClipText(7, 100, 2, 5, src, {12.5});
    std::vector<std::vector<CPoint>> pts;
    std::vector<double> angles;
    ASSERT_EQ(ReadGradeClipText(text, 6, 3, 100, pts, angles), 1);
    EXPECT_EQ(pts[0], (std::vector<CPoint>{{-20, 1}, {-20, 1}, {-10, 2}, {0, 0}, {10, 3}, {20, 4}}));
    EXPECT_DOUBLE_EQ(angles[0], 12.5);
    ASSERT_EQ(ReadGradeClipText(text, 5, 2, 10, pts, angles), 1);
    EXPECT_EQ(pts[0][0], CPoint(-2, 0));     // 0.1 rounds to 0
    EXPECT_EQ(pts[0][4], CPoint(2, 0));
    ASSERT_EQ(ReadGradeClipText(WriteGradeClipText(7, 100, 0, 5, {{{0, 0}, {15, 15}, {0, 0}, {0, 0}, {0, 0}}}, {0}),
                                5, 0, 10, pts, angles),
              1);
    EXPECT_EQ(pts[0][1], CPoint(2, 2));      // 1.5 away from zero
}

TEST(GradeClipText, HostileTextsAreBoundedOrRefused) {
    std::vector<std::vector<CPoint>> pts;
    std::vector<double> angles;
    const char* refused[] = {
        "1,0,0,2,1,1,1,1,1,0,",            // resolution 0
        "1,-10,0,2,1,1,1,1,1,0,",          // negative resolution
        "1,100,0,-2,1,",                   // negative size count
        "1,100,0,2,-1,",                   // negative point count
        "1,100,5,2,1,",                    // base outside the sizes
        "1,100,0,2000000000,1,",           // size count beyond the bound
        "1,100,0,2,2000000000,",           // point count beyond the bound
        "garbage",
    };
    for (const char* t : refused) {
        EXPECT_EQ(ReadGradeClipText(t, 3, 1, 100, pts, angles), 0) << t;
        EXPECT_TRUE(pts.empty()) << t;
    }
    // A huge point count on a short text allocates only what the text holds.
    EXPECT_EQ(ReadGradeClipText("1,100,0,2,90000,5,5,6,6,0,", 2, 0, 100, pts, angles), 0);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0][1], CPoint(6, 6));
    // Cut inside a point's values: the values read, padded.
    EXPECT_EQ(ReadGradeClipText("1,100,0,3,1,5,5,7,7", 3, 0, 100, pts, angles), 0);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0], (std::vector<CPoint>{{5, 5}, {5, 5}, {5, 5}}));
}

TEST(GradeClipText, StyleTokenIsAPerRunNumber) {
    int a = 0, b = 0;
    const int ta = GradeClipStyleToken(reinterpret_cast<const CGStyle*>(&a));
    const int tb = GradeClipStyleToken(reinterpret_cast<const CGStyle*>(&b));
    EXPECT_NE(ta, tb);
    EXPECT_EQ(GradeClipStyleToken(reinterpret_cast<const CGStyle*>(&a)), ta);
    EXPECT_LT(ta, 1000000);
}
