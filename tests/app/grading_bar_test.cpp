#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "app/design_view.h"
#include "app/dictionary_editor.h"
#include "app/grading_bars.h"
#include "app/main_status_bar.h"
#include "app/main_frame.h"
#include "controls/derived_grids/size_table_grid.h"
#include "dialogs/grading/arrow_grade_bar.h"
#include "dialogs/grading/custom_step_dialog.h"
#include "dialogs/grading/point_grade_bar.h"
#include "dialogs/grading/size_table_dialog.h"
#include "dialogs/grading/unit_dialog.h"
#include "doc_test_support.h"
#include "fixture_outline.h"
#include "grading/point_grade_values.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/grain_line.h"
#include "model/marks/notch.h"
#include "model/style.h"
#include "tools/base/command_ids.h"

namespace {

// A style of five sizes (base M) with one piece: a square outline through
// four points of the piece, each a grade point, a seam allowance all round
// and a notch on the top right corner.
class GradingBars : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        Config().Display.DisplayUnit = 3;   // mm
        Config().Display.DisplayPrecision = 10;
        GradeStepMode() = kStepAbsolute;
        GradeAllGroups() = 0;
        GradeShowStepNames() = 0;
        AngleGrading() = 0;
        GradeAutoSign() = 0;   // the signs as typed; the automatic signs have their own test
        CGStyle& s = *doc->GetStyle();
        const int old = s.GetSizeCount();
        for (const char* name : {"S", "M", "L", "XL", "XXL"}) s.InsertSize(s.GetSizeCount(), name, 0x0000FF, 1, "", 0);
        for (int i = 0; i < old; ++i) s.DeleteSize(0);
        s.SetBaseSize(1);
        pattern = s.AddPattern(std::make_unique<CGPattern>(&s));
        pattern->SetName("front");
        pattern->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
        auto outline = std::make_unique<CGPOutline>(pattern);
        const CPoint corners[] = {{0, 0}, {10000, 0}, {10000, 20000}, {0, 20000}};
        for (CPoint c : corners) {
            auto point = std::make_unique<CGDPoint>(pattern, 0, 1);
            point->SetPosition(-1, c);
            points.push_back(point.get());
            pattern->AddDesignElement(std::move(point));
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = CPK_CORNER;
            cp->m_pPoint = points.back();
            cp->m_bGraded = 1;
            outline->AddCtrlPointTail(std::move(cp));
        }
        curve = outline.get();
        pattern->AddElement(std::move(outline));
        pattern->AddSizeElement(-1, curve);
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i) {
            CGPCtrlPoint* p = curve->GetCtrlPointByIndex(i);
            p->SetSeamRec(std::make_unique<CGPSeamRec>(p, 1000, 1000, 1, 0, 0, 0, nullptr));
        }
        auto notch = std::make_unique<CGPNotch>(pattern, curve, 0, points[1]);
        this->notch = notch.get();
        pattern->AddElement(std::move(notch));
        pattern->AddSizeElement(-1, this->notch);
        pattern->RebuildElementLinks();
        curve->SetModified(-1);

        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 700);
        frame->AttachDocument(doc.get());
        bar = frame->GetPointGradeBar();
        ASSERT_NE(bar, nullptr);
        // The bar is shown as the user shows it to type into its table.
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->GetGradingBar(kPointGradingBarId)->show();
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }

    CPointList Outline(int size) {
        CPointList out;
        curve->GetPoints(size, out);
        return out;
    }
    CPointList Seam(int size) {
        CPointList out;
        curve->GetSeamLinePoints(size, out);
        return out;
    }
    // Types text into a value cell as the user does and ends with Enter.
    void TypeCell(int row, int column, int line, const char* text) {
        CGridCtrl* grid = bar->Grid();
        ASSERT_EQ(grid->EditCell(row, column, line), 1);
        QLineEdit* editor = grid->TextEditor();
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(grid->GetCellText(row, column, line), text);
    }
    std::string Cell(int column, int line) { return bar->Grid()->GetCellText(1, column, line); }

    std::unique_ptr<CMainFrame> frame;
    CGradeDialog* bar = nullptr;
    CGPattern* pattern = nullptr;
    CGPCurve* curve = nullptr;
    CGPNotch* notch = nullptr;
    std::vector<CGDPoint*> points;
};

