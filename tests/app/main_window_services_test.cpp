// The main window's services on the real window: the pattern list follows
// the first selected piece, the scope commands propose the right scope, the
// rulers follow the mouse at any zoom, the work-area stores bring a layout
// back, and the style information dialog edits what the file keeps.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

#include "app/command_text.h"
#include "app/design_view.h"
#include "app/pattern_error_window.h"
#include "app/main_frame.h"
#include "app/pattern_list_bar.h"
#include "app/pattern_scope_dialog.h"
#include "app/position_store_dialogs.h"
#include "app/ruler_bar.h"
#include "app/style_info_dialog.h"
#include "app/video_tool_bar.h"
#include "app/view_pattern_selection.h"
#include "controls/pickers/color_palette.h"
#include "controls/pickers/owner_drawn_lists.h"
#include "dialogs/tools/material_dialog.h"
#include "frame_test_support.h"
#include "fixture_outline.h"
#include "geometry/view_mapping.h"
#include "model/style.h"
#include "settings/color_tables.h"

namespace {

class WindowServices : public FrameTest {
protected:
    // Three square pieces side by side, in the work area, listed a, b, c.
    std::vector<CGPattern*> AddThreePieces() {
        const int mm = Style().GetUnitsPerMM();
        std::vector<CGPattern*> pieces;
        for (int i = 0; i < 3; ++i) {
            const int x = (20 + 50 * i) * mm;
            CGPattern* p = AddFixturePiece(Style(), {{x, 20 * mm}, {x + 40 * mm, 20 * mm}, {x + 40 * mm, 60 * mm}, {x, 60 * mm}},
                                           Style().GetViewOrigin());
            p->SetName(std::string(1, char('a' + i)));
            pieces.push_back(p);
        }
        frame->AttachDocument(doc.get());
        return pieces;
    }
    int CurrentLine() { return frame->GetPatternListBar()->GetListBox()->currentRow(); }
};

TEST_F(WindowServices, TheListBoxFollowsTheFirstSelectedPiece) {
    ShowFrame();
    // A linked twin ahead of the pieces has no line.
    CGPattern* twin = Style().AddPattern(std::make_unique<CGPattern>(&Style()));
    twin->SetLinkedTwinFlag(1);
    std::vector<CGPattern*> p = AddThreePieces();
    CPatternSelection& s = PatternSelection();
    s.SelectOnly(p[1]);
    EXPECT_EQ(CurrentLine(), 1);
    // More pieces join behind the head: the line stays.
    s.AddPatterns({p[2], p[0], p[1]});
    EXPECT_EQ(s.GetList(CPatternSelection::kSelected), (std::vector<CGPattern*>{p[1], p[2], p[0]}));
    EXPECT_EQ(CurrentLine(), 1);
    // The head goes: the line moves to the new head.
    s.Remove(p[1]);
    EXPECT_EQ(CurrentLine(), 2);
    s.SetPatterns({p[0]});
    EXPECT_EQ(CurrentLine(), 0);
    // Nothing selected: no current line.
    s.SelectOnly(nullptr);
    EXPECT_EQ(CurrentLine(), -1);
    EXPECT_TRUE(frame->GetPatternListBar()->GetListBox()->selectedItems().isEmpty());
}

TEST(PatternSelectionSet, OnlyChangesOfTheSelectedListReachTheListBox) {
    CGStyle style;
    CGPattern* a = style.AddPattern(std::make_unique<CGPattern>(&style));
    CGPattern* b = style.AddPattern(std::make_unique<CGPattern>(&style));
    CPatternSelection s;
    int changes = 0;
    s.SetChangedCallback([&] { ++changes; });
    struct Step {
        const char* what;
        std::function<void()> run;
        int changes;   // callbacks the step makes
        std::vector<CGPattern*> selected;
    };
    const Step steps[] = {
        {"select a", [&] { s.SelectOnly(a); }, 1, {a}},
        {"a again", [&] { s.SelectOnly(a); }, 0, {a}},
        {"add a again", [&] { s.Add(CPatternSelection::kSelected, a); }, 0, {a}},
        {"add nothing new", [&] { s.AddPatterns({a}); }, 0, {a}},
        {"add b", [&] { s.AddPatterns({b, a}); }, 1, {a, b}},
        {"only b", [&] { s.SelectOnly(b); }, 1, {b}},
        {"remove a", [&] { s.Remove(a); }, 0, {b}},
        {"marks", [&] { s.AddMarkA(a); s.AddMarkA(a); s.SetMarkB(b); s.SetMarkB(nullptr); }, 0, {b}},
        {"set twice the same", [&] { s.SetPatterns({a, a}); }, 1, {a, a}},
        {"none", [&] { s.SelectOnly(nullptr); }, 1, {}},
        {"none again", [&] { s.SelectOnly(nullptr); }, 1, {}},
    };
    for (const Step& step : steps) {
        changes = 0;
        step.run();
        EXPECT_EQ(changes, step.changes) << step.what;
        EXPECT_EQ(s.GetList(CPatternSelection::kSelected), step.selected) << step.what;
    }
    // Marks are kept without duplicate tests; only ClearMark empties them.
    EXPECT_EQ(s.GetList(CPatternSelection::kMark1), (std::vector<CGPattern*>{a, a}));
    EXPECT_EQ(s.GetList(CPatternSelection::kMark2), (std::vector<CGPattern*>{b}));
    s.ClearMarkA();
    EXPECT_TRUE(s.GetList(CPatternSelection::kMark1).empty());
    EXPECT_TRUE(s.IsSelected(nullptr) == false);
}

TEST_F(WindowServices, ScopeCommandsProposeSelectionThenWorkAreaThenAll) {
    std::vector<CGPattern*> p = AddThreePieces();
    std::vector<int> proposed;
    frame->SetScopeChooser([&](int, int preset) {
        proposed.push_back(preset);
        return std::optional<int>();   // cancelled: nothing changes
    });
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int preset;
    };
    const Case cases[] = {
        {"a piece selected", [&] { PatternSelection().SelectOnly(p[1]); }, kScopeSelected},
        {"pieces in the work area", [&] { PatternSelection().SelectOnly(nullptr); }, kScopeWorkArea},
        {"an empty work area", [&] { for (CGPattern* q : p) q->SetInWorkArea(0); }, kScopeAll},
    };
    for (const Case& c : cases) {
        c.arrange();
        proposed.clear();
        frame->OnCommand(ID_PATTERN_CLEAR_GRADING);
        ASSERT_EQ(proposed.size(), 1u) << c.what;
        EXPECT_EQ(proposed[0], c.preset) << c.what;
    }
    EXPECT_FALSE(doc->CanUndo());   // every command was cancelled
}

