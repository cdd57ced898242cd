#include "doc_test_support.h"
#include "geometry/bounds.h"
#include "model/design_element.h"
#include "model/piece_element.h"

namespace {

// A structure curve with fixed points and a pen style.
class PreviewCurve : public CGDPPrimitive {
public:
    PreviewCurve(CGStyle* style, CPointList points, int lineStyle)
        : CGDPPrimitive(style, kDesignCurve, 0x0000FF, 1), m_points(std::move(points)), m_lineStyle(lineStyle) {}
    bool CalcPoints(int, CPointList& out) override { out = m_points; return true; }
    CRect GetBoundRect(int) override { return GetPolylineRect(m_points); }
    int GetLineStyle() const override { return m_lineStyle; }

private:
    CPointList m_points;
    int m_lineStyle;
};

// A piece outline whose cut line and placed extent the test sets.
class PreviewOutline : public CGPPrimitive {
public:
    PreviewOutline(CGPattern* pattern, CPointList cut, CRect placed)
        : CGPPrimitive(pattern, kOutline), m_cut(std::move(cut)), m_placed(placed) {}
    bool GetBoundaryLines(int, CPointList& net, CPointList& cut) override { net = cut = m_cut; return true; }
    CRect CalcPlacedRect(int, int, int, double, double, int, int) override { return m_placed; }

private:
    CPointList m_cut;
    CRect m_placed;
};

class PreviewTest : public DocTest {
protected:
    CPolylineRecList Preview() {
        CPolylineRecList out;
        doc->BuildPreviewOutlines(166, 130, out);
        return out;
    }
    void AddCurve(CPointList points, int lineStyle) {
        doc->GetStyle()->AddDesignElement(std::make_unique<PreviewCurve>(doc->GetStyle(), std::move(points), lineStyle));
    }
};

TEST_F(PreviewTest, WideDrawingFitsByItsWidthAndKeepsThePenStyle) {
    AddCurve({CPoint(0, 0), CPoint(1000, 100)}, 3);
    const CPolylineRecList preview = Preview();
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].kind, 0);
    EXPECT_EQ(preview[0].lineStyle, 3);
    EXPECT_EQ(preview[0].colour, 0x0000FFu);
    // Scale 1000 / 164: the curve spans the preview's width, centred.
    EXPECT_EQ(preview[0].points, (CPointList{CPoint(0, 56), CPoint(164, 73)}));
}

TEST_F(PreviewTest, DrawingBelowTenUnitsGivesNoPreview) {
    AddCurve({CPoint(0, 0), CPoint(1000, 8)}, 1);  // 9 units high with its last row
    EXPECT_TRUE(Preview().empty());
}

TEST_F(PreviewTest, PiecesWidenTheExtentByTheirWholePlacedSizes) {
    CGStyle* s = doc->GetStyle();
    CGPattern* piece = s->AddPattern(std::make_unique<CGPattern>(s));
    piece->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
    const CPointList cut = {CPoint(0, 0), CPoint(2000, 0), CPoint(2000, 1000), CPoint(0, 1000)};
    // The piece covers twice its cut line's width (seam allowance, marks).
    piece->AddSizeElement(0, piece->AddElement(std::make_unique<PreviewOutline>(piece, cut, CRect(0, 0, 4000, 1000))));
    const CPolylineRecList preview = Preview();
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].kind, 1);
    EXPECT_EQ(preview[0].lineStyle, 0);
    EXPECT_EQ(preview[0].colour, s->GetSize(s->GetBaseSize())->GetColor());
    EXPECT_EQ(preview[0].points, (CPointList{CPoint(0, 44), CPoint(82, 44), CPoint(82, 85), CPoint(0, 85)}));

    Config().ShowPatternPieces = 0;  // hidden pieces leave nothing to frame
    EXPECT_TRUE(Preview().empty());
}

}  // namespace
