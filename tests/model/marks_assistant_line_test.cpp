// Assistant lines: their end notches on the piece border, references and
// attachments, records by version, and what they draw and plot.
#include <gtest/gtest.h>

#include "geometry/point_in_outline.h"
#include "geometry/polyline_distances.h"
#include "marks_hole_text_fixture.h"
#include "model/marks/assistant_line.h"
#include "model/model_state.h"
#include "platform/recording_draw_context.h"
#include "tests/model/settings_guard.h"
#include "platform/recording_plot_dc.h"

namespace {

const CPointList kSquare{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};

// A square piece (10 cm) and a line through the given points.
struct LinePiece : MarkPiece {
    explicit LinePiece(std::vector<CPoint> at, int sizes = 1) : MarkPiece(sizes) {
        AddElement(pattern, kOutline)->outline = kSquare;
        curve = Curve(std::move(at));
        line = Add(std::make_unique<CGPAssistantLine>(pattern, curve));
    }
    TestCurve* curve = nullptr;
    CGPAssistantLine* line = nullptr;
};

// Puts the settings back when a test is done with them.
}  // namespace

TEST(MarksAssistantLine, EndNotchesSitOnTheBorder) {
    struct Case {
        const char* name;
        std::vector<CPoint> line;
        CPoint startBase, startTip, endBase, endTip;   // base == tip: no notch
    } cases[] = {
        // Inside the piece: each end is extended to the border behind it.
        {"inside", {{2000, 5000}, {8000, 5000}}, {0, 5000}, {300, 5000}, {10000, 5000}, {9700, 5000}},
        // From outside: the notch where the line first enters.
        {"entering", {{-3000, 2000}, {-1000, 2000}, {5000, 2000}}, {0, 2000}, {300, 2000}, {10000, 2000}, {9700, 2000}},
        {"outside", {{-3000, -2000}, {-1000, -2000}}, {}, {}, {}, {}},
        {"one point", {{5000, 5000}}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        LinePiece piece(c.line);
        piece.line->SetEndNotches(1, 1, 0, kNotchV, 300, 200);
        const CGPShapePoints start = piece.line->GetStartNotchShape(0);
        const CGPShapePoints end = piece.line->GetEndNotchShape(0);
        EXPECT_EQ(start.m_ptBase, c.startBase) << c.name;
        EXPECT_EQ(start.m_ptTip, c.startTip) << c.name;
        EXPECT_EQ(end.m_ptBase, c.endBase) << c.name;
        EXPECT_EQ(end.m_ptTip, c.endTip) << c.name;
    }
}

TEST(MarksAssistantLine, NotchOfADiagonalLineIsOnTheBorderAndPointsInside) {
    LinePiece piece({{3000, 4000}, {7000, 6500}, {12000, 9000}});
    piece.line->SetEndNotches(1, 1, 0, kNotchT, 400, 200);
    for (const CGPShapePoints& s : {piece.line->GetStartNotchShape(0), piece.line->GetEndNotchShape(0)}) {
        ASSERT_NE(s.m_ptBase, s.m_ptTip);
        CPointList closed = kSquare;
        closed.push_back(kSquare.front());
        EXPECT_LE(PointPolylineDistance(s.m_ptBase, closed), 1.0);
        EXPECT_TRUE(IsPointInPolygon(s.m_ptTip.x, s.m_ptTip.y, kSquare));
        EXPECT_NEAR(std::hypot(s.m_ptTip.x - s.m_ptBase.x, s.m_ptTip.y - s.m_ptBase.y), 400.0, 1.5);
    }
}

TEST(MarksAssistantLine, ZeroDepthAndNoOutlineGiveNoNotch) {
    LinePiece piece({{2000, 5000}, {8000, 5000}});
    piece.line->SetEndNotches(1, 0, 0, kNotchV, 0, 200);
    const CGPShapePoints s = piece.line->GetStartNotchShape(0);
    EXPECT_EQ(s.m_ptBase, s.m_ptTip);
    CRecordingDrawContext dc;
    piece.line->Draw(&dc, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
    EXPECT_EQ(dc.records.size(), 1u);   // the line alone

    MarkPiece bare(1);
    auto* line = bare.Add(std::make_unique<CGPAssistantLine>(bare.pattern, bare.Curve({{2000, 5000}, {8000, 5000}})));
    line->SetEndNotches(1, 1, 0, kNotchV, 300, 200);
    EXPECT_EQ(line->GetStartNotchShape(0), CGPShapePoints());
    EXPECT_EQ(line->GetStartNotchShape(7), CGPShapePoints());   // no such size
}

TEST(MarksAssistantLine, ReferencesByAttachmentMode) {
    LinePiece piece({{2000, 5000}, {8000, 5000}});
    CGDPoint* a = piece.Point({1, 1});
    CGDPoint* b = piece.Point({2, 2});
    CGPPrimitive* outline = piece.pattern->GetElementAt(0);
    piece.line->SetGradeAttachment({4, outline, a, b}, {8, outline, a, b});
    EXPECT_TRUE(piece.line->RefersToDesign(piece.curve));
    EXPECT_TRUE(piece.line->RefersToDesign(a));   // start mode 4 counts A
    EXPECT_TRUE(piece.line->RefersToDesign(b));   // end mode 8 counts B
    piece.line->SetGradeAttachment({4, outline, a, b}, {4, outline, a, b});
    EXPECT_FALSE(piece.line->RefersToDesign(b));
    EXPECT_FALSE(piece.line->RefersToDesign(nullptr));
    std::vector<CGDPPrimitive*> refs;
    piece.line->GetDesignRefs(refs);
    EXPECT_EQ(refs, (std::vector<CGDPPrimitive*>{piece.curve, a, b}));
    EXPECT_TRUE(piece.line->RefersToPattern(outline));
    piece.line->ReplacePatternRef(outline, nullptr);
    EXPECT_FALSE(piece.line->RefersToPattern(outline));
}

TEST(MarksAssistantLine, RecordsByVersion) {
    LinePiece piece({{2000, 5000}, {8000, 5000}}, 2);
    CGDPoint* a = piece.Point({1, 1});
    CGPPrimitive* outline = piece.pattern->GetElementAt(0);
    piece.line->SetKind(kAssistCutLine);
    piece.line->SetTemporary(1);
    piece.line->SetGradeAttachment({4, outline, a, nullptr}, {2, outline, nullptr, nullptr});
    piece.line->SetEndNotches(1, 0, 2, kNotchU, 301, 150);
    const auto record = RecordBytes(*piece.line);
    ASSERT_EQ(record.size(), 18u * 4);
    auto back = ReadBack(piece.pattern, record);
    ASSERT_TRUE(back);
    EXPECT_EQ(RecordBytes(*back), record);
    auto* line = static_cast<CGPAssistantLine*>(back.get());
    CLineEnd start, end;
    line->GetGradeAttachment(start, end);
    EXPECT_EQ(start, (CLineEnd{4, outline, a, nullptr}));
    EXPECT_EQ(line->GetDesignCurve(), piece.curve);
    EXPECT_TRUE(line->IsTemporary());
    ExpectSkipLandsOnNext(record, kStyleVersion, 2);
    ExpectTruncationsFail(piece.pattern, record, kStyleVersion);

    // Version 104 stores no notch fields: both flags read as 0.
    piece.style->SetVersion(104);
    const std::vector<std::uint8_t> old(record.begin(), record.begin() + 12 * 4);
    auto oldLine = ReadBack(piece.pattern, old);
    ASSERT_TRUE(oldLine);
    EXPECT_FALSE(static_cast<CGPAssistantLine*>(oldLine.get())->HasEndNotch());
    ExpectSkipLandsOnNext(old, 104, 2);
}

TEST(MarksAssistantLine, SizeRecordWithNotches) {
    LinePiece piece({{2000, 5000}, {8000, 5000}});
    piece.line->SetEndNotches(1, 1, 1, kNotchI, 300, 0);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        piece.line->WriteRecord(0, ar, 0);
        ar.Close();
    }
    CArchive in(bytes.data(), bytes.size());
    std::int32_t v[6], count = 0;
    in >> v[0];
    EXPECT_EQ(v[0], kAssistantLine);
    for (int i = 0; i < 6; ++i) in >> v[i];   // pen style and width, kind, temporary, aux values
    in >> count;
    ASSERT_EQ(count, 2);
    CPoint p;
    in >> p >> p >> v[0];
    EXPECT_EQ(v[0], 0);
    for (int i = 0; i < 4; ++i) in >> v[i];
    EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{1, kNotchI, 300, 0}));
    std::int32_t flag = 0;
    in >> flag;
    EXPECT_EQ(flag, 1);
    CPoint base, tip;
    in >> base >> tip;
    EXPECT_EQ(base, CPoint(0, 5000));
    EXPECT_EQ(tip, CPoint(300, 5000));
    for (int i = 0; i < 4; ++i) in >> p;
    in >> flag;
    EXPECT_EQ(flag, 1);
    for (int i = 0; i < 6; ++i) in >> p;
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(MarksAssistantLine, PlotByKindAndPass) {
    SettingsGuard guard;
    struct Case {
        int kind, pass, notchCommand;
        std::vector<std::string> pens;
    } cases[] = {
        {kAssistPenLine, 0, 1, {"pen 1 type 0 0.350000 3.000000", "pen 1 type 0 0.350000 3.000000", "pen 1 colour 5"}},
        {kAssistPenLine, 1, 1, {}},
        {kAssistCutLine, 1, 1, {"knife 1 type 0 0.350000 3.000000", "pen 1 colour 5"}},
        {kAssistCutLine, 2, 0, {}},
        {kAssistCutPassLine, 0, 0, {}},
        {kAssistCutPassLine, 1, 0,
         {"knife 1 type 0 0.350000 3.000000", "knife 1 type 0 0.350000 3.000000", "pen 1 colour 5"}},
    };
    for (const Case& c : cases) {
        LinePiece piece({{2000, 5000}, {8000, 5000}});
        piece.line->SetKind(c.kind);
        piece.line->SetEndNotches(1, 0, c.notchCommand, kNotchI, 300, 0);
        ModelSettings().plotPass = c.pass;
        CRecordingPlotDC plot;
        piece.line->Plot(&plot, CPlacement{{}, 10.0, {0, 0}}, 0, 5);
        EXPECT_EQ(plot.pens, c.pens) << c.kind << " " << c.pass;
    }
}

