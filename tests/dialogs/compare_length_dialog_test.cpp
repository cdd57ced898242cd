#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

#include "controls/grid/grid_ctrl.h"
#include "controls/grid/grid_excel.h"
#include "dialog_test_app.h"
#include "dialogs/measure/compare_length_dialog.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/measure/compare_length_tool.h"

namespace {

// Two sizes, M the base; a structure line of 100 mm in the "+" group.
class CompareLengthDialogTest : public testing::Test {
protected:
    void SetUp() override {
        DialogTestApp();
        saved = Config();
        Config().Display.DisplayUnit = 3;
        Config().Display.DisplayPrecision = 10;
        style = std::make_unique<CGStyle>("T", "款", "", "", "", 141, 10);
        style->InsertSize(0, "M", RGB(255, 0, 0), 1, "", 1);
        style->InsertSize(1, "L", RGB(0, 0, 255), 1, "", 0);
        style->SetBaseSize(0);
        CtrlPointOwnedList list;
        for (CPoint at : {CPoint(0, 0), CPoint(1000, 0)}) {
            auto point = std::make_unique<CGDPoint>(style.get(), RGB(0, 0, 0), 0);
            point->SetPosition(-1, at);
            list.push_back(std::make_unique<CGDCtrlPoint>());
            list.back()->designPoint = point.get();
            style->AddDesignElement(std::move(point));
        }
        auto curve = std::make_unique<CGDCurve>(style.get(), RGB(0, 0, 0), 1);
        curve->SetCtrlPoints(std::move(list));
        line = curve.get();
        style->AddDesignElement(std::move(curve));
        CCompareLengthDlg::Host host;
        host.style = [this] { return style.get(); };
        dialog = std::make_unique<CCompareLengthDlg>(std::move(host));
    }
    void TearDown() override {
        dialog.reset();
        Config() = saved;
    }
    void PickLine() {
        CCompareLengthState& state = dialog->CompareState();
        state.m_pStyle = style.get();
        state.m_plus.designLines.push_back(line);
        CCompareLineEnd a, b;
        a.m_pDesignPoint = line->GetCtrlPointAt(0)->designPoint;
        b.m_pDesignPoint = line->GetCtrlPointAt(1)->designPoint;
        state.m_plus.ends.push_back({a, b});
        dialog->Recalculate(style.get());
    }

    CConfigValues saved;
    std::unique_ptr<CGStyle> style;
    CGDCurve* line = nullptr;
    std::unique_ptr<CCompareLengthDlg> dialog;
};

TEST_F(CompareLengthDialogTest, ShowsTheSizesAndTheMeasuredLine) {
    CGridCtrl* grid = dialog->Grid();
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetCellText(0, 1, 0), "号型");
    EXPECT_EQ(grid->GetCellText(1, 1, 1), "L");
    EXPECT_EQ(grid->GetLineData(1, 1), static_cast<long long>(RGB(0, 0, 255)));
    PickLine();
    EXPECT_EQ(grid->GetColumnCount(), 8);
    EXPECT_EQ(grid->GetCellText(0, 7, 0), " + ");
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(grid->GetCellText(1, 2, l), "100") << l;
        EXPECT_EQ(grid->GetCellText(1, 5, l), "100") << l;
        EXPECT_EQ(grid->GetCellText(1, 6, l), "0") << l;
        EXPECT_EQ(grid->GetCellText(1, 7, l), "100") << l;
    }
    // A style other than the compared one empties the table.
    CGStyle other("", "", "", "", "", 141, 10);
    dialog->Recalculate(&other);
    EXPECT_EQ(dialog->CompareState().m_plus.LineCount(), 0);
    EXPECT_EQ(grid->GetCellText(1, 2, 0), "");
}

TEST_F(CompareLengthDialogTest, RecordOnlyInLengthModeWithATool) {
    CTCompareLength tool;
    dialog->SetCompareTool(&tool);
    PickLine();
    EXPECT_TRUE(dialog->RecordButton()->isEnabled());
    dialog->ModeButton(kCompareHeight)->click();
    EXPECT_EQ(dialog->GetMode(), kCompareHeight);
    EXPECT_EQ(dialog->Grid()->GetCellText(0, 2, 0), "Y");
    EXPECT_EQ(dialog->Grid()->GetCellText(1, 2, 0), "0");
    EXPECT_FALSE(dialog->RecordButton()->isEnabled());
    dialog->ModeButton(kCompareLength)->click();
    EXPECT_EQ(dialog->Grid()->GetCellText(1, 2, 0), "100");
    EXPECT_TRUE(dialog->RecordButton()->isEnabled());
    // "清除" empties the table and the button goes off.
    dialog->Clear();
    EXPECT_EQ(dialog->CompareState().m_plus.LineCount(), 0);
    EXPECT_FALSE(dialog->RecordButton()->isEnabled());
}

TEST_F(CompareLengthDialogTest, WorkbookAndPrintoutOfTheTable) {
    PickLine();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString book = dir.filePath("compare.xlsx");
    ASSERT_TRUE(dialog->ExportExcel(book));
    GridTextTable rows;
    std::string error;
    ASSERT_TRUE(ReadGridWorkbook(book.toStdString(), 10, &rows, &error)) << error;
    // The header row, then a row per size.
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_GE(rows[2].size(), 8u);
    EXPECT_EQ(rows[0][1], "号型");
    EXPECT_EQ(rows[0][7], " + ");
    EXPECT_EQ(rows[2][1], "L");
    EXPECT_EQ(rows[2][2], "100");

    const QString pdf = dir.filePath("compare.pdf");
    {
        QPdfWriter writer(pdf);
        EXPECT_TRUE(dialog->PrintTo(writer, QStringLiteral("长度比较表")));
    }
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

}  // namespace
