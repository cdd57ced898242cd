// The corner lists of the seam dialogs and the transfer between the values
// at a control point and the dialog fields.
#include <gtest/gtest.h>

#include "tools/seam/seam_corner_types.h"

TEST(SeamCornerTypes, PicturesMapToOneCodeAtTheStartAndAnotherAtTheEnd) {
    struct Case {
        int index, startCode, endCode;
    };
    const Case cases[] = {{0, 1, 1}, {2, 3, 2}, {18, 2, 3}, {7, 15, 14}, {9, 17, 16}, {11, 19, 18}, {13, 20, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(StartIndexToType(c.index), c.startCode);
        EXPECT_EQ(EndIndexToType(c.index), c.endCode);
        EXPECT_EQ(StartTypeToIndex(c.startCode), c.index);
        EXPECT_EQ(EndTypeToIndex(c.endCode), c.index);
    }
    // The other code of a pair shows the same picture; outside codes none.
    EXPECT_EQ(StartTypeToIndex(14), 7);
    EXPECT_EQ(EndTypeToIndex(17), 9);
    EXPECT_EQ(StartTypeToIndex(23), -1);
    EXPECT_EQ(StartIndexToType(19), 1);
    EXPECT_EQ(EndIndexToType(-1), -1);
}

TEST(SeamCornerTypes, DialogFieldsAndStoredValuesConvertBothWays) {
    struct Case {
        CGPCurve::SeamValues v;   // in, out, type, extend, length1, length2
        CSeamEndFields start, end;
    };
    const Case cases[] = {
        {{100, 200, 1, 30, 0, 0}, {200, 30, 0}, {100, 30, 0}},
        {{100, 200, 16, 40, 0, 0}, {200, 0, 0}, {40, 60, 0}},
        {{100, 200, 17, 40, 0, 0}, {40, 160, 0}, {100, 0, 0}},
        {{100, 200, 21, 0, 50, 70}, {200, 50, 70}, {100, 50, 70}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeamStartToFields(c.v), c.start) << c.v.type;
        EXPECT_EQ(SeamEndToFields(c.v), c.end) << c.v.type;
        CGPCurve::SeamValues back = c.v;
        FieldsToSeamStart(c.v.type, c.start, back);
        EXPECT_EQ(back.widthOut, c.v.widthOut) << c.v.type;
        FieldsToSeamEnd(c.v.type, c.end, back);
        EXPECT_EQ(back.widthIn, c.v.widthIn) << c.v.type;
        EXPECT_EQ(back.extend, c.v.extend) << c.v.type;
        EXPECT_EQ(back.length2, c.v.length2) << c.v.type;
    }
    // The corner dialog shows fold 1 and fold 2 of a fold code.
    int ext = 0, len2 = 0;
    SeamToCornerFields({100, 200, 17, 40, 0, 0}, ext, len2);
    EXPECT_EQ(ext, 40);
    EXPECT_EQ(len2, 160);
    CGPCurve::SeamValues v{100, 200, 17, 40, 0, 0};
    CornerFieldsToSeam(17, 1, 2, v);   // a fold code changes only the type
    EXPECT_EQ(v.extend, 40);
    CornerFieldsToSeam(7, 25, 0, v);
    EXPECT_EQ(v.type, 7);
    EXPECT_EQ(v.extend, 25);
}

TEST(SeamCornerTypes, APairedPictureForcesItsPartnerAtTheOtherEnd) {
    CAddSeamForm f;
    f.Init(1, 1, 100, 100, true, true);
    EXPECT_FALSE(f.endWidthOn);
    ASSERT_TRUE(f.ChooseStart(9));   // picture 14 at the start: fold code 17
    EXPECT_EQ(f.startType, 17);
    EXPECT_EQ(f.endType, 16);
    EXPECT_EQ(f.endIndex, 9);
    EXPECT_FALSE(f.endListOn);
    EXPECT_TRUE(f.startExtensionOn);
    EXPECT_STREQ(f.startWidthLabel, "起点折量1");
    EXPECT_STREQ(f.endWidthLabel, "终点折量1");
    EXPECT_STREQ(f.startExtensionLabel, "折量2");
    // A fold at both ends needs every amount.
    EXPECT_EQ(f.FirstZeroFoldField(10, 10, 0, 5), 2);
    EXPECT_EQ(f.FirstZeroFoldField(10, 10, 5, 5), -1);
    // Leaving the fold frees the end again.
    ASSERT_TRUE(f.ChooseStart(0));
    EXPECT_EQ(f.endType, 1);
    EXPECT_TRUE(f.endListOn);
}

TEST(SeamCornerTypes, CodeThreeAtTheStartSetsCodeTwoAtTheEndAndBack) {
    CAddSeamForm f;
    f.Init(1, 1, 0, 0, true, true);
    f.ChooseStart(StartTypeToIndex(3));
    EXPECT_EQ(f.endType, 2);
    f.Init(1, 1, 0, 0, true, true);
    f.ChooseEnd(EndTypeToIndex(2));
    EXPECT_EQ(f.startType, 3);
}

TEST(SeamCornerTypes, AnEndKeepingAPairedCodeRefusesAPairedStartAndKeepsItsOwnCode) {
    CAddSeamForm f;
    f.Init(1, 14, 100, 100, true, true);   // the end holds the fold partner of 15
    EXPECT_EQ(f.pairedState, 2);
    EXPECT_FALSE(f.endListOn);
    EXPECT_FALSE(f.ChooseStart(StartTypeToIndex(17)));
    EXPECT_EQ(f.startType, 1);
    EXPECT_TRUE(f.ChooseStart(StartTypeToIndex(6)));
    EXPECT_EQ(f.endType, 14);   // kept
    EXPECT_EQ(f.FinalEndType(), 14);
}