TEST(MarksAssistantLine, TemporaryLinesDrawGreyAndNotchesShowWhenHidden) {
    SettingsGuard guard;
    ModelSettings().showTempAssistantLines = 1;   // a style read before may have hidden them
    LinePiece piece({{2000, 5000}, {8000, 5000}});
    piece.line->SetTemporary(1);
    const COLORREF sizeColour = piece.style->GetSize(0)->GetColor();
    CRecordingDrawContext dc;
    piece.line->Draw(&dc, CPlacement{{}, 10.0, {0, 0}}, 0, sizeColour);
    ASSERT_EQ(dc.records.size(), 1u);
    EXPECT_EQ(dc.records[0].state.pen.color, 0x808080u);
    EXPECT_EQ(dc.records[0].points.front(), CDPoint(200, 500));

    piece.pattern->SetLinkedTwinFlag(1);   // a shadow copy keeps the size's colour
    CRecordingDrawContext twin;
    piece.line->Draw(&twin, CPlacement{{}, 10.0, {0, 0}}, 0, sizeColour);
    ASSERT_EQ(twin.records.size(), 1u);
    EXPECT_EQ(twin.records[0].state.pen.color, sizeColour);

    ModelSettings().showTempAssistantLines = 0;
    piece.line->SetEndNotches(1, 0, 0, kNotchI, 300, 0);
    CRecordingDrawContext hidden;
    piece.line->Draw(&hidden, CPlacement{{}, 10.0, {0, 0}}, 0, sizeColour);
    EXPECT_EQ(hidden.records.size(), 1u);   // the notch alone
    CPoint hit;
    double d = 0;
    EXPECT_FALSE(piece.line->HitTestPoint(0, {5000, 5000}, 10, hit, d));
}

