// The nine button-hole outlines: their points, rectangles, hit tests and
// drawing, including sizes the outline cannot have.
#include <gtest/gtest.h>

#include <cmath>

#include "marks_hole_text_fixture.h"
#include "model/marks/button_hole.h"
#include "model/marks/button_hole_shape.h"
#include "platform/recording_draw_context.h"

namespace {

struct ShapeCase {
    const char* name;
    CGPButtonHoleShape shape;
    std::vector<CPoint> local;   // P0 .. P8 before placing
};

// Length 1000 and width 200 unless said otherwise; sizes chosen so that the
// eyes meet their sides at 30 or 60 degrees.
const ShapeCase kShapes[] = {
    {"slit with bars", {0, 0, 1000, 200, 100, 0, 0},
     {{-100, -100}, {-100, 0}, {-100, 100}, {900, -100}, {900, 0}, {900, 100}, {}, {}, {}}},
    {"tapered eye", {1, 0, 600, 200, 50, 0, 0}, {{}, {50, 0}, {400, 0}, {100, -173}, {100, 173}, {}, {}, {}, {}}},
    {"barred eye", {3, 0, 600, 200, 50, 300, 100},
     {{}, {50, 0}, {400, 0}, {100, -173}, {100, 173}, {300, -150}, {300, 0}, {300, 150}, {}}},
    {"slit eye, narrow slit", {4, 0, 1000, 200, 300, 50, 200},
     {{}, {50, 0}, {800, 0}, {173, -100}, {173, 100}, {800, -150}, {800, -100}, {800, 100}, {800, 150}}},
    {"slit eye, slit as wide as the eye", {4, 0, 1000, 200, 300, 50, 400},
     {{}, {50, 0}, {800, 0}, {0, -200}, {0, 200}, {800, -150}, {800, -150}, {800, 150}, {800, 150}}},
    {"two eyes, narrow slit", {5, 0, 1000, 200, 200, 50, 0},
     {{}, {50, 0}, {550, 0}, {600, 0}, {173, 100}, {173, -100}, {427, 100}, {427, -100}, {}}},
    {"two eyes, slit tangent to both", {5, 0, 1000, 200, 400, 50, 0},
     {{}, {50, 0}, {550, 0}, {600, 0}, {0, 200}, {0, -200}, {600, 200}, {600, -200}, {}}},
    {"line", {6, 0, 1000, 200, 0, 0, 0}, {{-200, 0}, {800, 0}, {}, {}, {}, {}, {}, {}, {}}},
    {"box", {7, 0, 1000, 200, 100, 0, 0},
     {{-100, 0}, {900, 0}, {-100, -100}, {900, -100}, {-100, 100}, {900, 100}, {}, {}, {}}},
    {"rings", {8, 0, 1000, 200, 0, 0, 0}, {{}, {200, 0}, {1000, 0}, {}, {}, {}, {}, {}, {}}},
};

const CPoint kAt{5000, 7000};

}  // namespace

TEST(MarksHolesShape, PointsOfEveryKind) {
    for (const ShapeCase& c : kShapes) {
        CGPButtonHoleShape s = c.shape;
        s.CalcPoints(kAt);
        EXPECT_EQ(s.m_bStale, 0);
        EXPECT_EQ(s.m_ptPos, kAt);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(s.m_aPoints[i], c.local[i] + kAt) << c.name << " P" << i;
    }
}

TEST(MarksHolesShape, TailedEyeMeetsItsSidesOnTheEye) {
    CGPButtonHoleShape s(2, 0, 1000, 200, 100, 300, 150);
    s.CalcPoints({});
    const auto& p = s.m_aPoints;
    EXPECT_EQ(p[1], CPoint(150, 0));
    EXPECT_EQ(p[2], CPoint(700, 0));
    EXPECT_EQ((std::vector<CPoint>{p[5], p[6], p[7], p[8]}),
              (std::vector<CPoint>{{700, -150}, {700, 150}, {800, -150}, {800, 150}}));
    EXPECT_NEAR(std::hypot(p[3].x, p[3].y), 200.0, 1.0);
    EXPECT_EQ(p[4], CPoint(p[3].x, -p[3].y));
    // The side from the eye to the tail corner is tangent to the eye.
    const double dx = p[5].x - p[3].x, dy = p[5].y - p[3].y;
    EXPECT_NEAR((dx * p[3].x + dy * p[3].y) / std::hypot(dx, dy) / 200.0, 0.0, 0.01);
}

TEST(MarksHolesShape, AngleTurnsTheOutlineCounterClockwise) {
    CGPButtonHoleShape s(6, 90.0, 1000, 0, 0, 0, 0);
    s.CalcPoints(kAt);
    EXPECT_EQ(s.m_aPoints[0], kAt);
    EXPECT_EQ(s.m_aPoints[1], kAt + CPoint(0, -1000));   // y grows downwards
    CGPButtonHoleShape unknown(9, 0, 1000, 200, 0, 0, 0);
    unknown.CalcPoints(kAt);
    for (CPoint p : unknown.m_aPoints) EXPECT_EQ(p, kAt);
}

