// The piece commands on the real main window: Z aligning the sizes at the
// selected grade point, showing one piece only, assistant lines following
// the border's grading, all points of assistant lines made grade points,
// the stitch, quilting and datum line switches, and pattern to draft with
// its marks.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "app/command_text.h"
#include "app/pattern_info_dialog.h"
#include "app/pattern_list_bar.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern_material.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "settings/theme_file.h"
#include "tools/grading/select_tool.h"
#include "window_test_support.h"

namespace {

class PieceCommandsWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Style().InsertSize(1, "L", 0x00FF00, 1, "", 0);
        mm = Style().GetUnitsPerMM();
        for (int k = 0; k < 2; ++k) pieces.push_back(AddPiece(k * 60 * mm));
        frame->AttachDocument(doc.get());
        frame->SetScopeChooser([this](int titleId, int) {
            titles.push_back(titleId);
            return std::optional<int>(2);
        });
    }
    // A 40 x 30 mm rectangle whose corners are grade points; the first
    // corner lies 5 mm up and left in size L.
    CGPattern* AddPiece(int x) {
        CGPattern* pattern = Style().AddPattern(std::make_unique<CGPattern>(&Style()));
        auto outline = std::make_unique<CGPOutline>(pattern);
        for (CPoint at : {CPoint(x, 0), CPoint(x + 40 * mm, 0), CPoint(x + 40 * mm, 30 * mm), CPoint(x, 30 * mm)}) {
            auto point = std::make_unique<CGDPoint>(pattern, 0, 1);
            point->SetPosition(-1, at);
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = CPK_CORNER;
            cp->m_bGraded = 1;
            cp->m_pPoint = point.get();
            pattern->AddDesignElement(std::move(point));
            outline->AddCtrlPointTail(std::move(cp));
        }
        CGPOutline* raw = static_cast<CGPOutline*>(pattern->AddElement(std::move(outline)));
        pattern->AddSizeElement(-1, raw);
        Corner(pattern, 0)->SetPosition(1, CPoint(x - 5 * mm, -5 * mm));
        pattern->SetPlacement(1, Style().GetViewOrigin(), CPoint(0, 0), 0.0);
        return pattern;
    }
    static CGPCurve* Outline(CGPattern* p) { return static_cast<CGPCurve*>(p->GetElementAt(0)); }
    static CGDPoint* Corner(CGPattern* p, int k) { return Outline(p)->GetCtrlPointByIndex(k)->m_pPoint; }
    // An assistant line of the piece between two new points.
    CGPAssistantLine* AddLine(CGPattern* p, CPoint a, CPoint b, CGDCurve*& shown) {
        auto curve = std::make_unique<CGDCurve>(p, 0xFF, 1);
        CtrlPointOwnedList ends;
        for (CPoint at : {a, b}) {
            auto point = std::make_unique<CGDPoint>(p, 0, 1);
            point->SetPosition(-1, at);
            ends.push_back(std::make_unique<CGDCtrlPoint>());
            ends.back()->kind = CPK_CORNER;
            ends.back()->designPoint = point.get();
            p->AddDesignElement(std::move(point));
        }
        curve->SetCtrlPoints(std::move(ends));
        shown = curve.get();
        p->AddDesignElement(std::move(curve));
        auto* line = static_cast<CGPAssistantLine*>(p->AddElement(std::make_unique<CGPAssistantLine>(p, shown)));
        p->AddSizeElement(-1, line);
        return line;
    }
    void Run(int command) {
        QAction* action = frame->GetAction(command);
        ASSERT_NE(action, nullptr) << command;
        frame->DocumentStateChanged();
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }
    void TypeKey(Qt::Key key) {
        QApplication::setActiveWindow(frame.get());
        view->setFocus();
        QTest::keyClick(view, key);
    }

    int mm = 0;
    std::vector<CGPattern*> pieces;
    std::vector<int> titles;
};

