#include <gtest/gtest.h>

#include "grading/line_grade_clip_text.h"

TEST(LineGradeClipText, RoundTripAndResolution) {
    const std::vector<CLineGradeQ> values = {{-150, 0, 5}, {0, 0, 0}, {150, 10, -15}};
    const std::string text = WriteLineGradeClipText(100, 1, values);
    EXPECT_EQ(text, "100,3,1,-150,0,5,0,0,0,150,10,-15,");
    std::vector<CLineGradeQ> read;
    ASSERT_EQ(ReadLineGradeClipText(text, 3, 1, 100, read), 1);
    EXPECT_EQ(read, values);
    ASSERT_EQ(ReadLineGradeClipText(text, 3, 1, 10, read), 1);
    EXPECT_EQ(read[0], (CLineGradeQ{-15, 0, 1}));   // 0.5 away from zero
    EXPECT_EQ(read[2], (CLineGradeQ{15, 1, -2}));
}

TEST(LineGradeClipText, ForeignOrHostileTextsChangeNothing) {
    const std::vector<CLineGradeQ> kept = {{1, 2, 3}, {4, 5, 6}};
    const char* refused[] = {
        "0,2,0,1,1,1,1,1,1,",        // resolution 0
        "-100,2,0,1,1,1,1,1,1,",     // negative resolution
        "100,3,0,1,1,1,1,1,1,",      // another size count
        "100,2,1,1,1,1,1,1,1,",      // another base size
        "100,2,0,1,1,1",             // cut short
        "100,2000000000,0,",         // size count out of bounds
        "",
    };
    for (const char* t : refused) {
        std::vector<CLineGradeQ> values = kept;
        EXPECT_EQ(ReadLineGradeClipText(t, 2, 0, 100, values), 0) << t;
        EXPECT_EQ(values, kept) << t;
    }
}
