// Texts on pieces: their records by file version, the box they take, the
// mirrored copy on a symmetric piece and the plotted lines.
#include <gtest/gtest.h>

#include "marks_hole_text_fixture.h"
#include "model/marks/piece_text.h"
#include "platform/recording_draw_context.h"
#include "platform/recording_plot_dc.h"

namespace {

LOGFONT Font(int height, int escapement = 0, std::string face = "Sans") {
    LOGFONT f;
    f.lfHeight = height;
    f.lfEscapement = escapement;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfCharSet = 134;
    f.lfFaceName = std::move(face);
    return f;
}

// A text record as the stream holds it: the anchor's number, the strings,
// the font and, from version 120 on, the show-on-mirror flag.
std::vector<std::uint8_t> TextRecord(int anchor, const std::vector<std::string>& texts, const LOGFONT& font,
                                     int flag) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    ar << std::int32_t(kText) << std::int32_t(anchor);
    for (const std::string& t : texts) ar << t;
    ar << font.lfHeight << font.lfWidth << font.lfEscapement << font.lfOrientation << font.lfWeight;
    for (std::uint8_t b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                           font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        ar << b;
    ar.WriteRawString(font.lfFaceName);
    if (flag >= 0) ar << std::int32_t(flag);
    ar.Close();
    return bytes;
}

}  // namespace

TEST(MarksText, RecordsByVersion) {
    struct Case {
        int version;
        std::vector<std::string> stored;
        int flag;   // -1: not stored
        std::vector<std::string> texts;
        int showOnMirror;
    } cases[] = {
        {105, {"前片"}, -1, {"前片", "前片", "前片"}, 0},
        {119, {"a", "b", "c"}, -1, {"a", "b", "c"}, 0},
        {120, {"a", "b", "c"}, 0, {"a", "b", "c"}, 0},
        {141, {"a", "", "c\r\nd"}, 1, {"a", "", "c\r\nd"}, 1},
    };
    for (const Case& c : cases) {
        MarkPiece piece(3);
        piece.style->SetVersion(c.version);
        CGDPoint* anchor = piece.Point({100, 200});
        const auto record = TextRecord(piece.pattern->GetDesignElementIndex(anchor), c.stored, Font(500), c.flag);
        auto e = ReadBack(piece.pattern, record);
        ASSERT_TRUE(e) << c.version;
        auto* text = static_cast<CGPText*>(e.get());
        EXPECT_EQ(text->GetTexts(), c.texts) << c.version;
        EXPECT_EQ(text->GetShowOnMirror(), c.showOnMirror) << c.version;
        EXPECT_EQ(text->GetAnchor(), anchor);
        EXPECT_EQ(text->GetFont(), Font(500));
        ExpectSkipLandsOnNext(record, c.version, 3);
        if (c.version == 141) {
            EXPECT_EQ(RecordBytes(*text), record);
        }
    }
}

TEST(MarksText, LongFaceNamesAreCut) {
    MarkPiece piece(1);
    piece.Point({0, 0});
    const std::string longName(40, 'F');
    auto e = ReadBack(piece.pattern, TextRecord(0, {"x"}, Font(500, 0, longName), 1));
    ASSERT_TRUE(e);
    auto* text = static_cast<CGPText*>(e.get());
    EXPECT_EQ(text->GetFont().lfFaceName, std::string(31, 'F'));
    // A name set in memory is cut when written.
    CGPText made(piece.pattern, nullptr, Font(500, 0, longName), "x");
    auto back = ReadBack(piece.pattern, RecordBytes(made));
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<CGPText*>(back.get())->GetFont().lfFaceName, std::string(31, 'F'));
}

TEST(MarksText, DamagedRecordsFail) {
    MarkPiece piece(2);
    piece.Point({0, 0});
    ExpectTruncationsFail(piece.pattern, TextRecord(0, {"ab", "cd"}, Font(500), 1), kStyleVersion);
}