TEST_F(PieceCommandsWindow, ZAlignsTheSizesAtTheSelectedGradePointStepByStep) {
    frame->OnCommand(ID_TOOL_SELECT);
    auto* select = dynamic_cast<CTSelect*>(view->GetCurrentTool());
    ASSERT_NE(select, nullptr);
    CGPattern* piece = pieces[0];
    CGDPoint* corner = Corner(piece, 0);
    CGDPoint* opposite = Corner(piece, 2);
    // Z with nothing selected does nothing.
    int undo = doc->GetUndoCount();
    TypeKey(Qt::Key_Z);
    EXPECT_EQ(doc->GetUndoCount(), undo);
    EXPECT_EQ(corner->GetPosition(1), CPoint(-5 * mm, -5 * mm));

    select->AddSelected({corner, Outline(piece), Outline(piece)->GetCtrlPointByIndex(0), nullptr, nullptr, 0});
    // Both directions, y only, x only, and back: the piece moves as a whole
    // in size L, its base size stays.
    const CPoint expected[] = {{0, 0}, {-5 * mm, 0}, {0, -5 * mm}, {-5 * mm, -5 * mm}};
    const CPoint across = opposite->GetPosition(1) - corner->GetPosition(1);
    for (int press = 0; press < 4; ++press) {
        undo = doc->GetUndoCount();
        TypeKey(Qt::Key_Z);
        EXPECT_EQ(doc->GetUndoCount(), undo + 1) << press;
        EXPECT_EQ(corner->GetPosition(1), expected[press]) << press;
        EXPECT_EQ(opposite->GetPosition(1) - corner->GetPosition(1), across) << press;
        EXPECT_EQ(corner->GetPosition(0), CPoint(0, 0)) << press;
    }
}

TEST_F(PieceCommandsWindow, ShowingOnePieceTakesTheOthersOutOfTheWorkArea) {
    frame->GetPatternListBar()->GetListBox()->setCurrentRow(1);
    ASSERT_EQ(frame->GetPatternListBar()->GetCurrentPattern(), pieces[1]);
    Run(ID_SHOW_ONE_PATTERN);
    EXPECT_TRUE(frame->GetAction(ID_SHOW_ONE_PATTERN)->isChecked());
    EXPECT_FALSE(pieces[0]->IsInWorkArea());
    EXPECT_TRUE(pieces[1]->IsInWorkArea());
    // Off again: nothing comes back by itself.
    Run(ID_SHOW_ONE_PATTERN);
    EXPECT_FALSE(frame->GetAction(ID_SHOW_ONE_PATTERN)->isChecked());
    EXPECT_FALSE(pieces[0]->IsInWorkArea());
    // All pieces into the work area switches it off too.
    Run(ID_SHOW_ONE_PATTERN);
    Run(ID_PATTERN_ALL_TO_WORK_AREA);
    EXPECT_TRUE(pieces[0]->IsInWorkArea());
    EXPECT_FALSE(frame->GetAction(ID_SHOW_ONE_PATTERN)->isChecked());
}

TEST_F(PieceCommandsWindow, AssistantLinesFollowTheBorderAndTheirPointsBecomeGradePoints) {
    CGPattern* piece = pieces[0];
    // The bottom side lies 10 mm lower in size L.
    for (int k : {2, 3}) Corner(piece, k)->SetPosition(1, Corner(piece, k)->GetPosition(0) + CPoint(0, 10 * mm));
    CGDCurve* shown = nullptr;
    CGPAssistantLine* line = AddLine(piece, {10 * mm, 15 * mm}, {10 * mm, 30 * mm - 3 * mm}, shown);
    CtrlPointList cps;
    shown->GetCtrlPoints(cps);
    CGDPoint* lower = cps.back()->designPoint;

    const int undo = doc->GetUndoCount();
    Run(ID_PATTERN_ASSISTANT_FOLLOW_BORDER);
    EXPECT_EQ(titles.back(), 20284);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(lower->GetPosition(0), CPoint(10 * mm, 27 * mm));
    EXPECT_EQ(lower->GetPosition(1), CPoint(10 * mm, 40 * mm));   // on the lowered side
    EXPECT_EQ(cps.front()->designPoint->GetPosition(1), CPoint(10 * mm, 15 * mm));
    CLineEnd start, end;
    ASSERT_TRUE(line->GetLineParams(start, end));
    EXPECT_EQ(end.element, Outline(piece));
    EXPECT_EQ(end.kind, 2);

    Run(ID_EDIT_ASSISTANT_POINTS_GRADED);
    EXPECT_EQ(titles.back(), 21077);
    for (const CGDCtrlPoint* cp : cps) EXPECT_EQ(cp->isGradePoint, 1);
    Run(ID_EDIT_ASSISTANT_POINTS_UNGRADED);
    EXPECT_EQ(titles.back(), 21078);
    for (const CGDCtrlPoint* cp : cps) EXPECT_EQ(cp->isGradePoint, 0);
    EXPECT_EQ(doc->GetUndoCount(), undo + 3);
}