TEST_F(GradingBars, TypedValueMovesThatSizeAloneWithOutlineSeamAndNotch) {
    bar->SetSelectedPoints({points[1]});
    ASSERT_EQ(bar->HasSelection(), 1);
    EXPECT_EQ(bar->Grid()->GetRowCount(), 2);
    EXPECT_EQ(bar->Grid()->GetLineCount(1), 5);
    EXPECT_EQ(Cell(1, 3), "XL");
    frame->OnCommand(ID_GRADE_STEP_NAMES);
    EXPECT_EQ(Cell(1, 3), "XL - M");   // absolute: counted from the group base
    frame->OnCommand(ID_GRADE_STEP_NAMES);
    EXPECT_EQ(Cell(1, 3), "XL");

    std::vector<CPointList> outlines, seams;
    std::vector<CRect> notches;
    for (int i = 0; i < 5; ++i) {
        outlines.push_back(Outline(i));
        seams.push_back(Seam(i));
        notches.push_back(notch->GetBoundRect(i));
    }
    const int undo = doc->GetUndoCount();
    TypeCell(1, 2, 3, "20");   // dX of XL: 20 mm
    TypeCell(1, 3, 3, "5");    // dY of XL: 5 mm up
    frame->OnCommand(ID_GRADE_UNEVEN_XY);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(points[1]->GetPosition(3), CPoint(12000, -500));
    for (int i : {0, 1, 2, 4}) {
        EXPECT_EQ(points[1]->GetPosition(i), CPoint(10000, 0)) << i;
        EXPECT_EQ(Outline(i), outlines[i]) << i;
        EXPECT_EQ(Seam(i), seams[i]) << i;
        EXPECT_EQ(notch->GetBoundRect(i), notches[i]) << i;
    }
    EXPECT_NE(Outline(3), outlines[3]);
    EXPECT_NE(Seam(3), seams[3]);
    EXPECT_NE(notch->GetBoundRect(3), notches[3]);
    EXPECT_EQ(Cell(2, 3), "20");
    EXPECT_EQ(Cell(3, 3), "5");
    for (int k : {0, 2, 3}) EXPECT_EQ(points[k]->GetPosition(3), points[k]->GetPosition(1)) << k;

    // Negate, zero and equal: one undo step each.
    frame->OnCommand(ID_GRADE_NEGATE_X);
    EXPECT_EQ(doc->GetUndoCount(), undo + 2);
    EXPECT_EQ(points[1]->GetPosition(3), CPoint(8000, -500));
    frame->OnCommand(ID_GRADE_ZERO_Y);
    EXPECT_EQ(doc->GetUndoCount(), undo + 3);
    EXPECT_EQ(points[1]->GetPosition(3), CPoint(8000, 0));
    // Equal from L's typed 10 mm (Shift+X in the bar): absolute steps of
    // 10 mm per size away from M.
    TypeCell(1, 2, 2, "10");
    QTest::keyClick(bar->Grid(), Qt::Key_X, Qt::ShiftModifier);
    EXPECT_EQ(doc->GetUndoCount(), undo + 4);
    const int expected[] = {9000, 10000, 11000, 12000, 13000};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(points[1]->GetPosition(i).x, expected[i]) << i;

    // Undo gives the style back as it was before the equal command.
    frame->OnCommand(ID_EDIT_UNDO_KVT);
    EXPECT_EQ(doc->GetUndoCount(), undo + 3);
}

TEST_F(GradingBars, GradeValuesCopiedFromOnePointPasteOnAnother) {
    bar->SetSelectedPoints({points[1]});
    TypeCell(1, 2, 0, "-7");
    TypeCell(1, 3, 4, "3");
    frame->OnCommand(ID_GRADE_UNEVEN_XY);
    frame->OnCommand(ID_GRADE_COPY_VALUES);
    bar->SetSelectedPoints({points[2]});
    EXPECT_TRUE(bar->CanPaste());
    const int undo = doc->GetUndoCount();
    frame->OnCommand(ID_GRADE_PASTE_XY);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    const CGradeSizeLayout layout(doc->GetStyle());
    const auto a = GetOffsetsFromBase(*points[1], 0, layout);
    const auto b = GetOffsetsFromBase(*points[2], 0, layout);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b[0], CPoint(-700, 0));
    EXPECT_EQ(b[4], CPoint(0, -300));
    EXPECT_EQ(points[2]->GetPosition(1), CPoint(10000, 20000));   // the base size stays

    // The key X in the bar pastes the X values alone.
    bar->SetSelectedPoints({points[3]});
    QTest::keyClick(bar->Grid(), Qt::Key_X);
    const auto c = GetOffsetsFromBase(*points[3], 0, layout);
    EXPECT_EQ(c[0], CPoint(-700, 0));
    EXPECT_EQ(c[4], CPoint(0, 0));
}

