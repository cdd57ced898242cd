// The line grading bar over a style of four sizes (base M) with one
// grading line: the table shows the line's amounts, typed amounts follow
// the switches, apply writes them into the line in one undo step, and the
// clipboard carries them between styles of other resolutions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QKeyEvent>

#include <memory>

#include "controls/grid/grid_ctrl.h"
#include "dialog_test_app.h"
#include "dialogs/grading/line_grade_bar.h"
#include "dialogs/grading/point_grade_bar.h"
#include "grading/point_grade_values.h"
#include "model/grade_records.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/base/command_ids.h"

namespace {

std::unique_ptr<CGStyle> LineBarStyle(int unitsPerMM) {
    auto s = std::make_unique<CGStyle>();
    const int old = s->GetSizeCount();
    for (const char* n : {"S", "M", "L", "XL"}) s->InsertSize(s->GetSizeCount(), n, 0x00FF00, 1, "", 0);
    for (int i = 0; i < old; ++i) s->DeleteSize(0);
    s->SetBaseSize(1);
    s->SetUnitsPerMM(unitsPerMM);
    return s;
}

class LineGradeBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTestApp();
        saved = Config();
        savedMode = GradeStepMode();
        Config().Display.DisplayUnit = 3;   // mm
        Config().Display.DisplayPrecision = 10;
        GradeStepMode() = kStepAbsolute;
        GradeAllGroups() = 0;
        style = LineBarStyle(100);
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        line = p->AddLineGrade(std::make_unique<CGLineGrade>(p));
        line->Set({{CPoint(0, 0), 0}, {CPoint(0, 10000), 0}},
                  {{CPoint(-500, -200), -100}, {}, {CPoint(500, 200), 100}, {CPoint(1000, 400), 200}}, 1);
        bar = std::make_unique<CLineGradeBar>();
        bar->SetHost(Host(style.get(), [this] { return selected; }));
        bar->resize(300, 300);
        bar->show();
    }
    void TearDown() override {
        bar.reset();
        Config() = saved;
        GradeStepMode() = savedMode;
    }
    CLineGradeBarHost Host(CGStyle* s, std::function<std::vector<CGLineGrade*>()> lines) {
        CLineGradeBarHost host;
        host.style = [s] { return s; };
        host.saveUndo = [this] { ++undoSteps; };
        host.selectedLines = std::move(lines);
        return host;
    }
    std::string Cell(int column, int line) const { return bar->Grid()->GetCellText(1, column, line); }
    void Type(int column, int l, const char* text) {
        CGridCtrl* grid = bar->Grid();
        ASSERT_EQ(grid->EditCell(1, column, l), 1);
        QLineEdit* editor = grid->TextEditor();
        ASSERT_TRUE(editor->isVisible());
        // Typed key by key: the grid takes what the user types.
        editor->selectAll();
        for (const QChar ch : QString::fromUtf8(text)) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(editor, &key);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
    }

    CConfigValues saved;
    int savedMode = 0;
    std::unique_ptr<CGStyle> style;
    CGLineGrade* line = nullptr;
    std::vector<CGLineGrade*> selected;
    std::unique_ptr<CLineGradeBar> bar;
    int undoSteps = 0;
};

TEST_F(LineGradeBarTest, TableIsGreyAndEmptyUntilALineIsPicked) {
    bar->UpdateGradeData();
    EXPECT_FALSE(bar->IsTableEnabled());
    EXPECT_EQ(Cell(2, 0), "");
    EXPECT_FALSE(bar->CanCopy());
    EXPECT_EQ(bar->Grid()->GetCellText(0, 2, 0), "q1");
    EXPECT_EQ(bar->Grid()->GetLineCount(1), 4);
    // Apply without a picked line changes nothing, not even the undo list.
    bar->ApplyButton()->click();
    EXPECT_EQ(undoSteps, 0);
    // Grading waits for the line grading tool.
    EXPECT_FALSE(bar->GradeButton()->isEnabled());

    selected = {line};
    bar->UpdateGradeData();
    ASSERT_TRUE(bar->IsTableEnabled());
    // Absolute values, then relative steps from the combo.
    EXPECT_EQ(Cell(2, 3), "10");
    EXPECT_EQ(Cell(4, 0), "-1");
    bar->ModeCombo()->setCurrentIndex(0);
    emit bar->ModeCombo()->activated(0);
    EXPECT_EQ(Cell(2, 3), "5");
    EXPECT_EQ(GradeStepMode(), kStepRelative);
    // The base size's cells never take a value.
    bar->Grid()->EditCell(1, 2, 1);
    EXPECT_FALSE(bar->Grid()->TextEditor()->isVisible());
}