TEST_F(PieceCommandsWindow, LineSwitchesAndSegmentLengths) {
    struct Case {
        int command;
        int CDisplaySettings::*value;
    } cases[] = {
        {ID_SHOW_STITCH_LINES, &CDisplaySettings::ShowStitchLines},
        {ID_SHOW_QUILT_LINES, &CDisplaySettings::ShowQuiltingLines},
        {ID_SHOW_DATUM_LINES, &CDisplaySettings::ShowDatumLines},
    };
    for (const Case& c : cases) {
        const int before = Config().Display.*c.value;
        Run(c.command);
        EXPECT_EQ(Config().Display.*c.value, before ? 0 : 1) << c.command;
        EXPECT_EQ(frame->GetAction(c.command)->isChecked(), before == 0) << c.command;
        Run(c.command);
        EXPECT_EQ(Config().Display.*c.value, before) << c.command;
    }
    // The grading annotations can only be switched off here.
    Config().Display.ShowGradingAnnotations = 1;
    Run(ID_SHOW_DATUM_LINES);
    Run(ID_SHOW_DATUM_LINES);
    ASSERT_TRUE(frame->GetAction(ID_SHOW_GRADING_ANNOTATIONS)->isChecked());
    ASSERT_TRUE(CurveSettings().showGradeNotes);
    for (int press = 0; press < 2; ++press) {
        Run(ID_SHOW_GRADING_ANNOTATIONS);
        EXPECT_EQ(Config().Display.ShowGradingAnnotations, 0) << press;
        EXPECT_FALSE(CurveSettings().showGradeNotes) << press;
        EXPECT_FALSE(frame->GetAction(ID_SHOW_GRADING_ANNOTATIONS)->isChecked()) << press;
    }
    // F3 shows the lengths between grade points for this run only.
    ASSERT_EQ(CurveSettings().showSegmentLengths, 0);
    TypeKey(Qt::Key_F3);
    EXPECT_EQ(CurveSettings().showSegmentLengths, 1);
    TypeKey(Qt::Key_F3);
    EXPECT_EQ(CurveSettings().showSegmentLengths, 0);
}

TEST_F(PieceCommandsWindow, PatternToDraftTracesTheMarksWhenAsked) {
    CGPattern* piece = pieces[0];
    auto anchor = std::make_unique<CGDPoint>(piece, 0, 1);
    anchor->SetPosition(-1, CPoint(20 * mm, 10 * mm));
    CGDPoint* at = anchor.get();
    piece->AddDesignElement(std::move(anchor));
    piece->AddSizeElement(-1, piece->AddElement(std::make_unique<CGPDrill>(piece, at, CLineStyleRec{1, 300})));
    auto shownPointAt = [&](CPoint p) {
        for (int i = 0; i < Style().GetDesignElementCount(); ++i) {
            CGDPPrimitive* e = Style().GetDesignElementAt(i);
            if (e->GetType() == kDesignPoint && e->IsVisible() && static_cast<CGDPoint*>(e)->GetPosition(0) == p) return true;
        }
        return false;
    };
    const CPoint hole = piece->PatternToModel(CPoint(20 * mm, 10 * mm));
    Run(ID_PATTERN_TO_DRAFT);
    EXPECT_FALSE(shownPointAt(hole));
    frame->SetDraftMarks(true);
    Run(ID_PATTERN_TO_DRAFT);
    EXPECT_TRUE(shownPointAt(hole));
}

