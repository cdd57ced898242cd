#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

#include "app/ui_helpers.h"

namespace {

TEST(UiHelpers, FormatFixed2) {
    struct Case { double v; const char* text; };
    const Case cases[] = {
        {2.5, "2.50"}, {3.14159, "3.14"}, {0.996, "1.00"}, {0.125, "0.13"}, {99.995, "100.00"},
        {-1.5, "-1.50"}, {-0.001, "-0.00"}, {0, "0.00"}, {10, "10.00"}, {123456.789, "123456.79"},
        {HUGE_VAL, "0.00"}, {-HUGE_VAL, "0.00"}, {std::nan(""), "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed2(c.v), c.text) << c.v;
}

TEST(UiHelpers, MidPointAndNearestPoint) {
    EXPECT_EQ(MidPointOf(CPoint(0, 0), CPoint(3, -3)), CPoint(2, -2));  // halves round away from zero
    EXPECT_EQ(MidPointOf(CPoint(-10, 4), CPoint(10, 8)), CPoint(0, 6));
    CPoint out(-1, -1);
    EXPECT_FALSE(NearestPointOf(CPoint(0, 0), {}, out));
    EXPECT_EQ(out, CPoint(-1, -1));
    // (3, 4) and (4, 3) are equally near: the first in the list wins.
    ASSERT_TRUE(NearestPointOf(CPoint(0, 0), {CPoint(9, 9), CPoint(3, 4), CPoint(4, 3)}, out));
    EXPECT_EQ(out, CPoint(3, 4));
}

TEST(UiHelpers, LengthConversions) {
    EXPECT_EQ(UnitsFromTenThousandths(15, 100), 0);
    EXPECT_EQ(UnitsFromTenThousandths(50, 100), 1);
    EXPECT_EQ(UnitsFromTenThousandths(-50, 100), -1);
    EXPECT_EQ(UnitsToTenThousandths(1, 100), 100);
    EXPECT_EQ(UnitsToTenThousandths(1, 0), 0);
    EXPECT_EQ(PixelsToTenThousandthsAt(96, 96.0), 254000);
    EXPECT_EQ(TenThousandthsToPixelsAt(254000, 96.0), 96);
    const double dpi = ScreenDpi(true);
    EXPECT_EQ(TenThousandthsToPixels(PixelsToTenThousandths(static_cast<int>(dpi), true), true),
              static_cast<int>(dpi));
}

TEST(UiHelpers, PlaceNearPoint) {
    const CRect area(0, 0, 1000, 800);
    struct Case { CPoint p; CPoint topLeft; };
    const Case cases[] = {
        {{100, 100}, {110, 110}},   // left and above the centre: right of and below the point
        {{900, 700}, {690, 490}},   // right and below: left of and above
        {{480, 100}, {490, 110}},
        {{450, 750}, {460, 540}},
    };
    for (const Case& c : cases) {
        const CPoint at = PlaceNearPoint({200, 200}, c.p, area, 10);
        EXPECT_EQ(at.x, c.topLeft.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(at.y, c.topLeft.y) << c.p.x << "," << c.p.y;
    }
    // Against the right edge when it would not fit beside the point.
    EXPECT_EQ(PlaceNearPoint({600, 100}, {450, 100}, area, 10).x, 400);
}

}  // namespace

namespace {

TEST(UiHelpers, PlaceAvoidingPoints) {
    const CRect area(0, 0, 1000, 800);
    const CSize size{200, 100};
    EXPECT_EQ(PlaceAvoidingPoints(size, {}, area), CPoint(800, 700));  // nothing to avoid
    // Points in the top-left corner and along the top: the top-right is free.
    EXPECT_EQ(PlaceAvoidingPoints(size, {{10, 10}, {500, 50}, {900, 750}}, area), CPoint(1000 - 200, 0));
    // Points everywhere but the centre.
    const CPointList around = {{10, 10}, {500, 10}, {990, 10}, {990, 400}, {990, 790},
                               {500, 790}, {10, 790}, {10, 400}};
    EXPECT_EQ(PlaceAvoidingPoints(size, around, area), CPoint(400, 350));
}

TEST(UiHelpers, FileExistsTakesWildcards) {
    QTemporaryDir dir;
    QFile file(dir.filePath("coat.kvt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::string folder = dir.path().toStdString();
    struct Case { const char* name; bool exists; };
    for (const Case& c : {Case{"coat.kvt", true}, Case{"*.kvt", true}, Case{"c?at.*", true},
                          Case{"*.ptn", false}, Case{"none.kvt", false}})
        EXPECT_EQ(FileExists(folder + "/" + c.name), c.exists) << c.name;
}

TEST(UiHelpers, InterfaceFontFollowsTheLanguage) {
    EXPECT_EQ(CreateUIFont(0, 12).family(), QString::fromUtf8("宋体"));
    EXPECT_EQ(CreateUIFont(1, 12).family(), "System");
    EXPECT_EQ(CreateUIFont(4, 12, "Arial").family(), "Arial");
    EXPECT_EQ(CreateUIFont(2, 15).pixelSize(), 15);
}

}  // namespace