TEST_F(GradingBars, SizeTableEditAddsASizeAndRenamesTheGroup) {
    bar->SetSelectedPoints({points[1]});
    TypeCell(1, 2, 4, "30");
    frame->OnCommand(ID_GRADE_UNEVEN_X);
    ASSERT_EQ(points[1]->GetPosition(4), CPoint(13000, 0));
    const int undo = doc->GetUndoCount();
    frame->SetSizeTableRunner([&](CSizeTableDlg& dialog) {
        CGridCtrl* grid = dialog.Grid();
        // The five sizes between a blank line above and below.
        EXPECT_EQ(grid->GetLineCount(1), 7);
        EXPECT_EQ(grid->GetCellText(1, 1, 0), "");
        EXPECT_EQ(grid->GetCellText(1, 1, 6), "");
        grid->SetCellText(1, 0, 0, "Women");
        grid->EditCell(1, 1, 5);
        dialog.OnInsert();   // a new size before XXL
        grid->SetCellText(1, 1, 5, "XXL0");
        dialog.accept();
        return dialog.result();
    });
    frame->OnCommand(ID_SIZE_TABLE_EDIT);
    CGStyle& s = *doc->GetStyle();
    ASSERT_EQ(s.GetSizeCount(), 6);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(s.GetSize(4)->GetName(), "XXL0");
    EXPECT_EQ(s.GetSize(5)->GetName(), "XXL");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.GetSize(i)->GetGroupName(), "Women");
    EXPECT_EQ(s.GetBaseSize(), 1);
    // XXL keeps its data; every per-size list grew with the sizes.
    EXPECT_EQ(points[1]->GetPosition(5), CPoint(13000, 0));
    EXPECT_EQ(Outline(5).size(), Outline(1).size());
    // The bar's table follows the new sizes and the selection is gone.
    EXPECT_EQ(bar->HasSelection(), 0);
    EXPECT_EQ(bar->Grid()->GetLineCount(1), 6);
    EXPECT_EQ(bar->Grid()->GetCellText(1, 0, 0), "Women");
}

TEST_F(GradingBars, RefusedTableKeepsTheStyle) {
    frame->SetSizeTableRunner([&](CSizeTableDlg& dialog) {
        CGridCtrl* grid = dialog.Grid();
        grid->SetCellText(1, 1, 3, "S");   // L renamed: the same size name twice
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted);
        return dialog.result();
    });
    const int undo = doc->GetUndoCount();
    frame->OnCommand(ID_SIZE_TABLE_EDIT);
    EXPECT_EQ(doc->GetUndoCount(), undo);
    EXPECT_EQ(doc->GetStyle()->GetSize(2)->GetName(), "L");
    ASSERT_FALSE(notifier.messages.empty());
    EXPECT_EQ(notifier.messages.back().text, "号型名重名!");
}

}  // namespace