TEST(MarksText, BoxAndMirroredBox) {
    MarkPiece piece(1);
    CGDPoint* anchor = piece.Point({1000, 1000});
    // Two characters at 5 mm measure 5 by 5 mm by the test metric.
    auto* text = piece.Add(std::make_unique<CGPText>(piece.pattern, anchor, Font(500), "AB"));
    EXPECT_EQ(text->GetFrame(0), CGPQuad({1000, 1000}, {1000, 1500}, {1500, 1000}, {1500, 1500}));
    EXPECT_EQ(text->GetBoundRect(0), CRect(1000, 1000, 1501, 1501));
    CPoint hit;
    double d = -1;
    EXPECT_TRUE(text->HitTestPoint(0, {1200, 1400}, 0, hit, d));
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(text->HitTestPoint(0, {1200, 1600}, 0, hit, d));

    // Mirrored about x = 0, corner 1 to 3 still reading left to right.
    CGDPoint* a1 = piece.Point({0, 0});
    CGDPoint* a2 = piece.Point({0, 5000});
    piece.pattern->SetSymmetryAxis(a1, a2);
    text->SetModified(-1);
    EXPECT_EQ(text->GetMirroredFrame(0), CGPQuad({-1500, 1000}, {-1500, 1500}, {-1000, 1000}, {-1000, 1500}));
    a2->SetPosition(-1, CPoint(0, 0));   // no axis direction: the box stays
    text->SetModified(-1);
    EXPECT_EQ(text->GetMirroredFrame(0), text->GetFrame(0));

    // Turned a quarter, the text reads upwards.
    auto* turned = piece.Add(std::make_unique<CGPText>(piece.pattern, anchor, Font(500, 900), "AB"));
    EXPECT_EQ(turned->GetFrame(0).m_pt3, CPoint(1000, 500));
}

TEST(MarksText, ShowOnMirrorMarksStaleOnlyWhenSet) {
    MarkPiece piece(1);
    auto* text = piece.Add(std::make_unique<CGPText>(piece.pattern, piece.Point({0, 0}), Font(500), "x"));
    text->GetFrame(0);
    text->SetShowOnMirror(0);
    EXPECT_FALSE(text->IsModified(0));
    text->SetShowOnMirror(1);
    EXPECT_TRUE(text->IsModified(0));
}

TEST(MarksText, EmptyTextsAreDroppedAfterARead) {
    MarkPiece piece(2);
    CGPText blank(piece.pattern, nullptr, std::vector<std::string>{"\r\n", "\r\n\r\n"}, Font(500));
    EXPECT_TRUE(blank.IsEmpty());
    EXPECT_EQ(PieceAfterRead(blank), kDeleteAfterRead);
    CGPText full(piece.pattern, nullptr, std::vector<std::string>{"\r\n", "x"}, Font(500));
    EXPECT_FALSE(full.IsEmpty());
    EXPECT_EQ(PieceAfterRead(full), kKeepAfterRead);
}

TEST(MarksText, PlottedLinesStepDownTheBox) {
    MarkPiece piece(1);
    CGDPoint* anchor = piece.Point({1000, 1000});
    auto* text = piece.Add(std::make_unique<CGPText>(piece.pattern, anchor, Font(500), "a\r\nb\r\nc"));
    piece.pattern->SetSymmetryAxis(piece.Point({0, 0}), piece.Point({0, 5000}));
    CRecordingPlotDC plot;
    text->Plot(&plot, CPlacement{{}, 10.0, {0, 0}}, 0, 0x112233);
    ASSERT_EQ(plot.texts.size(), 6u);
    const CGPQuad box = text->GetFrame(0);
    const int third = (box.m_pt2.y - box.m_pt1.y) / 3;
    ASSERT_EQ(third, 500);   // three lines of 5 mm
    const CPoint expected[] = {{100, 100}, {100, 150}, {100, 200}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plot.texts[i].p, expected[i]);
        EXPECT_EQ(plot.texts[i].font.lfHeight, 50);
    }
    EXPECT_EQ((std::vector<std::string>{plot.texts[0].text, plot.texts[1].text, plot.texts[2].text}),
              (std::vector<std::string>{"a", "b", "c"}));
    // The mirrored copy starts at the mirrored corner 1 and steps away from
    // its corner 2.
    const CGPQuad m = text->GetMirroredFrame(0);
    EXPECT_EQ(plot.texts[3].p, CPoint(m.m_pt1.x / 10, m.m_pt1.y / 10));
    EXPECT_EQ(plot.texts[4].p.y, m.m_pt1.y / 10 - 50);

    CGPText none(piece.pattern, anchor, Font(500), "");
    none.SetShowOnMirror(0);
    CRecordingPlotDC empty;
    none.Plot(&empty, CPlacement{{}, 10.0, {0, 0}}, 0, 0);
    EXPECT_TRUE(empty.texts.empty());
}

