#include <QImage>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "app/design_view.h"
#include "app/grading_bars.h"
#include "app/key_codes.h"
#include "app/main_frame.h"
#include "dialogs/grading/point_grade_bar.h"
#include "doc_test_support.h"
#include "grading/point_grade_values.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_kinds.h"
#include "model/style.h"
#include "tools/base/command_ids.h"
#include "tools/base/krv_tool.h"
#include "dialogs/rulegrade/arc_grade_dialog.h"
#include "dialogs/tools/length_dialogs.h"
#include "tools/grading/arc_grade_tool.h"
#include "tools/grading/parallel_point_tool.h"
#include "tools/grading/select_tool.h"

namespace {

// Three sizes S, M (base), L and a five-cornered piece: a peak in the middle
// of its top side, every corner a grade point, no grading yet. The window
// is shown with the point grading bar.
class GradePointTools : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        Config().Display.DisplayUnit = 3;   // mm
        Config().Display.DisplayPrecision = 10;
        GradeStepMode() = kStepAbsolute;
        GradeAllGroups() = 0;
        GradeAutoSign() = 0;   // typed values keep their signs here
        AngleGrading() = 0;
        CGStyle& s = *doc->GetStyle();
        const int old = s.GetSizeCount();
        const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 0, 0), RGB(255, 0, 0)};
        int k = 0;
        for (const char* name : {"S", "M", "L"}) s.InsertSize(s.GetSizeCount(), name, colours[k++], 1, "", 0);
        for (int i = 0; i < old; ++i) s.DeleteSize(0);
        s.SetBaseSize(1);
        mm = s.GetUnitsPerMM();
        pattern = s.AddPattern(std::make_unique<CGPattern>(&s));
        pattern->SetName("front");
        pattern->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
        auto outline = std::make_unique<CGPOutline>(pattern);
        const CPoint corners[] = {{0, 0}, {100 * mm, -30 * mm}, {200 * mm, 0}, {200 * mm, 150 * mm}, {0, 150 * mm}};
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
        curve->SetModified(-1);

        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 700);
        frame->AttachDocument(doc.get());
        view = frame->GetDesignView();
        bar = frame->GetPointGradeBar();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->GetGradingBar(kPointGradingBarId)->show();
        view->SetZoom(mm / 2.0, -20 * mm, -60 * mm, true);   // 2 pixels per mm
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    CPoint At(CPoint p) const { return pattern->PatternToView(p); }
    void Drag(CPoint from, CPoint to) {
        view->OnMouseMove(0, At(from));
        view->OnLButtonDown(MK_LBUTTON, At(from));
        view->OnMouseMove(MK_LBUTTON, At(to));
        view->OnLButtonUp(0, At(to));
    }
    void Click(CPoint p) { Drag(p, p); }
    void Keys(std::initializer_list<int> keys) {
        for (int vk : keys) view->OnKeyDown(vk, 0, false);
    }

    int mm = 0;
    std::unique_ptr<CMainFrame> frame;
    CDesignView* view = nullptr;
    CGradeDialog* bar = nullptr;
    CGPattern* pattern = nullptr;
    CGPCurve* curve = nullptr;
    std::vector<CGDPoint*> points;
};