TEST(PatternScopeDialog, PresetTitleAndCancelKeepThePreset) {
    for (int preset : {0, 1, 2}) {
        CSelectPatternDlg dialog("Title", preset);
        EXPECT_EQ(dialog.windowTitle(), "Title");
        EXPECT_EQ(dialog.GetScope(), preset);
        dialog.reject();
        EXPECT_EQ(dialog.GetScope(), preset);
    }
    CSelectPatternDlg untitled(QString(), 0);
    EXPECT_TRUE(untitled.windowTitle().isEmpty());
}

// The model x of a numbered horizontal ruler mark in display units (cm).
double MarkValue(const CRulerMark& mark) { return mark.label.toDouble(); }

TEST_F(WindowServices, RulerMarksFollowTheMouseAtThreeZoomLevels) {
    ShowFrame();
    CRulerBar& h = *frame->GetRuler(Qt::Horizontal);
    CRulerBar& v = *frame->GetRuler(Qt::Vertical);
    const int mm = Style().GetUnitsPerMM();
    view->SetRulerZero(0, 0);
    for (double scale : {mm / 10.0, mm / 2.0, mm * 2.0}) {   // 10, 2 and 0.5 pixels per mm
        view->SetZoom(scale, -10 * mm, -10 * mm, false);
        // The first numbered mark right of zero, in centimetres.
        const CRulerMark* numbered = nullptr;
        for (const CRulerMark& m : h.GetMarks())
            if (!m.label.isEmpty() && MarkValue(m) > 0 && m.pixel > 5) {
                numbered = &m;
                break;
            }
        ASSERT_NE(numbered, nullptr) << scale;
        const QPoint at(numbered->pixel, 30);
        QTest::mouseMove(view->viewport(), at);
        EXPECT_EQ(h.GetCursorPos(), at.x()) << scale;
        EXPECT_EQ(v.GetCursorPos(), at.y()) << scale;
        // The mouse stands where the mark says, to a pixel.
        const CPoint model = ViewToModelPt(CPoint(at.x(), at.y()), Style().GetViewScale(), Style().GetViewOrigin().x,
                                           Style().GetViewOrigin().y);
        EXPECT_NEAR(model.x, MarkValue(*numbered) * 10 * mm, scale) << scale;
    }
}