TEST_F(PieceCommandsWindow, DefaultSettingsAreConfirmedAndKeptInTheCurrentTheme) {
    Config().Display.ShowStitchLines = 0;
    Config().Theme.Colors[0] = 0x010203;
    notifier.reply = IDNO;
    Run(ID_OPTIONS_DEFAULT_SETTINGS);
    EXPECT_EQ(Config().Display.ShowStitchLines, 0);
    EXPECT_FALSE(fs::exists(ThemeFilePath()));

    notifier.reply = IDYES;
    Run(ID_OPTIONS_DEFAULT_SETTINGS);
    EXPECT_EQ(notifier.messages.back().text, PlainMenuText(ID_OPTIONS_DEFAULT_SETTINGS).toStdString() + "?");
    EXPECT_EQ(Config().Display.ShowStitchLines, 1);
    EXPECT_NE(Config().Theme.Colors[0], 0x010203u);
    CThemeFile file;
    ASSERT_EQ(ReadThemeFile(ThemeFilePath(), file).state, CFileStatus::ok);
    ASSERT_EQ(file.Themes.size(), 1u);
    EXPECT_EQ(file.Themes[0].Colors[0], Config().Theme.Colors[0]);
}

TEST_F(PieceCommandsWindow, ThePieceInformationWindowAppliesAndStepsOn) {
    pieces[0]->SetName("front");
    pieces[1]->SetName("back");
    pieces[1]->SetInWorkArea(0);
    // Made a left and right pair below: an even number of pieces to share.
    ASSERT_FALSE(pieces[0]->GetMaterials().empty());
    for (int& c : pieces[0]->GetMaterials().front().pieceCounts) c = 2;
    frame->AttachDocument(doc.get());
    frame->GetPatternListBar()->GetListBox()->setCurrentRow(0);
    Run(ID_PATTERN_INFO);
    CPatternInfoDlg* info = frame->GetPatternInfoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->GetPattern(), pieces[0]);
    EXPECT_EQ(info->NameBox()->currentText(), "front");
    EXPECT_FALSE(info->PerimeterEdit()->text().isEmpty());

    info->NameBox()->setEditText("sleeve");
    info->CodeEdit()->setText("S-1");
    info->MaxTiltEdit()->setText("abc");       // no number: stored as 0
    info->GrainGroup()->button(2)->setChecked(true);   // "四向"
    info->PairBox()->setChecked(true);         // "左右": "无定义" goes grey, "左" is taken
    EXPECT_FALSE(info->PositionGroup()->button(0)->isEnabled());
    const int undo = doc->GetUndoCount();
    QTest::mouseClick(info->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(pieces[0]->GetName(), "sleeve");
    EXPECT_EQ(pieces[0]->GetCode(), "S-1");
    EXPECT_EQ(pieces[0]->GetMaxTilt(), 0.0);
    EXPECT_EQ(pieces[0]->GetGrainDirection(), 3);
    EXPECT_EQ(pieces[0]->GetPositioning(), 4 + 1);
    // Stepped on to the next piece, which came into the work area.
    EXPECT_EQ(info->GetPattern(), pieces[1]);
    EXPECT_EQ(info->NameBox()->currentText(), "back");
    EXPECT_TRUE(pieces[1]->IsInWorkArea());

    // The same name as a piece cut from the same material is refused.
    CPatternMaterial cloth;
    cloth.name = "cotton";
    pieces[0]->GetMaterials().push_back(cloth);
    pieces[1]->GetMaterials().push_back(cloth);
    info->NameBox()->setEditText("sleeve");
    const size_t messages = notifier.messages.size();
    EXPECT_FALSE(info->Apply());
    ASSERT_EQ(notifier.messages.size(), messages + 1);
    EXPECT_EQ(notifier.messages.back().text, qmkvt::LoadString(20381));
    EXPECT_EQ(pieces[1]->GetName(), "back");
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);

    // Undo replaces the style: the window forgets its piece.
    Run(ID_EDIT_UNDO_KVT);
    EXPECT_EQ(info->GetPattern(), nullptr);
    EXPECT_FALSE(info->Apply());
}

}  // namespace