// The user bands the three points of the top side, types "x20" and Enter
// (each size steps 20 mm in x), and then clicks the bottom right corner with
// the parallel intersection tool: the corner follows the graded side while
// both of its sides keep their directions. The nest of sizes is drawn as
// the golden image shows it (QMKVT_WRITE_GOLDEN=1 writes it anew; it was
// checked by eye when it was made).
TEST_F(GradePointTools, ABandedTopSideGradedAndACornerByParallelsDrawTheNestOfSizes) {
    frame->OnCommand(ID_TOOL_SELECT);
    auto* select = dynamic_cast<CTSelect*>(view->GetCurrentTool());
    ASSERT_NE(select, nullptr);
    Drag({-10 * mm, -40 * mm}, {210 * mm, 10 * mm});
    ASSERT_EQ(bar->GetSelectedPoints(), (std::vector<CGDPoint*>{points[0], points[1], points[2]}));
    EXPECT_EQ(bar->HasSelection(), 1);

    const int undo = doc->GetUndoCount();
    Keys({'X', '2', '0', VK_RETURN});
    EXPECT_FALSE(select->IsTyping());
    for (int k : {0, 1, 2}) {
        EXPECT_EQ(points[k]->GetPosition(2).x - points[k]->GetPosition(1).x, 20 * mm) << k;
        EXPECT_EQ(points[k]->GetPosition(2).y, points[k]->GetPosition(1).y) << k;
    }
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    const CPoint cornerS = points[2]->GetPosition(0);

    frame->OnCommand(ID_TOOL_PARALLEL_POINT);
    ASSERT_NE(dynamic_cast<CTParallelPoint*>(view->GetCurrentTool()), nullptr);
    Click({200 * mm, 150 * mm});
    EXPECT_EQ(points[3]->GetPosition(2), CPoint(220 * mm, 150 * mm));
    EXPECT_EQ(points[3]->GetPosition(0), CPoint(cornerS.x, 150 * mm));
    EXPECT_EQ(points[3]->GetPosition(1), CPoint(200 * mm, 150 * mm));
    EXPECT_EQ(doc->GetUndoCount(), undo + 2);

    QImage image = view->RenderImage().convertToFormat(QImage::Format_RGB32);
    const QString golden = QString(QMKVT_TEST_DATA) + "/grade_point_tools_nest.png";
    if (std::getenv("QMKVT_WRITE_GOLDEN")) ASSERT_TRUE(image.save(golden));
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    ASSERT_EQ(expected.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += std::abs(qGray(image.pixel(x, y)) - qGray(expected.pixel(x, y))) > 64;
    EXPECT_LT(differing, 80);

    // Undo takes the corner back in every size; the top side stays graded.
    frame->OnCommand(24192);
    CGPattern* restored = doc->GetStyle()->GetPatternAt(0);
    auto pointAt = [&](CPoint base) -> const CGDPoint* {
        for (int k = 0; k < restored->GetDesignElementCount(); ++k) {
            const auto* p = dynamic_cast<const CGDPoint*>(restored->GetDesignElementAt(k));
            if (p && p->GetPosition(1) == base) return p;
        }
        return nullptr;
    };
    const CGDPoint* corner = pointAt({200 * mm, 150 * mm});
    const CGDPoint* side = pointAt({200 * mm, 0});
    ASSERT_TRUE(corner && side);
    EXPECT_EQ(corner->GetPosition(2), CPoint(200 * mm, 150 * mm));
    EXPECT_EQ(side->GetPosition(2).x, 220 * mm);
    // The selection tool let go of the points of the style undo replaced.
    EXPECT_EQ(select->GetSelectedCount(), 0);
}

// With grade points selected the arrow keys go to the arrow-key grading bar,
// and the bar's previous and next buttons step the selection round the
// outline.
TEST_F(GradePointTools, ArrowKeysAndThePreviousAndNextButtonsWorkOnTheSelection) {
    frame->OnCommand(ID_TOOL_SELECT);
    auto* select = dynamic_cast<CTSelect*>(view->GetCurrentTool());
    ASSERT_NE(select, nullptr);
    Click({200 * mm, 0});
    ASSERT_EQ(bar->GetSelectedPoints(), std::vector<CGDPoint*>{points[2]});
    QSignalSpy arrows(frame->GetGradingBar(kArrowGradingBarId), &CGradingBar::buttonCommand);
    view->OnKeyDown(VK_RIGHT, 0, false);
    ASSERT_EQ(arrows.count(), 1);
    EXPECT_EQ(arrows.at(0).at(0).toInt(), 2012);
    EXPECT_TRUE(frame->GetAction(ID_GRADE_NEXT_POINT)->isEnabled());
    frame->OnCommand(ID_GRADE_NEXT_POINT);
    EXPECT_EQ(bar->GetSelectedPoints(), std::vector<CGDPoint*>{points[3]});
    frame->OnCommand(ID_GRADE_PREV_POINT);
    frame->OnCommand(ID_GRADE_PREV_POINT);
    EXPECT_EQ(bar->GetSelectedPoints(), std::vector<CGDPoint*>{points[1]});
}

// "等幅高放码" on the selected run of the top side: one undo step, the first
// point starts and the last ends an equal-height span, the middle does both.
TEST_F(GradePointTools, TheEqualHeightCommandMarksTheSelectedRunInOneUndoStep) {
    for (int i = 0; i < curve->GetCtrlPointCount(); ++i) curve->GetCtrlPointByIndex(i)->m_nAttr1 = 0;
    frame->OnCommand(ID_TOOL_SELECT);
    Drag({-10 * mm, -40 * mm}, {210 * mm, 10 * mm});
    ASSERT_EQ(bar->GetSelectedPoints().size(), 3u);
    const int undo = doc->GetUndoCount();
    ASSERT_TRUE(frame->OnCommand(ID_GRADE_SPAN_EQUAL_HEIGHT));
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(curve->GetCtrlPointByIndex(0)->m_nAttr1, 2);
    EXPECT_EQ(curve->GetCtrlPointByIndex(1)->m_nAttr1, 3);
    EXPECT_EQ(curve->GetCtrlPointByIndex(2)->m_nAttr1, 1);
    // Without the selection tool current the command changes nothing.
    frame->OnCommand(ID_TOOL_PARALLEL_POINT);
    frame->OnCommand(ID_GRADE_SPAN_FIXED_SHAPE);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
}

}  // namespace

namespace {

// The top side made an arc through the peak: a click with the arc grading
// tool opens its dialog over the view; a larger radius typed for size L and
// "应用" move the arc's points of L in one undo step; another tool closes
// the dialog.
TEST_F(GradePointTools, TheArcDialogGradesTheArcOfTheRealWindow) {
    curve->GetCtrlPointByIndex(1)->m_nKind = CPK_ARC;
    curve->SetModified(-1);
    frame->OnCommand(ID_TOOL_GRADE_CIRCLE);
    ASSERT_NE(dynamic_cast<CTGradeCircle*>(view->GetCurrentTool()), nullptr);
    Click({100 * mm, -30 * mm});
    auto* dialog = view->findChild<CArcGradeDlg*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    QTableWidget* table = dialog->Table();
    ASSERT_EQ(table->rowCount(), 3);
    const int radius = TextToLength(table->item(2, 0)->text(), mm);
    EXPECT_NEAR(radius, 181.7 * mm, mm);   // the circle through the three points
    const int undo = doc->GetUndoCount();
    table->item(2, 0)->setText(LengthToText(radius + 10 * mm, mm));
    dialog->ApplyButton()->click();
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_NE(points[0]->GetPosition(2), points[0]->GetPosition(1));
    EXPECT_EQ(points[0]->GetPosition(0), points[0]->GetPosition(1));   // S untouched
    frame->OnCommand(ID_TOOL_SELECT);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