TEST_F(LineGradeBarTest, TypedStepIsEvenedCopiedAcrossAndAppliedInOneUndoStep) {
    selected = {line};
    bar->SetStepMode(0);
    bar->UpdateGradeData();
    Config().LineGradeEqualQ = 1;
    Config().LineGradeEvenSizes = 1;
    Type(3, 2, "3");   // q2 of L: a step of 3 mm
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(Cell(c, 0), "-3") << c;
        EXPECT_EQ(Cell(c, 2), "3") << c;
        EXPECT_EQ(Cell(c, 3), "3") << c;
    }
    EXPECT_EQ(bar->Table().Values(0), (std::vector<int>{-300, 0, 300, 600}));
    // Nothing reaches the line before apply.
    EXPECT_EQ(line->GetSizeValues()[3].point, CPoint(1000, 400));
    bar->ApplyButton()->click();
    EXPECT_EQ(undoSteps, 1);
    const std::vector<CPointKind> expected = {{CPoint(-300, -300), -300}, {}, {CPoint(300, 300), 300},
                                              {CPoint(600, 600), 600}};
    EXPECT_EQ(line->GetSizeValues(), expected);
    EXPECT_EQ(line->GetPoints().size(), 2u);   // the line keeps its cut

    // Without the switches only the typed cell changes.
    Config().LineGradeEqualQ = 0;
    Config().LineGradeEvenSizes = 0;
    Type(2, 3, "10");
    EXPECT_EQ(Cell(2, 3), "10");
    EXPECT_EQ(Cell(3, 3), "3");
    EXPECT_EQ(Cell(2, 0), "-3");
    EXPECT_EQ(bar->Table().Values(0)[3], 1300);
}

TEST_F(LineGradeBarTest, ClipboardCarriesValuesToAnotherResolutionAndRefusesOtherSizes) {
    selected = {line};
    bar->UpdateGradeData();
    ASSERT_TRUE(bar->RunCommand(ID_LINE_GRADE_COPY));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat("QMCAD_V80_LG"));
    EXPECT_EQ(data->data("QMCAD_V80_LG").toStdString(), "100,4,1,-500,-200,-100,0,0,0,500,200,100,1000,400,200,");

    // A style at 10 units per mm: every amount divided by 10.
    auto other = LineBarStyle(10);
    CGPattern* p = other->AddPattern(std::make_unique<CGPattern>(other.get()));
    CGLineGrade* target = p->AddLineGrade(std::make_unique<CGLineGrade>(p));
    target->Set({}, std::vector<CPointKind>(4), 0);
    CLineGradeBar second;
    second.SetHost(Host(other.get(), [target] { return std::vector<CGLineGrade*>{target}; }));
    second.UpdateGradeData();
    EXPECT_TRUE(second.CanPaste());
    second.RunCommand(ID_LINE_GRADE_PASTE);
    EXPECT_EQ(second.Table().Values(0), (std::vector<int>{-50, 0, 50, 100}));
    EXPECT_EQ(second.Table().Values(2), (std::vector<int>{-10, 0, 10, 20}));
    second.Apply();
    EXPECT_EQ(target->GetSizeValues()[3], (CPointKind{CPoint(100, 40), 20}));

    // Another base size, or a resolution of 0: nothing changes.
    other->SetBaseSize(2);
    second.RebuildGrid();
    const std::vector<int> before = second.Table().Values(0);
    second.RunCommand(ID_LINE_GRADE_PASTE);
    EXPECT_EQ(second.Table().Values(0), before);
    other->SetBaseSize(1);
    second.RebuildGrid();
    auto* zero = new QMimeData;
    zero->setData("QMCAD_V80_LG", "0,4,1,5,5,5,0,0,0,5,5,5,5,5,5,");
    QApplication::clipboard()->setMimeData(zero);
    second.RunCommand(ID_LINE_GRADE_PASTE);
    EXPECT_EQ(second.Table().Values(0), (std::vector<int>{-50, 0, 50, 100}));
}

TEST_F(LineGradeBarTest, ApplyTakesEveryLineOfTheWorkAreaPiecesWhenAsked) {
    CGPattern* owner = line->GetPattern();
    owner->SetPlacement(1, CPoint(), CPoint(), 0.0);
    CGLineGrade* sibling = owner->AddLineGrade(std::make_unique<CGLineGrade>(owner));
    sibling->Set({}, std::vector<CPointKind>(4), 0);
    selected = {line};
    bar->UpdateGradeData();
    Config().LineGradeAllLines = 0;
    bar->Apply();
    EXPECT_EQ(sibling->GetSizeValues()[0], CPointKind{});
    ASSERT_TRUE(bar->RunCommand(ID_LINE_GRADE_ALL_LINES));
    EXPECT_EQ(Config().LineGradeAllLines, 1);
    bar->Apply();
    EXPECT_EQ(sibling->GetSizeValues(), line->GetSizeValues());
}

}  // namespace