namespace {

TEST_F(GradingBars, ArrowPressesGradeTheSelectionInOneUndoStep) {
    CArrowGradeDlg* arrows = frame->GetArrowGradeBar();
    ASSERT_NE(arrows, nullptr);
    bar->SetSelectedPoints({points[1]});
    arrows->StepList()->setCurrentIndex(1);   // "1": 1 mm
    arrows->EvenBox()->setChecked(false);
    const int undo = doc->GetUndoCount();
    QTest::mouseClick(arrows->findChild<QPushButton*>("right"), Qt::LeftButton);
    QTest::mouseClick(arrows->findChild<QPushButton*>("right"), Qt::LeftButton);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    const int xs[] = {10200, 10000, 9800, 9600, 9400};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(points[1]->GetPosition(i).x, xs[i]) << i;
    EXPECT_NE(Outline(4), Outline(1));
    // The boxes show S, the size before the base size, with its step.
    EXPECT_EQ(arrows->XBox()->text().toStdString(), "2");
    // The view's up key arrives as command 2014 through the bar.
    frame->GetGradingBar(kArrowGradingBarId)->OnButtonCommand(2014);
    EXPECT_EQ(points[1]->GetPosition(0).y, -100);
    EXPECT_EQ(points[1]->GetPosition(2).y, 100);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    // Other points: a new undo step.
    bar->SetSelectedPoints({points[2]});
    QTest::mouseClick(arrows->findChild<QPushButton*>("down"), Qt::LeftButton);
    EXPECT_EQ(doc->GetUndoCount(), undo + 2);
}

TEST_F(GradingBars, TypedXEvensEverySize) {
    CArrowGradeDlg* arrows = frame->GetArrowGradeBar();
    bar->SetSelectedPoints({points[1]});
    arrows->XBox()->setFocus();
    arrows->XBox()->selectAll();
    QTest::keyClicks(arrows->XBox(), "-5");
    QTest::keyClick(arrows->XBox(), Qt::Key_Return);
    const int xs[] = {9500, 10000, 10500, 11000, 11500};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(points[1]->GetPosition(i).x, xs[i]) << i;
    EXPECT_EQ(points[1]->GetPosition(3).y, 0);
}

}  // namespace

namespace {

// A second piece of the same size in the work area, placed so that it
// covers most of the first.
class PieceAssociation : public GradingBars {
protected:
    CGPattern* second = nullptr;
    void AddSecondPiece() {
        CGStyle& s = *doc->GetStyle();
        second = AddFixturePiece(s, {{0, 0}, {10000, 0}, {10000, 20000}, {0, 20000}}, CPoint(-3000, 0));
        pattern->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
    }
    CRect Placed(CGPattern* p) {
        CRect r;
        for (int i = 0; i < 5; ++i) r.UnionRect(r, p->GetSizeViewRect(i));
        return r;
    }
};

TEST_F(PieceAssociation, SpreadsApartAndBringsBackCentred) {
    AddSecondPiece();
    auto groupCentre = [this] {
        CRect group;
        group.UnionRect(Placed(pattern), Placed(second));
        return group.CenterPoint();
    };
    CRect overlap;
    ASSERT_TRUE(overlap.IntersectRect(Placed(pattern), Placed(second)));
    const CPoint centre = groupCentre();
    const int undo = doc->GetUndoCount();
    frame->OnCommand(ID_PIECE_ASSOCIATION);   // associate: both at their own coordinates
    EXPECT_EQ(pattern->GetPlacementOffset(), second->GetPlacementOffset());
    EXPECT_LE(std::abs(groupCentre().x - centre.x), 1);
    EXPECT_LE(std::abs(groupCentre().y - centre.y), 1);
    frame->OnCommand(ID_PIECE_ASSOCIATION);   // spread: 10 mm apart at least
    CRect first = Placed(pattern);
    first.InflateRect(1000, 1000);
    EXPECT_FALSE(overlap.IntersectRect(first, Placed(second)));
    EXPECT_LE(std::abs(groupCentre().x - centre.x), 1);
    EXPECT_LE(std::abs(groupCentre().y - centre.y), 1);
    EXPECT_EQ(doc->GetUndoCount(), undo);
}

}  // namespace

namespace {

TEST_F(GradingBars, APieceDeletedUnderTheSelectionLeavesNothingSelected) {
    CGDPoint* kept = points[1];
    bar->SetSelectedPoints({kept});
    ASSERT_EQ(bar->HasSelection(), 1);
    doc->GetStyle()->DeletePattern(pattern);
    frame->OnCommand(ID_GRADE_NEGATE_X);
    EXPECT_TRUE(bar->GetSelectedPoints().empty());
    EXPECT_EQ(bar->HasSelection(), 0);
    QTest::mouseClick(frame->GetArrowGradeBar()->findChild<QPushButton*>("up"), Qt::LeftButton);
}

}  // namespace