// Runs the store dialog by pressing one of its buttons.
CMainFrame::ServiceDialogRunner PressStore(int store, std::vector<bool>* enabled = nullptr) {
    return [store, enabled](QDialog& dialog) {
        auto& stores = dynamic_cast<CPositionStoreDlg&>(dialog);
        if (enabled) {
            enabled->clear();
            for (int i = 0; i < CPositionStoreDlg::kStores; ++i) enabled->push_back(stores.GetStoreButton(i)->isEnabled());
        }
        stores.GetStoreButton(store)->click();
        return dialog.result();
    };
}

TEST_F(WindowServices, AStoredLayoutComesBackAfterThePiecesMoved) {
    ShowFrame();
    std::vector<CGPattern*> p = AddThreePieces();
    QAction* restore = frame->GetAction(ID_EDIT_RESTORE_POSITIONS);
    EXPECT_FALSE(restore->isEnabled());   // a new style has no stores
    const int mm = Style().GetUnitsPerMM();
    view->SetZoom(mm / 4.0, -5 * mm, -7 * mm, false);
    view->SetRulerZero(3 * mm, 4 * mm);
    p[2]->SetInWorkArea(0);
    struct Placed {
        int inWorkArea;
        CPoint offset, centre;
        double angle;
    };
    auto placement = [](CGPattern* q) {
        Placed r{};
        q->GetPlacement(r.inWorkArea, r.offset, r.centre, r.angle);
        return r;
    };
    std::vector<Placed> before;
    for (CGPattern* q : p) before.push_back(placement(q));
    frame->SetServiceDialogRunner(PressStore(2));
    frame->OnCommand(ID_EDIT_SAVE_POSITIONS);
    EXPECT_TRUE(restore->isEnabled());

    // Everything moves, and a piece arrives that the store never saw.
    view->SetZoom(mm / 1.0, 40 * mm, 50 * mm, false);
    view->SetRulerZero(0, 0);
    p[0]->SetPlacement(1, CPoint(9 * mm, 9 * mm), CPoint(1, 2), 1.25);
    p[2]->SetInWorkArea(1);
    CGPattern* late = AddFixturePiece(Style(), {{0, 0}, {10 * mm, 0}, {0, 10 * mm}}, CPoint(2 * mm, 3 * mm));
    const Placed lateBefore = placement(late);
    std::vector<bool> enabled;
    frame->SetServiceDialogRunner(PressStore(2, &enabled));
    frame->OnCommand(ID_EDIT_RESTORE_POSITIONS);
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false, false}));

    EXPECT_DOUBLE_EQ(Style().GetViewScale(), mm / 4.0);
    EXPECT_EQ(Style().GetViewOrigin(), CPoint(-5 * mm, -7 * mm));
    EXPECT_EQ(Style().GetRulerOrigin(), CPoint(3 * mm, 4 * mm));
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Placed now = placement(p[i]);
        EXPECT_EQ(now.inWorkArea, before[i].inWorkArea) << i;
        EXPECT_EQ(now.offset, before[i].offset) << i;
        EXPECT_EQ(now.centre, before[i].centre) << i;
        EXPECT_DOUBLE_EQ(now.angle, before[i].angle) << i;
    }
    // The late piece leaves the work area but keeps its place for next time.
    const Placed lateNow = placement(late);
    EXPECT_EQ(lateNow.inWorkArea, 0);
    EXPECT_EQ(lateNow.offset, lateBefore.offset);
    // The rulers show the restored zero at once: 8 mm right of the view's
    // left edge at 4 model units per pixel.
    bool zeroShown = false;
    for (const CRulerMark& m : frame->GetRuler(Qt::Horizontal)->GetMarks())
        if (m.label == "0") zeroShown = m.pixel == (3 * mm + 5 * mm) * 4 / mm;
    EXPECT_TRUE(zeroShown);

    // Undo brings back the moved layout.
    ASSERT_TRUE(doc->CanUndo());
    view->OnUndo();
    const Placed undone = placement(doc->GetStyle()->GetPatternAt(0));
    EXPECT_EQ(undone.offset, CPoint(9 * mm, 9 * mm));
    EXPECT_DOUBLE_EQ(undone.angle, 1.25);
}

