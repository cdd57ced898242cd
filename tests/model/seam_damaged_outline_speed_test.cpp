// Outlines a damaged file may hold: control points that repeat a few
// positions, or go back and forth on one line. Every section of such an
// outline runs over the whole outline and cuts loops again and again; the
// seam line must still come quickly in every version, also for a line of
// 2,048 points back and forth, where every segment of the joined seam line
// lies over most others.
#include <gtest/gtest.h>

#include <vector>

#include "curve_fixture.h"

namespace {

struct DamagedOutlineCase {
    const char* name;
    std::vector<CPoint> points;
    int reach = 256;   // how far beyond x = 10,000 the outline runs
};

std::vector<DamagedOutlineCase> DamagedOutlines() {
    DamagedOutlineCase cycle{"three positions in turn", {}}, line{"back and forth on one line", {}};
    const CPoint corners[3] = {{0, 0}, {10000, 0}, {5000, 8000}};
    for (int k = 0; k < 512; ++k) cycle.points.push_back(corners[k % 3]);
    for (int k = 0; k < 256; ++k) line.points.push_back(CPoint(k % 2 ? 10000 + k : k, 0));
    DamagedOutlineCase longLine{"2,048 points back and forth on one line", {}, 2048};
    for (int k = 0; k < 2048; ++k) longLine.points.push_back(CPoint(k % 2 ? 10000 + k : k, 0));
    return {cycle, line, longLine};
}

TEST(SeamDamagedOutlines, SeamLinesStayNearTheOutlineInEveryVersion) {
    for (const DamagedOutlineCase& c : DamagedOutlines())
        for (int version : {101, 102, 103}) {
            CurveFixture f(3);
            CGPOutline* curve = f.AddCorners(c.points);
            for (int i = 0; i < curve->GetCtrlPointCount(); ++i)
                CurveFixture::SetSeam(curve, i, 1000, 1000, 1, 0, version);
            for (int size = 0; size < 3; ++size)
                for (CPoint p : CurveFixture::Seam(curve, size)) {
                    EXPECT_TRUE(p.x > -3000 && p.x < 13000 + c.reach) << c.name << " " << version << " " << size;
                    EXPECT_TRUE(p.y > -3000 && p.y < 11000) << c.name << " " << version << " " << size;
                }
        }
}

}  // namespace