TEST(MarksAssistantLine, SizesScaleAndClone) {
    LinePiece piece({{2000, 5000}, {8000, 5000}}, 2);
    piece.line->SetEndNotches(1, 0, 0, kNotchV, 301, 150);
    const CGPShapePoints last = piece.line->GetStartNotchShape(1);
    piece.line->InsertSize(2);
    EXPECT_TRUE(piece.line->IsModified(2));
    EXPECT_EQ(piece.line->GetSizeCount(), 3);

    piece.line->Scale(2.0);
    int s, e, command, kind, depth, width;
    piece.line->GetEndNotches(s, e, command, kind, depth, width);
    EXPECT_EQ(std::vector<int>({depth, width}), std::vector<int>({602, 300}));
    EXPECT_NE(last, CGPShapePoints());

    CGDPoint* a = piece.Point({1, 1});
    CGDPoint* copyOfA = piece.Point({1, 1});
    CGPPrimitive* outline = piece.pattern->GetElementAt(0);
    piece.line->SetGradeAttachment({4, outline, a, nullptr}, {1, nullptr, nullptr, nullptr});
    auto* clone = dynamic_cast<CGPAssistantLine*>(
        piece.line->Clone([&](CGDPPrimitive* x) { return x == a ? copyOfA : x; }));
    ASSERT_TRUE(clone);
    CLineEnd start, end;
    clone->GetGradeAttachment(start, end);
    EXPECT_EQ(start, (CLineEnd{4, outline, copyOfA, nullptr}));
    EXPECT_EQ(clone->GetDesignCurve(), piece.curve);
    EXPECT_EQ(piece.pattern->GetElementIndex(clone), piece.pattern->GetElementCount() - 1);
}

TEST(MarksAssistantLine, LinesOnCollapsedCurvesAreDroppedAfterARead) {
    LinePiece good({{2000, 5000}, {8000, 5000}});
    EXPECT_EQ(PieceAfterRead(*good.line), kKeepAfterRead);
    LinePiece collapsed({{2000, 5000}});
    EXPECT_EQ(PieceAfterRead(*collapsed.line), kDeleteAfterRead);
    collapsed.line->SetDesignCurve(nullptr);
    EXPECT_EQ(PieceAfterRead(*collapsed.line), kDeleteAfterRead);
}