// Runs the style information dialog with a script, then presses OK.
CMainFrame::ServiceDialogRunner StyleInfoScript(std::function<void(CStyleInfoDlg&)> script) {
    return [script](QDialog& dialog) {
        auto& info = dynamic_cast<CStyleInfoDlg&>(dialog);
        info.show();
        script(info);
        info.accept();
        return info.result();
    };
}

// Types a material name into a row's name cell as the user does.
void TypeMaterial(CStyleMaterialGrid& table, int row, const QString& name) {
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.CellRect(row, 0).center());
    table.GetLabelCombo()->setEditText(name);
}

TEST_F(WindowServices, StyleInformationPersistsAfterSaveAndReopen) {
    Style().SetNamedValues({{"Denim", RGB(1, 2, 3)}, {"", RGB(9, 9, 9)}});
    frame->AttachDocument(doc.get());
    int rowsAfterTyping = 0;
    frame->SetServiceDialogRunner(StyleInfoScript([&](CStyleInfoDlg& info) {
        info.GetTextCombo(0)->setCurrentText("Shirt 7");
        info.GetTextCombo(2)->setCurrentText("ORD-42");
        info.GetTextCombo(3)->setCurrentText(QString::fromUtf8("客户甲"));
        CStyleMaterialGrid& table = *info.GetMaterialTable();
        int rows = 0, columns = 0;
        table.GetSize(rows, columns);
        ASSERT_EQ(rows, 3);   // heading, Denim, the empty row; the nameless material is not shown
        // A name typed into the empty row; moving on keeps it and adds a new empty row.
        TypeMaterial(table, 2, QString::fromUtf8("棉布"));
        table.colorChooser = [] { return QColor(200, 10, 20); };
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.CellRect(2, 1).center());
        table.GetSize(rowsAfterTyping, columns);
        // Denim gets another colour too.
        table.colorChooser = [] { return QColor(0, 128, 0); };
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.CellRect(1, 1).center());
    }));
    frame->OnCommand(ID_PATTERN_STYLE_INFO);
    EXPECT_EQ(rowsAfterTyping, 4);
    EXPECT_TRUE(doc->CanUndo());
    const fs::path file = Path("info.kvt");
    ASSERT_EQ(doc->SaveFile(file.string(), true), 1);
    doc->NewStyle();
    ASSERT_EQ(doc->OpenFile(file.string()), 1);
    const CGStyle& reopened = *doc->GetStyle();
    EXPECT_EQ(reopened.GetStyleName(), "Shirt 7");
    EXPECT_EQ(reopened.GetOrderNumber(), "ORD-42");
    EXPECT_EQ(reopened.GetCustomerName(), "客户甲");
    CNamedColorList materials;
    reopened.GetNamedValues(materials);
    EXPECT_EQ(materials, (CNamedColorList{{"Denim", RGB(0, 128, 0)}, {"棉布", RGB(200, 10, 20)}}));
    // The colours are remembered for the next style that uses the names.
    CNamedColorList remembered;
    LoadMaterialColors(remembered);
    ASSERT_GE(remembered.size(), 2u);
    EXPECT_EQ(remembered[0].name, "棉布");
}

TEST_F(WindowServices, DuplicateMaterialNamesKeepTheDialogOpen) {
    Style().SetNamedValues({{"Silk", RGB(1, 1, 1)}});
    Style().SetStyleName("before");
    CStyleInfoDlg info(Style(), nullptr);
    info.show();
    TypeMaterial(*info.GetMaterialTable(), 2, "Silk");
    info.GetTextCombo(0)->setCurrentText("after");
    info.accept();
    EXPECT_EQ(info.result(), 0);
    EXPECT_TRUE(info.isVisible());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, qmkvt::LoadString(10014));
    EXPECT_EQ(Style().GetStyleName(), "before");
}