namespace {

TEST_F(GradingBars, AngleGradingShowsAndAppliesValuesAlongTheTurnedAxis) {
    bar->SetSelectedPoints({points[1]});
    TypeCell(1, 2, 3, "20");
    frame->OnCommand(ID_GRADE_UNEVEN_X);   // XL 20 mm right
    frame->OnCommand(ID_GRADE_ANGLE);
    ASSERT_TRUE(bar->AngleEdit()->isVisible());
    EXPECT_EQ(bar->AngleEdit()->text().toStdString(), "0.00");
    bar->AngleEdit()->setText("90");
    bar->PreviewAngle(90);
    // (20, 0) turned by 90 degrees is (0, 20), shown with y negated.
    EXPECT_EQ(Cell(2, 3), "0");
    EXPECT_EQ(Cell(3, 3), "-20");
    // Typed along the turned axis: 10 mm along X is 10 mm up the piece.
    TypeCell(1, 2, 3, "10");
    TypeCell(1, 3, 3, "0");
    frame->OnCommand(ID_GRADE_UNEVEN_XY);
    EXPECT_EQ(points[1]->GetPosition(3), CPoint(10000, -1000));
    EXPECT_DOUBLE_EQ(points[1]->GetParam(), 90.0);
    frame->OnCommand(ID_GRADE_ANGLE);
    EXPECT_FALSE(bar->AngleEdit()->isVisible());
    EXPECT_EQ(Cell(2, 3), "0");   // back along the piece's own axes
    EXPECT_EQ(Cell(3, 3), "10");
}

}  // namespace

namespace {

TEST_F(GradingBars, AutomaticSignsGradeOutwardOnEitherSideOfThePiece) {
    frame->OnCommand(ID_GRADE_AUTO_SIGN);
    ASSERT_EQ(GradeAutoSign(), 1);
    EXPECT_TRUE(frame->GetAction(ID_GRADE_AUTO_SIGN)->isChecked());
    // The same typed 10 mm for L on the left and on the right corner: the
    // larger sizes grow outward, the smaller ones inward, on both sides.
    for (CGDPoint* p : {points[0], points[1]}) {
        bar->SetSelectedPoints({p});
        TypeCell(1, 2, 2, "10");
        frame->OnCommand(ID_GRADE_EQUAL_X);
    }
    const int left[] = {1000, 0, -1000, -2000, -3000};
    const int right[] = {9000, 10000, 11000, 12000, 13000};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(points[0]->GetPosition(i).x, left[i]) << i;
        EXPECT_EQ(points[1]->GetPosition(i).x, right[i]) << i;
    }
    // Typed values keep their magnitudes and take those signs: -4 mm typed
    // for S of the left corner still moves S inward (right).
    bar->SetSelectedPoints({points[0]});
    TypeCell(1, 2, 0, "-4");
    frame->OnCommand(ID_GRADE_UNEVEN_X);
    EXPECT_EQ(points[0]->GetPosition(0).x, 400);
    EXPECT_EQ(points[0]->GetPosition(4).x, -3000);
}

}  // namespace

namespace {

TEST_F(GradingBars, CtrlWithAnArrowMirrorsTheShownGradingOntoEverySelectedPoint) {
    CArrowGradeDlg* arrows = frame->GetArrowGradeBar();
    arrows->StepList()->setCurrentIndex(1);   // 1 mm
    arrows->EvenBox()->setChecked(false);
    bar->SetSelectedPoints({points[1]});
    auto* right = arrows->findChild<QPushButton*>("right");
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(right, Qt::LeftButton);
    ASSERT_EQ(points[1]->GetPosition(0).x, 10200);
    // Both points, the graded one shown: one undo step, every point takes
    // the shown x grading reversed, y untouched.
    bar->SetSelectedPoints({points[1], points[2]});
    const int undo = doc->GetUndoCount();
    QTest::mouseClick(arrows->findChild<QPushButton*>("left"), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    const int xs[] = {9800, 10000, 10200, 10400, 10600};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(points[1]->GetPosition(i), CPoint(xs[i], 0)) << i;
        EXPECT_EQ(points[2]->GetPosition(i), CPoint(xs[i], 20000)) << i;
    }
    EXPECT_NE(Outline(4), Outline(1));
}

}  // namespace

