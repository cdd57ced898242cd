// A cutting line whose point count differs between sizes is graded at its
// corners: the corners of each size matched to the base size's.
#include <gtest/gtest.h>

#include <sstream>

#include "../exchange_test_support.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// The texts of the TEXT entities on a layer.
std::vector<std::string> CutCornerLabels(const std::string& dxf, const std::string& layer) {
    std::vector<std::string> out;
    std::istringstream in(dxf);
    std::string line, prev, entity, onLayer, text;
    auto flush = [&] {
        if (entity == "TEXT" && onLayer == layer && text.rfind("# ", 0) == 0) out.push_back(text);
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (prev == "  0") {
            flush();
            entity = line;
            onLayer.clear();
            text.clear();
        } else if (prev == "  8") {
            onLayer = line;
        } else if (prev == "  1") {
            text = line;
        }
        prev = line;
    }
    flush();
    return out;
}

}  // namespace

TEST(AamaWriterCutCorners, ACuttingLineOfOtherPointCountsIsGradedAtItsCorners) {
    CGStyle style("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    style.InsertSize(0, "M", 0, 1, "", 1);
    style.InsertSize(1, "L", 0, 1, "", 0);
    style.SetBaseSize(0);
    CGPattern* piece = style.AddPattern(std::make_unique<CGPattern>(&style));
    piece->SetName("P");
    auto outline = std::make_unique<CGPOutline>(piece);
    // A piece with a curved top edge, the large size twice as wide and straight.
    const std::pair<CPoint, int> points[] = {{{0, 0}, CPK_CORNER}, {{5000, -1500}, CPK_CURVE},
                                             {{10000, 0}, CPK_CORNER}, {{10000, 6000}, CPK_CORNER},
                                             {{0, 6000}, CPK_CORNER}};
    for (auto [at, kind] : points) {
        auto p = std::make_unique<CGDPoint>(piece, 0, 1);
        p->SetPosition(0, at);
        p->SetPosition(1, kind == CPK_CURVE ? CPoint(at.x * 2, 0) : CPoint(at.x * 2, at.y));
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = kind;
        cp->m_bGraded = 1;
        cp->m_pPoint = p.get();
        piece->AddDesignElement(std::move(p));
        outline->AddCtrlPointTail(std::move(cp));
    }
    auto* curve = static_cast<CGPCurve*>(piece->AddElement(std::move(outline)));
    piece->AddSizeElement(-1, curve);
    curve->AlignSeamRecToAxis(new CGPSeamRec(curve->GetCtrlPointByIndex(0), 1000, 1000, 1, 0, 0, 0, nullptr));
    CPointList m, l;
    curve->GetSeamLinePoints(0, m);
    curve->GetSeamLinePoints(1, l);
    ASSERT_NE(m.size(), l.size()) << "the fixture must give the sizes other point counts";

    CAamaWriterOptions options;
    options.outputMode = 1;   // base size plus rules
    CAamaWriter writer(options);
    CAamaExportFiles files;
    std::string error;
    ASSERT_TRUE(writer.Build(style, "/x/p.dxf", 0, files, error)) << error;
    // One rule label at each corner of the cutting line, none between.
    const std::vector<std::string> labels = CutCornerLabels(files.dxf, "14");
    EXPECT_EQ(labels.size(), 5u);
    EXPECT_NE(files.rul.find("L"), std::string::npos);
}
