#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>

#include "dialog_test_app.h"
#include "dialogs/exchange/import_file_dialogs.h"

TEST(ImportFileDialogs, AamaChoicesAreRememberedButNotTheScale) {
    DialogTestApp();
    CImportDialogChoices choices;
    {
        CReadDXFFileDlg dialog(true, choices);
        ASSERT_NE(dialog.BaseSizeOnlyBox(), nullptr);
        dialog.ScaleBox()->setCurrentIndex(5);
        dialog.GrainBox()->setCurrentIndex(3);
        dialog.BaseSizeOnlyBox()->setChecked(true);
        dialog.ReadTextsBox()->setChecked(false);
        dialog.TakeChoices();
        const AamaImportOptions o = dialog.GetAamaOptions();
        EXPECT_EQ(o.scale, "1/25.4");
        EXPECT_EQ(o.grainDirection, 3);
        EXPECT_TRUE(o.baseSizeOnly);
        EXPECT_FALSE(o.readTexts);
    }
    CReadDXFFileDlg again(true, choices);
    EXPECT_EQ(again.ScaleBox()->currentIndex(), 0);
    EXPECT_EQ(again.GrainBox()->currentIndex(), 3);
    EXPECT_TRUE(again.BaseSizeOnlyBox()->isChecked());
    EXPECT_FALSE(again.ReadTextsBox()->isChecked());
}

TEST(ImportFileDialogs, TiipModeHasNoAamaOptionsAndLeavesTheirChoices) {
    DialogTestApp();
    CImportDialogChoices choices;
    choices.aamaSeamAllowance = true;
    CReadDXFFileDlg dialog(false, choices);
    EXPECT_EQ(dialog.BaseSizeOnlyBox(), nullptr);
    EXPECT_EQ(dialog.SeamAllowanceBox(), nullptr);
    dialog.ReadTextsBox()->setChecked(false);
    dialog.TakeChoices();
    EXPECT_FALSE(choices.tiipReadTexts);
    EXPECT_TRUE(choices.aamaReadTexts);
    EXPECT_TRUE(choices.aamaSeamAllowance);
    EXPECT_EQ(dialog.GetTiipOptions().scale, "1.0");
}

TEST(ImportFileDialogs, AutoCadUnitAndKindReachTheReaderOptions) {
    DialogTestApp();
    CImportDialogChoices choices;
    CAutoCADDXFFileDlg dialog(choices);
    EXPECT_EQ(dialog.UnitGroup()->checkedId(), 1);
    dialog.UnitGroup()->button(2)->setChecked(true);
    dialog.KindGroup()->button(1)->setChecked(true);
    dialog.TakeChoices();
    const AutoCadImportOptions o = dialog.GetOptions();
    EXPECT_EQ(o.unit, 2);
    EXPECT_EQ(o.importKind, 1);
    EXPECT_EQ(choices.acadUnit, 2);
}

#include "exchange/aama_dxf/aama_reader.h"
#include "model/pattern.h"
#include "model/piece_element.h"

namespace {

// Every piece's element count and cut lines in every size, to compare two
// readings of one file.
std::vector<CPointList> AamaDialogTestShape(CGStyle& style) {
    std::vector<CPointList> shape;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        shape.push_back({CPoint(p->GetElementCount(), style.GetSizeCount())});
        for (int s = 0; s < style.GetSizeCount(); ++s) {
            for (int e = 0; e < p->GetElementCount(); ++e) {
                CPointList net, cut;
                if (p->GetElementAt(e)->GetBoundaryLines(s, net, cut)) shape.push_back(cut);
            }
        }
    }
    return shape;
}

}  // namespace

// The choices of the AAMA/ASTM dialog reach the registry's reader by name
// as they reach the reader itself.
TEST(ImportFileDialogs, AamaChoicesByNameReadAsTheReadersOwnOptions) {
    const std::string path = std::string(QMKVT_SOURCE_DIR) + "/tests/exchange/aama_dxf/data/coat.dxf";
    std::vector<AamaImportOptions> cases(4);
    cases[1].scale = "10.0";
    cases[2].baseSizeOnly = true;
    cases[3].readTexts = false;
    cases[3].grainDirection = 0;
    cases[3].seamAllowance = true;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CGStyle direct, byName;
        std::string error;
        ASSERT_TRUE(ReadAamaDxf(path, cases[i], direct, error)) << error;
        const exchange::CExchangeResult result =
            exchange::ImportFile(exchange::FormatRegistry(), path, byName, ImportOptionsOf(cases[i]), "aama-dxf");
        ASSERT_TRUE(result.Ok()) << result.message;
        EXPECT_EQ(AamaDialogTestShape(direct), AamaDialogTestShape(byName)) << i;
    }
    // The scale reaches the reader: the shapes differ from the default.
    CGStyle plain, scaled;
    exchange::ImportFile(exchange::FormatRegistry(), path, plain, ImportOptionsOf(cases[0]), "aama-dxf");
    exchange::ImportFile(exchange::FormatRegistry(), path, scaled, ImportOptionsOf(cases[1]), "aama-dxf");
    EXPECT_NE(AamaDialogTestShape(plain), AamaDialogTestShape(scaled));
}
