// The wires between the design view, the document and the main frame's
// bars: the rulers follow the view, the pattern list and the selection
// follow each other, the display switches toggle, the arrow keys reach the
// arrow-key grading bar, and only a loaded style empties the undo history.
#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <memory>
#include <set>

#include "app/design_view.h"
#include "app/grading_bars.h"
#include "app/key_codes.h"
#include "app/main_frame.h"
#include "app/pattern_list_bar.h"
#include "app/ruler_bar.h"
#include "tools/base/tool_table.h"
#include "app/view_pattern_selection.h"
#include "app/video_tool_bar.h"
#include "tools/base/tool_roles.h"
#include "doc_test_support.h"
#include "fixture_outline.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "recording_tool.h"
#include "settings/theme.h"

namespace {

class AppWiring : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 700);
        frame->AttachDocument(doc.get());
        view = frame->GetDesignView();
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        CurveSettings().showSeamAmounts = 1;
        DocTest::TearDown();
    }
    void ShowFrame() {
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    CGStyle& Style() { return *doc->GetStyle(); }
    CPatternListBox& List() { return *frame->GetPatternListBar()->GetListBox(); }
    const std::vector<CGPattern*>& Selected() { return PatternSelection().GetList(CPatternSelection::kSelected); }

    std::unique_ptr<CMainFrame> frame;
    CDesignView* view = nullptr;
};

// The pixel along the ruler of its mark "0"; -1 when it shows none.
int ZeroMark(const CRulerBar& ruler) {
    for (const CRulerMark& mark : ruler.GetMarks()) {
        if (mark.label == "0") return mark.pixel;
    }
    return -1;
}

TEST_F(AppWiring, TheRulersFollowZoomPanAndZeroWithoutAPicture) {
    ShowFrame();
    CRulerBar& h = *frame->GetRuler(Qt::Horizontal);
    CRulerBar& v = *frame->GetRuler(Qt::Vertical);
    struct Case {
        double scale;
        QPoint origin;
        QPoint zero;
        QPoint zeroPixels;   // where the rulers put their zero
    };
    const Case cases[] = {
        {10.0, {0, 0}, {1000, 2000}, {100, 200}},
        {20.0, {-1000, 0}, {1000, 2000}, {100, 100}},   // zoomed out and panned
        {20.0, {-1000, 0}, {3000, 4000}, {200, 200}},   // a new zero
        {5.0, {500, 1000}, {3000, 4000}, {500, 600}},
    };
    for (const Case& c : cases) {
        view->SetRulerZero(c.zero.x(), c.zero.y());
        view->SetZoom(c.scale, c.origin.x(), c.origin.y(), false);
        // No event has run: the signals themselves moved the marks.
        EXPECT_EQ(ZeroMark(h), c.zeroPixels.x()) << c.scale;
        EXPECT_EQ(ZeroMark(v), c.zeroPixels.y()) << c.scale;
    }
}

TEST_F(AppWiring, TheCursorLineFollowsTheMouse) {
    ShowFrame();
    QTest::mouseMove(view->viewport(), QPoint(123, 45));
    EXPECT_EQ(frame->GetRuler(Qt::Horizontal)->GetCursorPos(), 123);
    EXPECT_EQ(frame->GetRuler(Qt::Vertical)->GetCursorPos(), 45);
}