namespace {

TEST_F(GradingBars, AGrainLineWithBothEndsSelectedStaysParallel) {
    CGDPoint* ends[2] = {};
    for (int k = 0; k < 2; ++k) {
        auto p = std::make_unique<CGDPoint>(pattern, 0, 1);
        p->SetPosition(-1, CPoint(5000, 5000 + 10000 * k));
        ends[k] = p.get();
        pattern->AddDesignElement(std::move(p));
    }
    CGPPrimitive* grain = pattern->AddElement(std::make_unique<CGPGrainLine>(pattern, ends[0], ends[1]));
    pattern->AddSizeElement(-1, grain);
    // The first end alone graded: XL 20 mm to the right.
    bar->SetSelectedPoints({ends[0]});
    TypeCell(1, 2, 3, "20");
    frame->OnCommand(ID_GRADE_UNEVEN_X);
    ASSERT_EQ(ends[0]->GetPosition(3), CPoint(7000, 5000));
    ASSERT_EQ(ends[1]->GetPosition(3), CPoint(5000, 15000));
    // Any command on both ends puts the second end on the parallel.
    const int undo = doc->GetUndoCount();
    bar->SetSelectedPoints({ends[0], ends[1]});
    frame->OnCommand(ID_GRADE_ZERO_Y);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(ends[1]->GetPosition(3), CPoint(7000, 15000));
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(ends[1]->GetPosition(i), CPoint(5000, 15000)) << i;
    // Undo takes both the command and the follow-up back.
    frame->OnCommand(ID_EDIT_UNDO_KVT);
    EXPECT_EQ(doc->GetUndoCount(), undo);
}

}  // namespace

namespace {

QAction* AxisMenuAction(CGradeDialog* bar, int command) {
    for (QAction* a : bar->AxisMenu()->actions())
        if (a->data().toInt() == command) return a;
    return nullptr;
}

TEST_F(GradingBars, TheAxisFollowsTheTangentUntilTheAngleLeavesIt) {
    GradeTangentFollow() = 0;
    bar->SetSelectedPoints({points[1]});   // the top right corner
    TypeCell(1, 2, 3, "20");
    frame->OnCommand(ID_GRADE_UNEVEN_X);   // XL 20 mm right
    frame->OnCommand(ID_GRADE_ANGLE);
    // The back tangent runs down the right side: 90 degrees, along which
    // XL's 20 mm to the right read as 20 mm across.
    AxisMenuAction(bar, kAxisBackTangent)->trigger();
    EXPECT_EQ(bar->AngleEdit()->text().toStdString(), "90.00");
    EXPECT_EQ(GradeTangentFollow(), 2);
    EXPECT_EQ(Cell(2, 3), "0");
    EXPECT_EQ(Cell(3, 3), "-20");
    AxisMenuAction(bar, kAxisFrontTangent)->trigger();
    EXPECT_EQ(bar->AngleEdit()->text().toStdString(), "0.00");
    AxisMenuAction(bar, kAxisBackTangent)->trigger();

    // A point without an angle of its own takes the followed tangent: the
    // bottom left corner's back tangent runs up the left side.
    bar->SetSelectedPoints({points[3]});
    EXPECT_EQ(bar->AngleEdit()->text().toStdString(), "-90.00");
    // Values applied along 45 degrees match neither tangent: following ends.
    bar->AngleEdit()->setText("45");
    bar->PreviewAngle(45);
    TypeCell(1, 2, 3, "10");
    frame->OnCommand(ID_GRADE_UNEVEN_X);
    EXPECT_EQ(GradeTangentFollow(), 0);
    EXPECT_DOUBLE_EQ(points[3]->GetParam(), 45.0);
    // The quarter turns of the menu wrap past a full turn.
    bar->AngleEdit()->setText("-300");
    AxisMenuAction(bar, kAxisClockwise)->trigger();
    EXPECT_EQ(bar->AngleEdit()->text().toStdString(), "-30.00");
}

}  // namespace

namespace {

TEST_F(GradingBars, OwnStepLengthsAreAddedAfterTheFixedOnes) {
    CArrowGradeDlg* arrows = frame->GetArrowGradeBar();
    const std::vector<std::string> saved = ArrowDecimalSteps();
    QComboBox* list = arrows->StepList();
    ASSERT_EQ(list->itemText(list->count() - 1).toStdString(), "...");
    bool accept = false;
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        auto* steps = dynamic_cast<CCustomStepDlg*>(&dialog);
        EXPECT_NE(steps, nullptr);
        if (!steps) return int(QDialog::Rejected);
        steps->StepEdit()->setText("3");
        steps->InsertButton()->click();
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    // Cancelled: the list is as it was, on its first entry.
    list->setCurrentIndex(list->count() - 1);
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentIndex(), 0);
    // Accepted: "3" follows the four fixed steps and is chosen.
    accept = true;
    list->setCurrentIndex(list->count() - 1);
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->currentText().toStdString(), "3");
    EXPECT_EQ(arrows->StepButton()->text().toStdString(), "3");
    // The step button goes round the real entries, never to "...".
    arrows->StepButton()->click();
    EXPECT_EQ(list->currentText().toStdString(), "2");
    for (int k = 0; k < 4; ++k) arrows->StepButton()->click();
    EXPECT_EQ(list->currentText().toStdString(), "3");
    // A press moves by the own step: 3 mm per size step.
    bar->SetSelectedPoints({points[1]});
    arrows->EvenBox()->setChecked(false);
    QTest::mouseClick(arrows->findChild<QPushButton*>("right"), Qt::LeftButton);
    EXPECT_EQ(points[1]->GetPosition(0).x, 10300);
    ArrowDecimalSteps() = saved;
}

}  // namespace