TEST_F(WindowServices, MarkerValuesGoIntoEveryListedPieceAtOnce) {
    std::vector<CGPattern*> p = AddThreePieces();
    CStyleInfoDlg info(Style(), nullptr);
    struct Case {
        int choice;
        int code;
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 0}, Case{-1, -1}}) {
        info.SetGrainChoice(c.choice);
        info.OnSetGrainDirection();
        for (CGPattern* q : p) EXPECT_EQ(q->GetGrainDirection(), c.code) << c.choice;
    }
    Config().Display.DisplayUnit = 3;   // mm
    info.GetKnifeLossEdit()->setText("1.5");
    info.OnSetKnifeLoss();
    info.GetMaxTiltEdit()->setText("2.25");
    info.OnSetMaxTilt();
    info.reject();
    for (CGPattern* q : p) {
        EXPECT_EQ(q->GetKnifeLoss(), 15 * Style().GetUnitsPerMM() / 10);
        EXPECT_DOUBLE_EQ(q->GetMaxTilt(), 2.25);
    }
}

TEST_F(WindowServices, TheChosenMaterialReplacesEveryPiecesMaterialsAtOk) {
    std::vector<CGPattern*> p = AddThreePieces();
    CPatternMaterial old;
    old.name = "old";
    old.pieceCounts = {4};
    old.secondCounts = {1};
    p[0]->GetMaterials() = {old};
    Style().SetNamedValues({{"Denim", RGB(1, 2, 3)}, {"Silk", RGB(4, 5, 6)}});
    // The chooser lists the table's materials; the clicks given are made.
    auto answer = [](std::vector<int> clicks) {
        return [clicks](QDialog& shown) {
            auto* chooser = qobject_cast<CMaterialDlg*>(&shown);
            EXPECT_NE(chooser, nullptr);
            if (!chooser) return 0;
            EXPECT_EQ(chooser->List()->count(), 2);
            EXPECT_EQ(chooser->List()->item(1)->data(kOwnerDrawColorRole).toUInt(), RGB(4, 5, 6));
            for (int row : clicks) chooser->List()->setCurrentRow(row);
            chooser->accept();
            return chooser->result();
        };
    };
    {
        // A choice, then the chooser closed without a click: no material at OK.
        CStyleInfoDlg info(Style(), nullptr);
        info.dialogRunner = answer({0, 1});
        info.OnChooseMaterial();
        EXPECT_EQ(info.GetMaterialsForPieces(), QStringList{"Silk"});
        info.dialogRunner = answer({});
        info.OnChooseMaterial();
        EXPECT_TRUE(info.GetMaterialsForPieces().isEmpty());
        info.accept();
        ASSERT_EQ(p[0]->GetMaterials().size(), 1u);
        EXPECT_EQ(p[0]->GetMaterials()[0].name, "old");
    }
    CStyleInfoDlg info(Style(), nullptr);
    info.dialogRunner = answer({1});
    info.findChild<QPushButton*>("ChooseMaterial")->click();
    info.accept();
    for (CGPattern* q : p) {
        ASSERT_EQ(q->GetMaterials().size(), 1u);
        EXPECT_EQ(q->GetMaterials()[0].name, "Silk");
    }
    // The counts of the piece's first material carry over; 1 where it had none.
    EXPECT_EQ(p[0]->GetMaterials()[0].pieceCounts, std::vector<int>{4});
    EXPECT_EQ(p[0]->GetMaterials()[0].secondCounts, std::vector<int>{1});
    EXPECT_EQ(p[1]->GetMaterials()[0].pieceCounts, std::vector<int>{1});
}

TEST(SizeStepping, NextAndPreviousSizeWrapAndStartFromTheFirstShown) {
    const struct {
        std::vector<int> shown;
        int next, previous;
    } cases[] = {
        {{0, 0, 1}, 0, 1},   // the last shown: next is the first
        {{1, 0, 0}, 1, 2},   // the first shown: previous is the last
        {{0, 0, 0}, 0, 2},   // none shown
        {{0, 1, 1}, 2, 0},   // several: from the first shown one
    };
    for (const auto& c : cases) {
        CGStyle style;
        while (style.GetSizeCount() < 3) style.InsertSize(style.GetSizeCount(), "S" + std::to_string(style.GetSizeCount()), 0, 1, "", 0);
        ASSERT_EQ(style.GetSizeCount(), 3);
        for (int i = 0; i < 3; ++i) style.GetSize(i)->SetShown(c.shown[static_cast<std::size_t>(i)]);
        EXPECT_EQ(NextShownSize(style, true), c.next);
        EXPECT_EQ(NextShownSize(style, false), c.previous);
    }
}

