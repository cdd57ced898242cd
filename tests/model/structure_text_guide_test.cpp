// Structure texts and guide lines: records, skip readers, the text box and
// the clipping of guide lines to the view.
#include <gtest/gtest.h>

#include "model/structure/design_text.h"
#include "model/structure/guide_line.h"
#include "model/structure/structure_settings.h"
#include "platform/recording_draw_context.h"
#include "structure_fixture.h"

namespace {

LOGFONT GuideFont(int height, int escapement, std::string face = "Sans") {
    LOGFONT f;
    f.lfHeight = height;
    f.lfEscapement = escapement;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfCharSet = 134;
    f.lfFaceName = std::move(face);
    return f;
}

// Skips the record with the kind's skip reader and reads the word after it.
template <class Skip> std::int32_t WordAfterSkip(const Bytes& record, Skip skip) {
    Bytes bytes = record;
    for (std::uint8_t b : {0x78, 0x56, 0x34, 0x12}) bytes.push_back(b);
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0, next = 0;
    ar >> code;
    EXPECT_EQ(skip(ar), 1);
    ar >> next;
    return next;
}

}  // namespace

TEST(StructureText, RecordRoundTripsAndSkips) {
    auto style = MakeStyle(2);
    CGDText text(style.get(), 0xFF00, 1);
    text.SetText({100, 200}, "前片\r\n第二行", GuideFont(500, 300));
    const Bytes bytes = RecordOf(text);
    CGDText back(style.get(), 0xFFFFFF, 0);
    ASSERT_EQ(ReadRecord(back, bytes), 1);
    CPoint anchor;
    std::string s;
    LOGFONT f;
    back.GetText(anchor, s, f);
    EXPECT_EQ(anchor, CPoint(100, 200));
    EXPECT_EQ(s, "前片\r\n第二行");
    EXPECT_EQ(f, GuideFont(500, 300));
    EXPECT_EQ(back.GetColor(), 0xFF00u);
    EXPECT_EQ(back.GetBoundRect(0), text.GetBoundRect(0));
    EXPECT_EQ(RecordOf(back), bytes);
    EXPECT_EQ(WordAfterSkip(bytes, [](CArchive& ar) { return CGDText::SkipRead(ar); }), 0x12345678);
    EXPECT_EQ(ReadRecord(back, Bytes(bytes.begin(), bytes.end() - 2)), 0);
}

TEST(StructureText, LongFaceNameIsCutToTheFontBuffer) {
    auto style = MakeStyle(1);
    CGDText text(style.get(), 0, 1);
    text.SetText({0, 0}, "A", GuideFont(300, 0, std::string(40, 'x')));
    CGDText back(style.get(), 0, 1);
    ASSERT_EQ(ReadRecord(back, RecordOf(text)), 1);
    EXPECT_EQ(back.GetFont().lfFaceName, std::string(31, 'x'));
}

TEST(StructureText, BoxTurnsWithTheEscapement) {
    auto style = MakeStyle(1);
    CGDText level(style.get(), 0, 1), turned(style.get(), 0, 1);
    level.SetText({1000, 1000}, "ABC", GuideFont(500, 0));
    turned.SetText({1000, 1000}, "ABC", GuideFont(500, 900));
    CPointList a, b;
    level.GetCorners(a);
    turned.GetCorners(b);
    const int w = a[1].x - a[0].x, h = a[3].y - a[0].y;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // A quarter turn counter-clockwise on screen: x runs up, y runs right.
    EXPECT_EQ(b[1], CPoint(1000, 1000 - w));
    EXPECT_EQ(b[3], CPoint(1000 + h, 1000));
    CPoint hit;
    double d = 1;
    EXPECT_TRUE(turned.HitTest({1000 + h / 2, 1000 - w / 2}, 0.0, 0, hit, d));
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(turned.ContainsPoint(1000 + h / 2, 1000 + w / 2));
    // Scaling leaves the box until the next layout.
    const CRect before = turned.GetBoundRect(0);
    turned.Scale(2.0);
    EXPECT_EQ(turned.GetBoundRect(0), before);
    turned.Recalc();
    EXPECT_NE(turned.GetBoundRect(0), before);
}

TEST(StructureText, EmptyTextHasABoxAtItsAnchor) {
    auto style = MakeStyle(1);
    CGDText text(style.get(), 0, 1);
    text.SetText({50, 60}, "", GuideFont(500, 0));
    EXPECT_TRUE(text.ContainsPoint(50, 60));
    EXPECT_FALSE(text.ContainsPoint(51, 60));
}