TEST(MarksText, StyleRoundTripAndSizeRecords) {
    MarkPiece piece(2);
    CGDPoint* anchor = piece.Point({1000, 1000});
    auto* text = piece.Add(std::make_unique<CGPText>(piece.pattern, anchor, std::vector<std::string>{"S", "M"},
                                                     Font(500, 300)));
    piece.pattern->SetSymmetryAxis(piece.Point({0, 0}), piece.Point({0, 5000}));
    ExpectStyleRoundTrip(*piece.style);

    std::vector<std::uint8_t> normal, mirrored;
    {
        CArchive ar(normal, CArchive::store);
        text->WriteRecord(1, ar, 0);
        ar.Close();
        CArchive br(mirrored, CArchive::store);
        text->WriteRecord(1, br, 1);
        br.Close();
    }
    CArchive in(normal.data(), normal.size());
    std::int32_t code = 0;
    CPoint at;
    std::string s;
    LOGFONT f;
    in >> code >> at >> s >> f;
    EXPECT_EQ(code, kText);
    EXPECT_EQ(at, CPoint(1000, 1000));
    EXPECT_EQ(s, "M");
    EXPECT_EQ(f.lfEscapement, 300);
    CArchive min(mirrored.data(), mirrored.size());
    min >> code >> at >> s >> f;
    EXPECT_EQ(at, text->GetMirroredFrame(1).m_pt1);
    EXPECT_NEAR(f.lfEscapement, 3300, 2);   // 30 degrees the other way, from rounded corners
}

TEST(MarksText, CopiesKeepTextsFontAndFlag) {
    MarkPiece piece(2);
    CGDPoint* anchor = piece.Point({1000, 1000});
    auto* text = piece.Add(std::make_unique<CGPText>(piece.pattern, anchor, std::vector<std::string>{"S", "M"},
                                                     Font(500, 300)));
    text->SetShowOnMirror(0);
    CGStyle copy;
    copy.CopyFrom(*piece.style);
    auto* copied = dynamic_cast<CGPText*>(copy.GetPatternAt(0)->GetElementAt(0));
    ASSERT_TRUE(copied && copied->GetAnchor());
    EXPECT_EQ(copied->GetAnchor()->GetOwnerPattern(), copy.GetPatternAt(0));
    EXPECT_EQ(copied->GetTexts(), (std::vector<std::string>{"S", "M"}));
    EXPECT_EQ(copied->GetFont(), Font(500, 300));
    EXPECT_EQ(copied->GetShowOnMirror(), 0);
    EXPECT_EQ(copied->GetFrame(1), text->GetFrame(1));
}

TEST(MarksText, DrawnOnceAndOnTheFoldedHalf) {
    MarkPiece piece(1);
    CGDPoint* anchor = piece.Point({1000, 1000});
    auto* text = piece.Add(std::make_unique<CGPText>(piece.pattern, anchor, Font(500), "AB"));
    CRecordingDrawContext plain;
    text->Draw(&plain, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
    ASSERT_EQ(plain.records.size(), 1u);
    EXPECT_EQ(plain.records[0].text, "AB");
    EXPECT_EQ(plain.records[0].points.front(), CDPoint(100, 100));

    piece.pattern->SetSymmetryAxis(piece.Point({0, 0}), piece.Point({0, 5000}));
    text->SetModified(-1);
    CRecordingDrawContext folded;
    text->Draw(&folded, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
    ASSERT_EQ(folded.records.size(), 2u);
    EXPECT_EQ(folded.records[1].points.front(), CDPoint(-150, 100));   // the mirrored box's corner 1
    EXPECT_EQ(folded.records[1].state.font.lfEscapement, 0);           // still reading left to right
    text->SetShowOnMirror(0);
    CRecordingDrawContext hidden;
    text->Draw(&hidden, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
    EXPECT_EQ(hidden.records.size(), 1u);
}