TEST_F(WindowServices, F8ShowsOneSizeAfterAnotherWithoutAnUndoStep) {
    ShowFrame();
    Style().InsertSize(1, "L", 0x00FF00, 1, "", 0);
    frame->AttachDocument(doc.get());
    auto shown = [&] {
        std::vector<int> s;
        for (int i = 0; i < Style().GetSizeCount(); ++i) s.push_back(Style().GetSize(i)->IsShown());
        return s;
    };
    ASSERT_EQ(shown(), (std::vector<int>{1, 1}));
    QApplication::setActiveWindow(frame.get());
    view->setFocus();
    QTest::keyClick(view->viewport(), Qt::Key_F8);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    QTest::keyClick(view->viewport(), Qt::Key_F8);
    EXPECT_EQ(shown(), (std::vector<int>{1, 0}));
    QTest::keyClick(view->viewport(), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(WindowServices, TheErrorWindowAndGrainLineSwitchesToggleAndShowTheirState) {
    ShowFrame();
    QAction* errors = frame->GetAction(ID_SHOW_ERROR_WINDOW);
    QAction* grain = frame->GetAction(ID_SHOW_GRAIN_LINES);
    ASSERT_TRUE(errors && grain);
    const bool wasVisible = frame->GetErrorWindow()->isVisible();
    frame->OnCommand(ID_SHOW_ERROR_WINDOW);
    EXPECT_NE(frame->GetErrorWindow()->isVisible(), wasVisible);
    EXPECT_EQ(errors->isChecked(), !wasVisible);
    frame->OnCommand(ID_SHOW_ERROR_WINDOW);
    EXPECT_EQ(frame->GetErrorWindow()->isVisible(), wasVisible);
    EXPECT_TRUE(grain->isChecked());
    frame->OnCommand(ID_SHOW_GRAIN_LINES);
    EXPECT_EQ(Config().Display.ShowGrainLines, 0);
    EXPECT_FALSE(grain->isChecked());
    frame->OnCommand(ID_SHOW_GRAIN_LINES);
    EXPECT_EQ(Config().Display.ShowGrainLines, 1);
}

TEST(ButtonTips, AShortcutSchemeGivesTheCurrentKey) {
    qmkvt::UseBuiltInStrings();
    const int smartPen = 24221;   // its tip ends in its key: "... (F)"
    const QString plain = ButtonToolTip(smartPen, false, QKeySequence("Ctrl+K"));
    EXPECT_EQ(plain, TipText(smartPen).left(79));
    const QString schemed = ButtonToolTip(smartPen, true, QKeySequence("Ctrl+K"));
    EXPECT_TRUE(schemed.endsWith("(Ctrl+K)")) << schemed.toStdString();
    EXPECT_FALSE(schemed.contains("(F)"));
    EXPECT_EQ(ButtonToolTip(smartPen, true, QKeySequence()), TipText(smartPen).section('(', 0, 0).trimmed());
    EXPECT_TRUE(ButtonToolTip(0, false, {}).isEmpty());
    EXPECT_TRUE(ButtonToolTip(ID_CANCEL_KVT, true, QKeySequence("Esc")).isEmpty());
}

TEST_F(WindowServices, InHelpVideoModeAPaletteButtonStartsItsVideoInsteadOfItsCommand) {
    ShowFrame();
    Config().Theme.CommandLists[0] = {ID_TOOL_RECTANGLE};
    frame->RebuildCommandPalette();
    QToolButton* button = frame->GetCommandPalette()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    frame->GetCommandPalette()->show();
    frame->OnCommand(ID_HELP_VIDEO);
    ASSERT_TRUE(HelpVideoMode());
    const int before = view->GetCurrentCommand();
    ASSERT_NE(before, int(ID_TOOL_RECTANGLE));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(HelpVideoMode());
    EXPECT_EQ(view->GetCurrentCommand(), before);   // the command did not run
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(view->GetCurrentCommand(), int(ID_TOOL_RECTANGLE));   // out of the mode it does
    Config().Theme.CommandLists[0].clear();
    frame->RebuildCommandPalette();
}

}  // namespace