TEST(MarksHolesShape, ImpossibleSizesStayFinite) {
    // Eyes wider than the button hole, a tail of no length and width.
    const CGPButtonHoleShape shapes[] = {{1, 0, 300, 200, 0, 0, 0}, {1, 0, 400, 200, 0, 0, 0},
                                         {2, 0, 300, 300, 0, 0, 0}, {2, 0, 1000, 200, 800, 0, 0},
                                         {4, 0, 1000, 0, 0, 0, -5}, {5, 0, 1000, 0, -5, 0, 0}};
    for (CGPButtonHoleShape s : shapes) {
        s.CalcPoints(kAt);
        for (CPoint p : s.m_aPoints) {
            EXPECT_LT(std::abs(p.x - kAt.x), 2000) << s.m_nKind;
            EXPECT_LT(std::abs(p.y - kAt.y), 2000) << s.m_nKind;
        }
    }
}

TEST(MarksHolesShape, RectanglesAndHits) {
    CGPButtonHoleShape eye(1, 0, 600, 200, 50, 0, 0);
    eye.CalcPoints({});
    EXPECT_EQ(eye.GetBoundRect(), CRect(-600, -600, 600, 600));   // the square about the eye
    CGPButtonHoleShape line(6, 0, 1000, 200, 0, 0, 0);
    line.CalcPoints({});
    EXPECT_EQ(line.GetBoundRect(), CRect(-202, -2, 803, 3));
    CGPButtonHoleShape rings(8, 0, 1000, 200, 0, 0, 0);
    rings.CalcPoints({});
    EXPECT_EQ(rings.GetBoundRect(), CRect(-1000, -1000, 2001, 1001));

    double d = 0;
    EXPECT_EQ(rings.HitTest({0, 210}, 10, d), 1);   // exactly the tolerance from the inner circle
    EXPECT_DOUBLE_EQ(d, 10.0);
    EXPECT_EQ(rings.HitTest({0, 500}, 10, d), 0);   // between the circles
    EXPECT_EQ(eye.HitTest({200, 0}, 5, d), 1);      // on the slit P1 P2
    EXPECT_EQ(eye.HitTest({0, 50}, 5, d), 1);       // on the inner circle
    CGPButtonHoleShape box(7, 0, 1000, 200, 100, 0, 0);
    box.CalcPoints({});
    EXPECT_EQ(box.HitTest({400, -100}, 1, d), 1);
    EXPECT_EQ(box.HitTest({400, -50}, 1, d), 0);
}

TEST(MarksHolesShape, DrawingOfEveryKind) {
    // The round parts (eyes, inner circles, rings) first, then the straight lines.
    struct Expect {
        CGPButtonHoleShape shape;
        std::size_t polylines;
    } expects[] = {
        {{0, 0, 1000, 200, 100, 0, 0}, 3}, {{1, 0, 600, 200, 50, 0, 0}, 5},   {{2, 0, 1000, 200, 100, 300, 150}, 5},
        {{3, 0, 600, 200, 50, 300, 100}, 5}, {{4, 0, 1000, 200, 300, 50, 200}, 6}, {{5, 0, 1000, 200, 200, 50, 0}, 7},
        {{6, 0, 1000, 200, 0, 0, 0}, 1},   {{7, 0, 1000, 200, 100, 0, 0}, 2},  {{8, 0, 1000, 200, 0, 0, 0}, 2},
    };
    for (Expect& e : expects) {
        CGPButtonHoleShape& s = e.shape;
        s.CalcPoints(kAt);
        CRecordingDrawContext dc;
        CGPButtonHole::DrawShape(s, &dc, 0xFF, 0, 0, 0.0, 1.0, 10.0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(dc.records.size(), e.polylines) << s.m_nKind;
        CRecordingDrawContext mirrored;
        CGPButtonHole::DrawShape(s, &mirrored, 0xFF, 0, 0, 0.0, 1.0, 10.0, 0, 0, 1, 1, 0, -kAt.x);
        EXPECT_EQ(mirrored.records.size(), 2 * e.polylines) << s.m_nKind;
        for (const CDrawRecord& r : mirrored.records)
            for (CDPoint p : r.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << s.m_nKind;
    }
}

TEST(MarksHolesShape, RecordIsThirtyTwoBytes) {
    const CGPButtonHoleShape s(5, 12.5, 1000, 200, 3, 4, 5);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        s.Write(ar);
        ar.Close();
    }
    ASSERT_EQ(bytes.size(), 32u);
    CGPButtonHoleShape back;
    CArchive in(bytes.data(), bytes.size());
    ASSERT_EQ(back.Read(in), 1);
    EXPECT_EQ(back, s);
    CArchive shortIn(bytes.data(), 31);
    EXPECT_EQ(CGPButtonHoleShape::SkipRead(shortIn), 0);
}
