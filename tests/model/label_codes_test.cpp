#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "model/model_state.h"
#include "test_kinds.h"

namespace {

struct LabelFixture {
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    std::unique_ptr<CGPattern> pattern;

    LabelFixture() {
        style->SetStyleName("Coat");
        style->SetCustomerName("Acme");
        style->SetOrderNumber("42");
        pattern = std::make_unique<CGPattern>(style.get());
        pattern->SetName("Front");
        pattern->SetCode("F1");
        pattern->SetDescription("front panel");
    }
};

TEST(LabelCodes, Table) {
    struct Case { const char* name; const char* text; const char* expected; };
    const Case cases[] = {
        {"Front", "  plain text  ", "plain text"},
        {"Front", "&T/&P/&U/&O/&C/&D/&S", "Coat/Front/Acme/42/front panel/F1/S1"},
        {"Front", "&t-&p", "Coat-Front"},
        {"Front", "&&P and &P", "&P and &P"},
        {"A&U", "&P", "AAcme"},
        {"A&T", "&P", "A&T"},
        {"Front", "&N pieces", "1 pieces"},
        {"Front", "&X", "0%"},
        {"Front", "&M", "X 1"},
    };
    for (const Case& c : cases) {
        LabelFixture f;
        f.pattern->SetName(c.name);
        EXPECT_EQ(f.pattern->ExpandLabelCodes(c.text, 1), c.expected) << c.text;
    }
}

TEST(LabelCodes, MaterialsAndLeftRightCounts) {
    LabelFixture f;
    auto& materials = f.pattern->GetMaterials();
    materials[0].name = "Cotton";
    materials[0].pieceCounts = {2, 2};
    materials[0].secondCounts = {1, 1};
    CPatternMaterial lining;
    lining.name = "Lining";
    lining.pieceCounts = {1, 0};
    lining.secondCounts = {0, 0};
    materials.push_back(lining);
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&M", 0), "Cotton X 2 + Lining X 1");
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&M", 1), "Cotton X 2 + Lining");
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&L", 0), "");
    f.pattern->SetPositioning(4);
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&L", 0), "CottonX1X1 + LiningX0X1");
    // With the left/right counts shown, the material list is left out.
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&M|&L", 1), "|CottonX1X1 + LiningX0X0");
}

TEST(LabelCodes, RatiosWidthAndDate) {
    LabelFixture f;
    f.pattern->SetRatios(0.025, 0.5);
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&X &Y", 0), "2.5% 50%");
    EXPECT_EQ(f.pattern->ExpandLabelCodes("[&W]", 0), "[]");

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string today = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                              std::to_string(local.tm_mday);
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&R", 0), today);
}

TEST(LabelCodes, SeveralSizeNamesWhileDrawing) {
    LabelFixture f;
    f.style->InsertSize(2, "S2", 0, 0, "", 0);   // not shown
    CModelSettings& settings = ModelSettings();
    const CModelSettings saved = settings;
    settings.showSeveralSizeNames = 1;
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&S", 1), "S1");
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&S", -1), "S0,S1");
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&S", 1, true), "S0,S1");
    settings.showSeveralSizeNames = 0;
    EXPECT_EQ(f.pattern->ExpandLabelCodes("&S", 1, true), "S1");
    settings = saved;
}

}  // namespace