TEST_F(AppWiring, SelectingListLinesSelectsAndFillsThePieces) {
    ShowFrame();
    const int mm = Style().GetUnitsPerMM();
    CGPattern* left = AddFixturePiece(Style(), {{20 * mm, 20 * mm}, {60 * mm, 20 * mm}, {60 * mm, 60 * mm}, {20 * mm, 60 * mm}},
                                      Style().GetViewOrigin());
    CGPattern* right = AddFixturePiece(
        Style(), {{100 * mm, 20 * mm}, {140 * mm, 20 * mm}, {140 * mm, 60 * mm}, {100 * mm, 60 * mm}}, Style().GetViewOrigin());
    frame->AttachDocument(doc.get());
    ASSERT_EQ(List().count(), 2);
    auto fillAt = [&](int modelX, int modelY) {
        CPoint p = ModelToViewPt(CPoint(modelX, modelY), Style().GetViewScale(), Style().GetViewOrigin().x,
                                 Style().GetViewOrigin().y);
        return view->RenderImage().pixelColor(p.x, p.y);
    };
    auto colour = [](int index) {
        COLORREF c = Config().Theme.Colors[static_cast<std::size_t>(index)];
        return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    EXPECT_EQ(fillAt(40 * mm, 40 * mm), colour(kUnselectedPiece));

    // The second line, then the first one too: the selection keeps the order.
    List().item(1)->setSelected(true);
    List().item(0)->setSelected(true);
    EXPECT_EQ(Selected(), (std::vector<CGPattern*>{right, left}));
    EXPECT_EQ(fillAt(40 * mm, 40 * mm), colour(kSelectedPiece));
    EXPECT_EQ(fillAt(120 * mm, 40 * mm), colour(kSelectedPiece));

    // A click on a line selects only its piece.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().visualItemRect(List().item(0)).center());
    EXPECT_EQ(Selected(), (std::vector<CGPattern*>{left}));
    EXPECT_EQ(fillAt(120 * mm, 40 * mm), colour(kUnselectedPiece));

    // The other way: the selection of a tool or command shows in the list,
    // with the current line on the first selected piece.
    PatternSelection().ClearSelected();
    EXPECT_TRUE(List().selectedItems().isEmpty());
    PatternSelection().Add(CPatternSelection::kSelected, right);
    ASSERT_EQ(List().selectedItems().size(), 1);
    EXPECT_EQ(List().selectedItems().front(), List().item(1));
    EXPECT_EQ(frame->GetPatternListBar()->GetCurrentPattern(), right);
}

TEST_F(AppWiring, TheSelectionForgetsTheFrameThatWent) {
    frame.reset();
    CGPattern* piece = Style().AddPattern(std::make_unique<CGPattern>(&Style()));
    // Would reach the list box of the destroyed frame otherwise.
    PatternSelection().Add(CPatternSelection::kSelected, piece);
    EXPECT_TRUE(PatternSelection().Contains(CPatternSelection::kSelected, piece));
    PatternSelection().Clear();
    EXPECT_FALSE(PatternSelection().IsInAnyList(piece));
    frame = std::make_unique<CMainFrame>();
    EXPECT_NE(frame->GetPatternListBar(), nullptr);
}

TEST_F(AppWiring, DisplaySwitchCommandsToggleTheirStateAndButton) {
    struct Switch {
        int command;
        bool (*isOn)(CDesignView&);
    };
    const Switch switches[] = {
        {ID_WORK_AREA_LINES, [](CDesignView& v) { return v.IsWorkAreaLinesShown(); }},
        {ID_PAGE_FRAME, [](CDesignView& v) { return v.IsPageFrameShown(); }},
        {ID_SEAM_AMOUNTS, [](CDesignView&) { return CurveSettings().showSeamAmounts != 0; }},
    };
    for (const Switch& s : switches) {
        const bool before = s.isOn(*view);
        for (bool expected : {!before, before}) {
            EXPECT_TRUE(frame->OnCommand(s.command)) << s.command;
            EXPECT_EQ(s.isOn(*view), expected) << s.command;
            EXPECT_EQ(frame->GetAction(s.command)->isChecked(), expected) << s.command;
        }
    }
    // The seam amounts are a setting that is kept.
    frame->OnCommand(ID_SEAM_AMOUNTS);
    EXPECT_EQ(Config().Display.ShowSeamAmounts, CurveSettings().showSeamAmounts);
}

TEST_F(AppWiring, ShowingTheBandFitsTheWholeBand) {
    ShowFrame();
    const int mm = Style().GetUnitsPerMM();
    AddFixturePiece(Style(), {{0, 0}, {10 * mm, 0}, {10 * mm, 10 * mm}, {0, 10 * mm}}, Style().GetViewOrigin());
    frame->OnCommand(ID_WORK_AREA_LINES);
    ASSERT_LT(view->GetWorkAreaTop(), view->GetWorkAreaBottom());
    // The band is far higher than the piece, so the fit takes it in.
    const double scale = Style().GetViewScale();
    EXPECT_GE(view->viewport()->height() * scale, view->GetWorkAreaBottom() - view->GetWorkAreaTop());
}

TEST_F(AppWiring, ShortcutsReachTheDisplaySwitches) {
    ShowFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    view->setFocus();
    const bool before = view->IsWorkAreaLinesShown();
    QTest::keyClick(view, Qt::Key_F10);
    EXPECT_NE(view->IsWorkAreaLinesShown(), before);
    const int amounts = CurveSettings().showSeamAmounts;
    QTest::keyClick(view, Qt::Key_F7, Qt::ControlModifier);
    EXPECT_NE(CurveSettings().showSeamAmounts, amounts);
}

TEST_F(AppWiring, UndoAndRedoWaitForAStyleBeingPlaced) {
    doc->SaveUndoStep();
    doc->SaveUndoStep();
    doc->Undo();   // a step each way
    QAction* undo = frame->GetAction(24192);
    QAction* redo = frame->GetAction(24193);
    ASSERT_TRUE(undo->isEnabled());
    ASSERT_TRUE(redo->isEnabled());
    view->SetPendingStyle(std::make_unique<CGStyle>());
    frame->DocumentStateChanged();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    frame->OnCommand(24217);   // Esc drops the waiting style
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
}

TEST_F(AppWiring, EscInTheCommandPaletteGivesTheFocusBackToTheView) {
    InstallBuiltTools(*view);   // a disabled button takes no focus
    ShowFrame();
    QWidget* palette = frame->GetCommandPalette();
    ASSERT_NE(palette, nullptr);
    palette->show();
    palette->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette));
    QWidget* button = palette->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }, 1000));
    frame->OnCommand(24217);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 1000));
}