TEST(StructureGuideLine, RecordRoundTripsAndSkips) {
    auto style = MakeStyle(1);
    CGDGuideLine line(style.get(), 0xFF, 1);
    line.SetAngledLine(300, -400, 0.75);
    const Bytes bytes = RecordOf(line);
    EXPECT_EQ(bytes.size(), 12u + 4 + 8 + 8);
    CGDGuideLine back(style.get(), 0, 1);
    ASSERT_EQ(ReadRecord(back, bytes), 1);
    EXPECT_EQ(back.GetMode(), kGuideAngled);
    EXPECT_EQ(back.GetPoint(), CPoint(300, -400));
    EXPECT_EQ(back.GetAngle(), 0.75);
    EXPECT_EQ(back.IsNotShown(), 1);
    EXPECT_EQ(RecordOf(back), bytes);
    EXPECT_EQ(WordAfterSkip(bytes, [](CArchive& ar) { return CGDGuideLine::SkipRead(ar); }), 0x12345678);
}

TEST(StructureGuideLine, ClippedToTheShownPartOfTheModel) {
    auto style = MakeStyle(2);
    CGDGuideLine line(style.get(), 0, 1);
    const CRect client{0, 0, 99, 99};
    CPoint e1, e2;
    // Model (0, 0) to (990, 990) at scale 10.
    const CPoint m0(0, 0), m1(990, 990);
    struct Case {
        int mode;
        CPoint at;
        double angle;
        bool shown;
        CPoint end1, end2;
    };
    const Case cases[] = {
        {kGuideHorizontal, {500, 300}, 0, true, {0, 300}, {990, 300}},
        {kGuideVertical, {200, 300}, 0, true, {200, 0}, {200, 990}},
        {kGuideAngled, {0, 500}, 0.0, true, {0, 500}, {990, 500}},     // angle 0 is horizontal
        {kGuideAngled, {0, 0}, 3.14159265359 / 4, true, {0, 0}, {990, 990}},
        // Through a corner and out of the window: the corner counts once.
        {kGuideAngled, {0, 0}, 3 * 3.14159265359 / 4, false, {}, {}},
    };
    for (const Case& c : cases) {
        if (c.mode == kGuideAngled) line.SetAngledLine(c.at.x, c.at.y, c.angle);
        else line.SetLine(c.mode, c.at.x, c.at.y);
        const CPoint v(c.at.x / 10, c.at.y / 10);
        ASSERT_EQ(line.ClipToModelRect(m0, m1, v, client, e1, e2), c.shown) << c.mode;
        if (!c.shown) continue;
        EXPECT_EQ(e1, c.end1) << c.mode;
        EXPECT_EQ(e2, c.end2) << c.mode;
    }
    // A horizontal line below the window is not shown.
    line.SetLine(kGuideHorizontal, 0, 5000);
    EXPECT_FALSE(line.ClipToModelRect(m0, m1, {0, 500}, client, e1, e2));
}

TEST(StructureGuideLine, OnlyADrawnLineIsPicked) {
    auto style = MakeStyle(2);
    CGDGuideLine line(style.get(), 0, 1);
    line.SetLine(kGuideHorizontal, 0, 300);
    CPoint hit;
    double d = 0;
    EXPECT_FALSE(line.HitTest({400, 302}, 5, 0, hit, d));
    CRecordingDrawContext dc;
    dc.SetClientRect({0, 0, 99, 99});
    line.DrawAt(1, &dc, 10.0, {0, 0});   // not the base size: nothing shown
    EXPECT_EQ(line.IsNotShown(), 1);
    line.DrawAt(0, &dc, 10.0, {0, 0});
    EXPECT_EQ(line.IsNotShown(), 0);
    ASSERT_TRUE(line.HitTest({400, 302}, 5, 0, hit, d));
    EXPECT_EQ(hit, CPoint(400, 300));
    // A copy keeps its own shown flag.
    CGDGuideLine hidden(style.get(), 0, 0), copy(style.get(), 0, 1);
    hidden.SetLine(kGuideVertical, 1, 2);
    copy.CopyFrom(hidden);
    EXPECT_EQ(copy.IsVisible(), 1);
    EXPECT_EQ(copy.GetMode(), kGuideVertical);
    StructureSettings() = CStructureSettings();
}