namespace {

// "SIZE D" and "BODY D" open the dictionary editor on the size names and
// on the body measurement names.
TEST_F(GradingBars, TheSizeTableEditorsDictionaryButtonsOpenTheirDictionaries) {
    std::vector<std::string> opened;
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        auto* editor = dynamic_cast<CEditDictDlg*>(&dialog);
        EXPECT_NE(editor, nullptr);
        if (editor) opened.push_back(editor->GetExtension());
        return int(QDialog::Rejected);
    });
    frame->SetSizeTableRunner([](CSizeTableDlg& editor) {
        EXPECT_TRUE(editor.Button("size_dict")->isEnabled());
        EXPECT_TRUE(editor.Button("body_dict")->isEnabled());
        editor.Button("size_dict")->click();
        editor.Button("body_dict")->click();
        editor.reject();
        return editor.result();
    });
    frame->OnCommand(ID_SIZE_TABLE_EDIT);
    EXPECT_EQ(opened, (std::vector<std::string>{".d01", ".d02"}));
}

TEST_F(GradingBars, AUnitChosenInTheSizeTableEditorReachesTheBarsAndStatusBar) {
    bar->SetSelectedPoints({points[1]});
    TypeCell(1, 2, 3, "20");
    frame->OnCommand(ID_GRADE_UNEVEN_X);   // XL 20 mm right
    frame->SetServiceDialogRunner([](QDialog& dialog) {
        auto* units = dynamic_cast<CUnitDlg*>(&dialog);
        EXPECT_NE(units, nullptr);
        if (!units) return int(QDialog::Rejected);
        units->Radio(kUnitChoiceCm)->click();
        units->PrecisionList()->setCurrentIndex(1);   // 0.1
        units->accept();
        return units->result();
    });
    frame->SetSizeTableRunner([](CSizeTableDlg& editor) {
        editor.Button("unit")->click();
        editor.reject();   // the unit stays chosen
        return editor.result();
    });
    frame->OnCommand(ID_SIZE_TABLE_EDIT);
    EXPECT_EQ(Config().Display.DisplayUnit, 2);
    EXPECT_EQ(Cell(2, 3), "2");
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(4).toStdString(), "cm");
}

}  // namespace

namespace {

TEST_F(GradingBars, TheTablesCommandsWaitForASelectionAndPasteForACopy) {
    frame->OnCommand(ID_GRADE_STEP_NAMES);   // any command refreshes the buttons
    frame->OnCommand(ID_GRADE_STEP_NAMES);
    EXPECT_FALSE(frame->GetAction(ID_GRADE_NEGATE_X)->isEnabled());
    EXPECT_FALSE(frame->GetAction(ID_GRADE_COPY_VALUES)->isEnabled());
    QApplication::clipboard()->clear();
    bar->SetSelectedPoints({points[1]});
    EXPECT_TRUE(frame->GetAction(ID_GRADE_NEGATE_X)->isEnabled());
    EXPECT_TRUE(frame->GetAction(ID_GRADE_UNEVEN_XY)->isEnabled());
    EXPECT_TRUE(frame->GetAction(ID_GRADE_COPY_VALUES)->isEnabled());
    EXPECT_FALSE(frame->GetAction(ID_GRADE_PASTE_XY)->isEnabled());
    frame->GetAction(ID_GRADE_COPY_VALUES)->trigger();
    EXPECT_TRUE(frame->GetAction(ID_GRADE_PASTE_X)->isEnabled());
}

}  // namespace