class SelectingTool : public CRecordingTool, public IGradePointSelection {
public:
    int GetSelectedCount() const override { return 1; }
};

TEST_F(AppWiring, ArrowKeysWithSelectedGradePointsReachTheArrowGradingBar) {
    auto owned = std::make_unique<SelectingTool>();
    SelectingTool* select = owned.get();
    view->ReplaceTool(kToolSelect, std::move(owned));
    view->SelectTool(select, 24270, 2061);
    QSignalSpy bar(frame->GetGradingBar(kArrowGradingBarId), &CGradingBar::buttonCommand);
    view->OnKeyDown(VK_RIGHT, 0, false);
    view->OnKeyDown(VK_DOWN, 0, false);
    ASSERT_EQ(bar.count(), 2);
    EXPECT_EQ(bar.at(0).at(0).toInt(), 2012);
    EXPECT_EQ(bar.at(1).at(0).toInt(), 2016);
}

TEST_F(AppWiring, UndoKeepsTheRedoHistoryAndTheStylesOwnView) {
    Style().SetStyleName("first");
    view->SetRulerZero(500, 700);
    doc->SaveUndoStep();
    Style().SetStyleName("second");
    view->SetRulerZero(0, 0);
    CGPattern* piece = Style().AddPattern(std::make_unique<CGPattern>(&Style()));
    PatternSelection().Add(CPatternSelection::kSelected, piece);

    frame->OnCommand(24192);
    EXPECT_EQ(Style().GetStyleName(), "first");
    EXPECT_EQ(doc->GetRedoCount(), 1);
    // The restored style keeps its ruler zero, and nothing stays selected of
    // the style that went.
    EXPECT_EQ(Style().GetRulerOrigin(), CPoint(500, 700));
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(frame->GetAction(24193)->isEnabled());

    frame->OnCommand(24193);
    EXPECT_EQ(Style().GetStyleName(), "second");
    EXPECT_EQ(doc->GetUndoCount(), 1);
    frame->OnCommand(24192);
    EXPECT_EQ(doc->GetRedoCount(), 1);
}

TEST_F(AppWiring, ALoadedStyleStartsANewHistory) {
    ASSERT_EQ(doc->SaveFile(Path("saved.kvt").string(), true), 1);
    for (auto load : {+[](CDesignDoc& d, const std::string& path) { d.OpenFile(path); },
                      +[](CDesignDoc& d, const std::string&) { d.NewStyle(); }}) {
        doc->SaveUndoStep();
        doc->SaveUndoStep();
        doc->Undo();
        ASSERT_EQ(doc->GetUndoCount(), 1);
        load(*doc, Path("saved.kvt").string());
        EXPECT_EQ(doc->GetUndoCount(), 0);
        EXPECT_EQ(doc->GetRedoCount(), 0);
        EXPECT_FALSE(frame->GetAction(24192)->isEnabled());
    }
    // An import resets the view through the view itself.
    doc->SaveUndoStep();
    doc->Undo();
    view->ResetViewForStyle();
    EXPECT_EQ(doc->GetRedoCount(), 0);
}

TEST_F(AppWiring, AFileThatCannotBeReadKeepsTheHistory) {
    doc->SaveUndoStep();
    PutBytes(Path("broken.kvt"), {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(doc->OpenFile(Path("broken.kvt").string()), 0);
    EXPECT_EQ(doc->GetUndoCount(), 1);
}

// The actions the menus and bars show, flyouts and submenus included.
std::set<QAction*> ShownActions(CMainFrame& frame) {
    std::set<QAction*> shown;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            shown.insert(a);
            if (a->menu()) walk(a->menu());
        }
    };
    for (QAction* a : frame.menuBar()->actions()) {
        if (a->menu()) walk(a->menu());
    }
    for (CVideoToolBar* bar : frame.GetToolBars()) {
        for (QAction* a : bar->actions()) shown.insert(a);
        for (const std::vector<int>& group : bar->GetGroups()) {
            for (int command : group) shown.insert(frame.GetAction(command));
        }
    }
    // The grading bars' own tool bars.
    for (int id : kGradingBarIds)
        if (CGradingBar* grading = frame.GetGradingBar(id))
            for (QToolBar* bar : grading->findChildren<QToolBar*>())
                for (QAction* a : bar->actions()) shown.insert(a);
    return shown;
}

TEST_F(AppWiring, EveryCommandTheFrameOffersIsReachableWithItsText) {
    const std::set<QAction*> shown = ShownActions(*frame);
    int offered = 0;
    for (int command = 1; command < 65536; ++command) {
        QAction* action = frame->GetAction(command);
        if (!action) continue;
        ++offered;
        // The tools without a button wait for the bars of their subsystems.
        if (FindToolCommand(command)) continue;
        EXPECT_FALSE(action->text().isEmpty()) << command;
        EXPECT_TRUE(shown.count(action) || !action->shortcut().isEmpty()) << command << " cannot be reached";
    }
    EXPECT_GT(offered, 100);
}

}  // namespace
