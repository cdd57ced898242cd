// A session on the real main window: display switches, all sizes and the
// base size, deleting and restoring pieces, the pattern clipboard, merging
// a design file at a clicked place, recovering a safety backup and clearing
// grading in one undo step.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QTest>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <memory>

#include "app/auto_arrange_dialog.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/pattern_clipboard.h"
#include "app/pattern_error_window.h"
#include "app/pattern_list_bar.h"
#include "app/restore_index.h"
#include "app/view_pattern_selection.h"
#include "doc_test_support.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/piece_element.h"
#include "model/structure/guide_line.h"
#include "model/style.h"
#include "output/print/pattern_print_dialog.h"
#include "output/print/size_table_print.h"

namespace {

// A rectangular piece of real outline points; its first corner is graded
// (it lies elsewhere in the second size).
CGPattern* AddSessionPiece(CGStyle& style, const std::string& name, int x) {
    CGPattern* pattern = style.AddPattern(std::make_unique<CGPattern>(&style));
    pattern->SetName(name);
    auto outline = std::make_unique<CGPOutline>(pattern);
    const int mm = style.GetUnitsPerMM();
    bool first = true;
    for (CPoint at : {CPoint(x, 0), CPoint(x + 40 * mm, 0), CPoint(x + 40 * mm, 30 * mm), CPoint(x, 30 * mm)}) {
        auto point = std::make_unique<CGDPoint>(pattern, 0, 1);
        point->SetPosition(-1, at);
        if (first && style.GetSizeCount() > 1) point->SetPosition(1, at - CPoint(5 * mm, 5 * mm));
        first = false;
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = CPK_CORNER;
        cp->m_pPoint = point.get();
        pattern->AddDesignElement(std::move(point));
        outline->AddCtrlPointTail(std::move(cp));
    }
    CGPPrimitive* raw = pattern->AddElement(std::move(outline));
    pattern->AddSizeElement(-1, raw);
    pattern->SetPlacement(1, style.GetViewOrigin(), CPoint(0, 0), 0.0);
    return pattern;
}

CGDPoint* FirstPoint(CGPattern* p) {
    std::vector<CGDPPrimitive*> list;
    p->GetDesignElements(list);
    for (CGDPPrimitive* e : list) {
        if (e->GetType() == kDesignPoint && e->IsVisible()) return static_cast<CGDPoint*>(e);
    }
    return nullptr;
}

class FrameSession : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 700);
        frame->AttachDocument(doc.get());
        view = frame->GetDesignView();
        frame->SetScopeChooser([this](int titleId, int proposed) {
            scopeTitles.push_back(titleId);
            return std::optional<int>(proposed);
        });
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    // Saves a two-size style with the named pieces and opens it again.
    fs::path MakeFixture(const std::string& file, std::vector<std::string> names) {
        doc->NewStyle();
        CGStyle& s = *doc->GetStyle();
        s.InsertSize(1, "L", 0x00FF00, 1, "", 0);
        int x = 0;
        for (const std::string& n : names) {
            AddSessionPiece(s, n, x);
            x += 60 * s.GetUnitsPerMM();
        }
        EXPECT_EQ(doc->SaveFile(Path(file).string(), true), 1);
        // The list shows what the document holds before the next open.
        frame->AttachDocument(doc.get());
        return Path(file);
    }
    void ShowActive() {
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // A key as the user types it into the view of the active window.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QApplication::setActiveWindow(frame.get());
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
    }
    CGStyle& Style() { return *doc->GetStyle(); }
    CPatternListBox& List() { return *frame->GetPatternListBar()->GetListBox(); }
    void SelectAllLines() {
        for (int i = 0; i < List().count(); ++i) List().item(i)->setSelected(true);
    }

    std::unique_ptr<CMainFrame> frame;
    CDesignView* view = nullptr;
    std::vector<int> scopeTitles;
};

TEST_F(FrameSession, SwitchesSizesDeletionAndUndoOnTheRealWindow) {
    const fs::path fixture = MakeFixture("fixture.kvt", {"front", "back"});
    ASSERT_EQ(doc->OpenFile(fixture.string()), 1);
    ASSERT_EQ(List().count(), 2);
    ShowActive();

    // Structure lines hide and show from the quick bar's button.
    QAction* structure = frame->GetAction(ID_SHOW_STRUCTURE_LINES);
    ASSERT_TRUE(structure->isEnabled());
    structure->trigger();
    EXPECT_EQ(Config().ShowStructureLines, 0);
    EXPECT_FALSE(structure->isChecked());
    structure->trigger();
    EXPECT_EQ(Config().ShowStructureLines, 1);

    // F4: only the base size, then every size again.
    Key(Qt::Key_F4);
    EXPECT_TRUE(Style().GetSize(0)->IsShown());
    EXPECT_FALSE(Style().GetSize(1)->IsShown());
    Key(Qt::Key_F4);
    EXPECT_TRUE(Style().GetSize(1)->IsShown());

    // Two pieces selected, Ctrl+D asks and deletes them, Ctrl+Z brings them back.
    SelectAllLines();
    ASSERT_EQ(PatternSelection().GetList(CPatternSelection::kSelected).size(), 2u);
    frame->DocumentStateChanged();   // the idle update the frame would run
    notifier.reply = IDYES;
    const int undoBefore = doc->GetUndoCount();
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_FALSE(notifier.messages.empty());
    EXPECT_EQ(notifier.messages.back().text, qmkvt::LoadString(20131));
    EXPECT_EQ(Style().GetPatternCount(), 0);
    EXPECT_EQ(List().count(), 0);
    EXPECT_EQ(doc->GetUndoCount(), undoBefore + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Style().GetPatternCount(), 2);
    EXPECT_EQ(List().count(), 2);
}

TEST_F(FrameSession, AnsweringNoDeletesNothing) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("no.kvt", {"a"}).string()), 1);
    SelectAllLines();
    notifier.reply = IDNO;
    const int undoBefore = doc->GetUndoCount();
    EXPECT_TRUE(frame->OnCommand(ID_PATTERN_DELETE_SELECTED));
    EXPECT_EQ(Style().GetPatternCount(), 1);
    EXPECT_EQ(doc->GetUndoCount(), undoBefore);
}

TEST_F(FrameSession, CtrlGClearsGradingInOneUndoStep) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("graded.kvt", {"front", "back"}).string()), 1);
    ShowActive();
    const CPoint base = FirstPoint(Style().GetPatternAt(0))->GetPosition(0);
    ASSERT_NE(FirstPoint(Style().GetPatternAt(1))->GetPosition(1), FirstPoint(Style().GetPatternAt(1))->GetPosition(0));
    const int undoBefore = doc->GetUndoCount();
    Key(Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(scopeTitles, std::vector<int>{21079});
    EXPECT_EQ(doc->GetUndoCount(), undoBefore + 1);
    for (int i = 0; i < 2; ++i) {
        CGDPoint* p = FirstPoint(Style().GetPatternAt(i));
        EXPECT_EQ(p->GetPosition(1), p->GetPosition(0)) << i;
    }
    EXPECT_EQ(FirstPoint(Style().GetPatternAt(0))->GetPosition(1), base);
    // A cancelled scope changes nothing and records nothing.
    frame->SetScopeChooser([](int, int) { return std::optional<int>(); });
    frame->OnCommand(ID_PATTERN_CLEAR_GRADING);
    EXPECT_EQ(doc->GetUndoCount(), undoBefore + 1);
    doc->Undo();
    CGDPoint* graded = FirstPoint(Style().GetPatternAt(0));
    EXPECT_NE(graded->GetPosition(1), graded->GetPosition(0));
}

TEST_F(FrameSession, CopiedPiecesPasteIntoASecondDocument) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("source.kvt", {"front", "back"}).string()), 1);
    List().item(1)->setSelected(true);
    frame->DocumentStateChanged();
    EXPECT_FALSE(frame->GetAction(ID_EDIT_PASTE_PATTERNS)->isEnabled() && !frame->ClipboardOffersPatterns());
    ASSERT_TRUE(frame->OnCopyPatterns());
    ASSERT_TRUE(frame->ClipboardOffersPatterns());

    CDesignDoc second;
    second.SetSafetyBackupPaths(doc->GetSafetyBackupPaths());
    second.OnNewDocument();
    second.NewStyle();
    second.GetStyle()->InsertSize(1, "L", 0x00FF00, 1, "", 0);
    AddSessionPiece(*second.GetStyle(), "own", 0);
    frame->AttachDocument(&second);
    EXPECT_TRUE(frame->GetAction(ID_EDIT_PASTE_PATTERNS)->isEnabled());
    frame->OnCommand(ID_EDIT_PASTE_PATTERNS);
    ASSERT_EQ(second.GetStyle()->GetPatternCount(), 2);
    CGPattern* pasted = second.GetStyle()->GetPatternAt(1);
    EXPECT_EQ(pasted->GetName(), "back_1");
    EXPECT_NE(pasted->GetId(), second.GetStyle()->GetPatternAt(0)->GetId());
    EXPECT_EQ(List().count(), 2);
    EXPECT_EQ(second.GetUndoCount(), 1);   // one step per pasted piece
    frame->OnCommand(ID_EDIT_PASTE_PATTERNS);
    EXPECT_EQ(second.GetStyle()->GetPatternAt(2)->GetName(), "back_2");
    frame->AttachDocument(doc.get());
}

TEST_F(FrameSession, APathFromAnotherProgramIsOpenedOnlyWhenItIsOurs) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("mine.kvt", {"front"}).string()), 1);
    const int before = Style().GetPatternCount();
    auto offer = [](const QByteArray& block) {
        auto* data = new QMimeData;
        data->setData(kPatternClipboardFormat, block);
        QGuiApplication::clipboard()->setMimeData(data);
    };
    PutBytes(Path("not-a-design.dat"), {1, 2, 3, 4, 5, 6, 7, 8, 9});
    QByteArray unterminated(kClipboardPathBlock, 'a');
    QByteArray longer = EncodeClipboardPath(Path("mine.kvt").string()) + QByteArray(5, 'x');
    for (const QByteArray& block : {EncodeClipboardPath(Path("not-a-design.dat").string()),
                                    EncodeClipboardPath("/proc/self/mem"), EncodeClipboardPath(Root().string()),
                                    unterminated, longer, QByteArray()}) {
        offer(block);
        frame->OnCommand(ID_EDIT_PASTE_PATTERNS);
        EXPECT_EQ(Style().GetPatternCount(), before);
    }
    EXPECT_TRUE(EncodeClipboardPath(std::string(kClipboardPathBlock, 'p')).isEmpty());
    // A design document of ours is pasted whatever its name.
    offer(EncodeClipboardPath(Path("mine.kvt").string()));
    frame->OnCommand(ID_EDIT_PASTE_PATTERNS);
    EXPECT_EQ(Style().GetPatternCount(), before + 1);
}

TEST_F(FrameSession, AMergedFileIsPlacedWhereTheUserClicks) {
    const fs::path other = MakeFixture("other.kvt", {"collar", "cuff"});
    ASSERT_EQ(doc->OpenFile(MakeFixture("main.kvt", {"front"}).string()), 1);
    ShowActive();
    frame->SetPathChooser([&](int command) {
        EXPECT_EQ(command, ID_FILE_MERGE);
        return std::optional<std::string>(other.string());
    });
    frame->OnCommand(ID_FILE_MERGE);
    ASSERT_TRUE(view->HasPendingStyle());
    const int undoBefore = doc->GetUndoCount();
    QTest::mouseMove(view->viewport(), QPoint(300, 200));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_FALSE(view->HasPendingStyle());
    ASSERT_EQ(Style().GetPatternCount(), 3);
    EXPECT_EQ(Style().GetPatternAt(2)->GetName(), "cuff");
    EXPECT_EQ(List().count(), 3);
    EXPECT_EQ(doc->GetUndoCount(), undoBefore + 1);
    // The placed pieces moved to the click.
    EXPECT_NE(FirstPoint(Style().GetPatternAt(1))->GetPosition(0), CPoint(0, 0));

    // A file with other sizes is refused with a message.
    doc->NewStyle();
    frame->OnCommand(ID_FILE_MERGE);
    EXPECT_FALSE(view->HasPendingStyle());
    EXPECT_EQ(notifier.messages.back().text, qmkvt::LoadString(21084));
}

TEST_F(FrameSession, TheNewestSafetyBackupIsRecoveredFromTheList) {
    Config().AutoBackup = 1;
    Config().BackupEveryStep = 1;
    ASSERT_EQ(doc->OpenFile(MakeFixture("backed.kvt", {"front", "back"}).string()), 1);
    doc->SaveUndoStep();   // backs up the two pieces
    Style().DeletePatternAt(0);
    doc->SaveUndoStep();   // backs up the one piece: the newest backup
    EXPECT_FALSE(frame->GetAction(ID_FILE_SAFE_RECOVER)->isEnabled() && doc->IsModified());
    doc->SetModifiedFlag(false);
    frame->DocumentStateChanged();
    EXPECT_TRUE(frame->GetAction(ID_FILE_SAFE_RECOVER)->isEnabled());
    std::vector<std::string> shown;
    frame->SetListChooser([&](int, const std::vector<std::string>& lines) {
        shown = lines;
        return std::optional<int>(static_cast<int>(lines.size()) - 1);
    });
    Style().DeletePatternAt(0);
    ASSERT_EQ(Style().GetPatternCount(), 0);
    frame->OnCommand(ID_FILE_SAFE_RECOVER);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(Style().GetPatternCount(), 1);
}

TEST_F(FrameSession, TheErrorWindowListsABrokenPiece) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("errors.kvt", {"front", "A1"}).string()), 1);
    ShowActive();
    qmkvt::UseBuiltInStrings();   // the lines in the built-in language
    CPatternErrorDlg* window = frame->GetErrorWindow();
    ASSERT_NE(window, nullptr);
    view->RenderImage();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GetList()->count(), 0);
    // The second piece's outline crosses itself in the second size.
    CGPattern* broken = Style().GetPatternAt(1);
    std::vector<CGDPPrimitive*> points;
    broken->GetDesignElements(points);
    std::vector<CGDPoint*> corners;
    for (CGDPPrimitive* e : points) {
        if (e->GetType() == kDesignPoint && e->IsVisible()) corners.push_back(static_cast<CGDPoint*>(e));
    }
    ASSERT_EQ(corners.size(), 4u);
    const CPoint second = corners[1]->GetPosition(1), third = corners[2]->GetPosition(1);
    corners[1]->SetPosition(1, third);
    corners[2]->SetPosition(1, second);
    broken->SetModified(-1);
    view->RenderImage();
    EXPECT_TRUE(window->isVisible());
    ASSERT_GE(window->GetList()->count(), 1);
    EXPECT_EQ(window->GetList()->item(0)->text().toStdString(), "[2]纸样:A1,号型:L,边线有错误,请检查边线");
    // It stays open while errors are listed, and empties once the piece goes.
    window->close();
    EXPECT_TRUE(window->isVisible());
    Style().DeletePattern(broken);
    window->UpdateErrors(&Style());
    EXPECT_EQ(window->GetList()->count(), 0);
}

TEST_F(FrameSession, ArrangingPutsThePiecesApartInThePaperBand) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("arrange.kvt", {"a", "b", "c"}).string()), 1);
    const int mm = Style().GetUnitsPerMM();
    frame->SetArrangeChooser([mm] { return std::optional<CArrangeChoice>(CArrangeChoice{5 * mm, true, {0}}); });
    view->SetPlotPaper(CPlotPaper{100, -1, 0, 0});   // a band of 100 mm: three pieces of 30 mm do not fit one column
    frame->OnCommand(ID_EDIT_AUTO_ARRANGE);
    EXPECT_TRUE(view->IsWorkAreaLinesShown());
    EXPECT_TRUE(Style().GetSize(0)->IsShown());
    EXPECT_FALSE(Style().GetSize(1)->IsShown());
    std::vector<CRect> placed;
    for (int i = 0; i < 3; ++i) {
        CGPattern* p = Style().GetPatternAt(i);
        p->InvalidateSizeViewRect(0);
        placed.push_back(p->GetSizeViewRect(0));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(placed[i].Height(), 100 * mm) << i;
        for (int k = 0; k < i; ++k) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(placed[i], placed[k])) << i << " overlaps " << k;
        }
    }
}

TEST_F(FrameSession, TheCommandPaletteComesUpWhereTheUserClicks) {
    ShowActive();
    Config().Theme.CommandLists[0] = {ID_TOOL_MODIFY, ID_TOOL_I_PEN, ID_EDIT_UNDO_KVT, ID_CANCEL_KVT};
    frame->RebuildCommandPalette();
    QWidget* palette = frame->GetCommandPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_FALSE(palette->isVisible());
    const QPoint click(40, 50);
    QContextMenuEvent event(QContextMenuEvent::Mouse, click, view->viewport()->mapToGlobal(click));
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->pos(), view->viewport()->mapToGlobal(click));
    // Near the far corner it stays inside the view.
    palette->hide();
    const QPoint corner(view->viewport()->width() - 2, view->viewport()->height() - 2);
    QContextMenuEvent late(QContextMenuEvent::Mouse, corner, view->viewport()->mapToGlobal(corner));
    QApplication::sendEvent(view->viewport(), &late);
    const QRect client(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
    EXPECT_TRUE(client.contains(palette->geometry().bottomRight())) << palette->geometry().x();
    Config().Theme.CommandLists[0].clear();
    frame->RebuildCommandPalette();
}

TEST_F(FrameSession, TheErrorCheckSwitchesChooseWhatIsListed) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("switches.kvt", {"front"}).string()), 1);
    CPatternErrorDlg* window = frame->GetErrorWindow();
    CGPattern* piece = Style().GetPatternAt(0);
    Config().Display.ErrorCheckTypes = -1;
    StyleErrorList(&Style()) = {{piece, 0, kErrOutlineCrossesItself}, {piece, 0, kErrGrainLineOutside}};
    window->UpdateErrors(&Style());
    EXPECT_EQ(window->GetList()->count(), 2);
    window->SetCheckGrainLines(false);
    EXPECT_EQ(Config().Display.ErrorCheckTypes, kAnyOutline);
    ASSERT_EQ(StyleErrorList(&Style()).size(), 1u);
    EXPECT_EQ(StyleErrorList(&Style()).front().value, kErrOutlineCrossesItself);
    EXPECT_EQ(window->GetList()->count(), 1);
    window->SetCheckGrainLines(true);
    EXPECT_EQ(Config().Display.ErrorCheckTypes, kAnyOutline | kGrainLine);
    // Switching the check off empties the list at once.
    window->SetCheckErrors(false);
    EXPECT_TRUE(StyleErrorList(&Style()).empty());
    EXPECT_EQ(window->GetList()->count(), 0);
    window->SetCheckErrors(true);
    EXPECT_EQ(CurveSettings().checkPatternErrors, 1);
}

TEST_F(FrameSession, PrintingWritesTheDrawingToAPdfFile) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("print.kvt", {"front"}).string()), 1);
    ShowActive();
    const fs::path pdf = Path("print.pdf");
    frame->SetPathChooser([&](int command) {
        EXPECT_EQ(command, ID_FILE_PRINT_PATTERNS);
        return std::optional<std::string>(pdf.string());
    });
    int dialogs = 0;
    frame->SetServiceDialogRunner([&](QDialog& shown) {
        ++dialogs;
        shown.accept();
        return shown.result();
    });
    ASSERT_TRUE(frame->OnPrintPatterns());
    const std::vector<std::uint8_t> bytes = FileBytes(pdf);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
    // Nothing to print: no pieces in the work area and no structure lines,
    // and no dialog either.
    Style().GetPatternAt(0)->SetInWorkArea(0);
    EXPECT_FALSE(frame->OnPrintPatterns());
    EXPECT_EQ(dialogs, 1);
}

TEST_F(FrameSession, PatternPrintDialogChoicesPrintAndAreKeptCancelWritesNothing) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("print-choices.kvt", {"front"}).string()), 1);
    ShowActive();
    frame->DocumentStateChanged();
    const fs::path pdf = Path("print-choices.pdf");
    frame->SetPathChooser([&](int) { return std::optional<std::string>(pdf.string()); });
    frame->SetServiceDialogRunner([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CPrintPatternDlg&>(shown);
        dialog.printScale->click();
        dialog.scalePercent->setText("50");
        dialog.marginLeft->setText("12.5");
        dialog.printButton->click();
        return dialog.result();
    });
    QAction* print = frame->GetAction(ID_FILE_PRINT_PATTERNS);
    ASSERT_TRUE(print && print->isEnabled());
    print->trigger();
    const std::vector<std::uint8_t> bytes = FileBytes(pdf);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
    EXPECT_EQ(Config().PrintSizeMode, 2);
    EXPECT_DOUBLE_EQ(Config().PrintScale, 0.5);
    EXPECT_DOUBLE_EQ(Config().PrintMarginLeft, 12.5);

    // The next opening shows the kept choices; Cancel prints nothing and
    // keeps them as they were.
    fs::remove(pdf);
    QString shownScale;
    bool scaleChosen = false;
    frame->SetServiceDialogRunner([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CPrintPatternDlg&>(shown);
        shownScale = dialog.scalePercent->text();
        scaleChosen = dialog.printScale->isChecked();
        dialog.marginLeft->setText("3");
        dialog.reject();
        return dialog.result();
    });
    EXPECT_FALSE(frame->OnPrintPatterns());
    EXPECT_EQ(shownScale, "50");
    EXPECT_TRUE(scaleChosen);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_DOUBLE_EQ(Config().PrintMarginLeft, 12.5);
}

// "输出图片": the print written as a bitmap at the chosen scale instead of
// printed; the halved scale gives a picture about half as wide.
TEST_F(FrameSession, ThePrintDialogWritesThePictureInsteadOfPrinting) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("print-picture.kvt", {"front"}).string()), 1);
    ShowActive();
    frame->DocumentStateChanged();
    const fs::path pdf = Path("print-picture.pdf");
    frame->SetPathChooser([&](int) { return std::optional<std::string>(pdf.string()); });
    auto writePicture = [&](const fs::path& bmp, const char* percent) {
        frame->SetServiceDialogRunner([&](QDialog& shown) {
            auto& dialog = dynamic_cast<CPrintPatternDlg&>(shown);
            dialog.outputBitmap->setChecked(true);
            dialog.printScale->click();
            dialog.scalePercent->setText(percent);
            dialog.bitmapPath->setText(QString::fromStdString(bmp.string()));
            dialog.printButton->click();
            return dialog.result();
        });
        return frame->OnPrintPatterns();
    };
    const fs::path whole = Path("print-whole.bmp"), half = Path("print-half.bmp");
    ASSERT_TRUE(writePicture(whole, "100"));
    ASSERT_TRUE(writePicture(half, "50"));
    EXPECT_FALSE(fs::exists(pdf));
    const QImage a(QString::fromStdString(whole.string())), b(QString::fromStdString(half.string()));
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_NEAR(b.width(), a.width() / 2.0, 1.5);
    EXPECT_NEAR(b.height(), a.height() / 2.0, 1.5);
}

TEST_F(FrameSession, SizeTablePrintCommandWritesEveryPageToAPdfFile) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("sizes.kvt", {"front"}).string()), 1);
    ShowActive();
    const fs::path pdf = Path("sizes.pdf");
    int asked = 0;
    frame->SetPathChooser([&](int command) {
        EXPECT_EQ(command, ID_FILE_PRINT_SIZE_TABLE);
        ++asked;
        return std::optional<std::string>(pdf.string());
    });
    frame->DocumentStateChanged();
    QAction* print = frame->GetAction(ID_FILE_PRINT_SIZE_TABLE);
    ASSERT_TRUE(print && print->isEnabled());
    print->trigger();
    EXPECT_EQ(asked, 1);
    const std::vector<std::uint8_t> bytes = FileBytes(pdf);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
    // Cancelling the file choice prints nothing.
    frame->SetPathChooser([](int) { return std::optional<std::string>(); });
    EXPECT_FALSE(frame->OnPrintSizeTable());
}

TEST_F(FrameSession, SizeTablePreviewShowsEveryPage) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("preview.kvt", {"front"}).string()), 1);
    ShowActive();
    frame->DocumentStateChanged();
    QAction* preview = frame->GetAction(ID_FILE_PREVIEW_SIZE_TABLE);
    ASSERT_TRUE(preview && preview->isEnabled());
    const int expected = CPrintSizeTableView(*doc->GetStyle(), "").PageCount();
    int shown = -1;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal))
            if (auto* pages = dialog->findChild<QPrintPreviewWidget*>()) shown = pages->pageCount();
        if (modal) modal->close();
    });
    preview->trigger();
    EXPECT_EQ(shown, expected);
    EXPECT_GE(shown, 1);
}

TEST_F(FrameSession, ShadowsAreMadeShownSwitchedAndDeleted) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("shadow.kvt", {"front", "back"}).string()), 1);
    List().item(0)->setSelected(true);
    CGPattern* front = Style().GetPatternAt(0);
    const CPoint corner = FirstPoint(front)->GetPosition(0);
    frame->OnCommand(ID_SHADOW_CREATE);
    frame->OnCommand(ID_SHADOW_CREATE);   // a second one replaces the first
    ASSERT_EQ(Style().GetPatternCount(), 3);
    CGPattern* shadow = Style().GetPatternAt(2);
    int marker = -1;
    CGPattern* partner = nullptr;
    shadow->GetLinkedTwin(marker, partner);
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(partner, front);
    EXPECT_EQ(front->GetShadow(), 1);
    EXPECT_FALSE(shadow->IsInWorkArea());
    EXPECT_EQ(List().count(), 2);
    EXPECT_NE(shadow->GetId(), front->GetId());

    // The piece changes; the switch takes the shadow back in its place.
    FirstPoint(front)->SetPosition(-1, corner + CPoint(700, 0));
    notifier.reply = IDYES;
    frame->OnCommand(ID_SHADOW_SWITCH);
    EXPECT_EQ(Style().GetPatternAt(0), shadow);
    EXPECT_EQ(Style().GetPatternAt(2), front);
    EXPECT_EQ(FirstPoint(Style().GetPatternAt(0))->GetPosition(0), corner);
    EXPECT_TRUE(shadow->IsInWorkArea());
    EXPECT_FALSE(front->IsInWorkArea());
    EXPECT_EQ(PatternSelection().GetList(CPatternSelection::kSelected), std::vector<CGPattern*>{shadow});

    // Hidden shadows are not switched; deleting drops the shadow.
    frame->OnCommand(ID_SHADOW_SHOW);
    EXPECT_EQ(shadow->GetShadow(), 0);
    frame->OnCommand(ID_SHADOW_DELETE);
    EXPECT_EQ(Style().GetPatternCount(), 2);
    shadow->GetLinkedTwin(marker, partner);
    EXPECT_EQ(partner, nullptr);
}

TEST_F(FrameSession, PiecesGoBackOntoTheirStructureLines) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("placed.kvt", {"front", "back"}).string()), 1);
    CGPattern* front = Style().GetPatternAt(0);
    front->SetPlacement(1, Style().GetViewOrigin() + CPoint(3000, 700), CPoint(40, 50), 0.3);
    Style().GetPatternAt(1)->SetInWorkArea(0);
    Config().ShowStructureLines = 0;
    frame->SetScopeChooser([](int titleId, int) {
        EXPECT_EQ(titleId, 20281);
        return std::optional<int>(2);
    });
    const int undoBefore = doc->GetUndoCount();
    frame->OnCommand(ID_PATTERN_TO_STRUCTURE_POSITION);
    EXPECT_EQ(doc->GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(Config().ShowStructureLines, 1);
    EXPECT_EQ(front->GetPlacementOffset(), Style().GetViewOrigin());
    EXPECT_EQ(front->GetRotationAngle(), 0.0);
    EXPECT_EQ(front->GetRotationCentre(), CPoint(0, 0));
    EXPECT_TRUE(Style().GetPatternAt(1)->IsInWorkArea());
}

TEST_F(FrameSession, CtrlRGivesTheSelectedPiecesTheirDefaultGrainLine) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("grain.kvt", {"front", "back"}).string()), 1);
    ShowActive();
    List().item(1)->setSelected(true);
    frame->DocumentStateChanged();
    const int undoBefore = doc->GetUndoCount();
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(doc->GetUndoCount(), undoBefore + 1);
    CGPPrimitive* grain = nullptr;
    EXPECT_TRUE(Style().GetPatternAt(1)->FindSizeElementByType(0, kGrainLine, grain));
    EXPECT_FALSE(Style().GetPatternAt(0)->FindSizeElementByType(0, kGrainLine, grain));
}

}  // namespace

TEST_F(FrameSession, CancellingAToolListsThePatternErrorsAgain) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("reset.kvt", {"front"}).string()), 1);
    CPatternErrorDlg* window = frame->GetErrorWindow();
    CGPattern* piece = Style().GetPatternAt(0);
    Config().Display.ErrorCheckTypes = -1;
    window->SetCheckErrors(true);
    frame->OnCommand(ID_TOOL_CURVE);
    ASSERT_NE(view->GetCurrentTool(), nullptr);
    StyleErrorList(&Style()) = {{piece, 0, kErrOutlineCrossesItself}};
    EXPECT_EQ(window->GetList()->count(), 0);
    frame->OnCommand(ID_CANCEL_KVT);
    EXPECT_EQ(window->GetList()->count(), 1);
    // With the check off a reset leaves the window alone.
    window->SetCheckErrors(false);
    StyleErrorList(&Style()) = {{piece, 0, kErrOutlineCrossesItself}, {piece, 0, kErrGrainLineOutside}};
    frame->OnCommand(ID_CANCEL_KVT);
    EXPECT_EQ(window->GetList()->count(), 0);
    window->SetCheckErrors(true);
}

TEST_F(FrameSession, AssistantLineSwitchesAndDeletingEveryReferenceLine) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("lines.kvt", {"front"}).string()), 1);
    ShowActive();
    // The internal-line switches of the View menu, each checked as it stands.
    const int assistant = Config().Display.ShowAssistantLines;
    QAction* show = frame->GetAction(ID_SHOW_ASSISTANT_LINES);
    ASSERT_TRUE(show && show->isEnabled());
    show->trigger();
    EXPECT_NE(Config().Display.ShowAssistantLines, assistant);
    EXPECT_EQ(show->isChecked(), Config().Display.ShowAssistantLines != 0);
    show->trigger();
    EXPECT_EQ(Config().Display.ShowAssistantLines, assistant);
    // While temporary lines are being set, their switch stays off and cannot be turned on.
    QAction* temp = frame->GetAction(ID_SHOW_TEMP_ASSISTANT_LINES);
    ASSERT_TRUE(temp);
    frame->OnCommand(ID_TOOL_SET_TEMP_ASSISTANT_CURVE);
    frame->DocumentStateChanged();
    EXPECT_EQ(Config().Display.ShowTempAssistantLines, 0);
    EXPECT_FALSE(temp->isEnabled());
    frame->OnCommand(ID_SHOW_TEMP_ASSISTANT_LINES);
    EXPECT_EQ(Config().Display.ShowTempAssistantLines, 0);
    frame->OnCommand(ID_TOOL_CURVE);
    frame->DocumentStateChanged();
    EXPECT_TRUE(temp->isEnabled());
    temp->trigger();
    EXPECT_EQ(Config().Display.ShowTempAssistantLines, 1);

    // Ctrl+Alt+Shift+G removes every reference line in one undo step.
    for (int x : {1000, 2000}) {
        auto line = std::make_unique<CGDGuideLine>(&Style(), 0, 1);
        line->SetLine(1, x, 0);
        Style().AddDesignElement(std::move(line));
    }
    auto guideLines = [&] {
        int n = 0;
        for (int i = 0; i < Style().GetDesignElementCount(); ++i) n += Style().GetDesignElementAt(i)->GetType() == kDesignGuideLine;
        return n;
    };
    ASSERT_EQ(guideLines(), 2);
    const int undoBefore = doc->GetUndoCount();
    Key(Qt::Key_G, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(guideLines(), 0);
    EXPECT_EQ(doc->GetUndoCount(), undoBefore + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(guideLines(), 2);
}

TEST_F(FrameSession, CopyingPiecesWithLinkedSeamsNamesThem) {
    ASSERT_EQ(doc->OpenFile(MakeFixture("linked.kvt", {"front", "back", "sleeve"}).string()), 1);
    // The first corner of front and back takes its seam width over from the sleeve's.
    auto outlineOf = [&](int i) {
        CGPPrimitive* e = nullptr;
        Style().GetPatternAt(i)->FindSizeElementByType(0, kOutline, e);
        return static_cast<CGPCurve*>(e);
    };
    CGPCtrlPoint* source = outlineOf(2)->GetCtrlPointByIndex(0);
    CGPSeamRec* shared = source->SetSeamRec(std::make_unique<CGPSeamRec>(source, 100, 100, 1, 0, 0, 0, nullptr));
    for (int i : {0, 1}) {
        CGPCtrlPoint* p = outlineOf(i)->GetCtrlPointByIndex(0);
        p->SetSeamRec(std::make_unique<CGPSeamRec>(p, 100, 100, 1, 0, 0, 0, shared));
        outlineOf(i)->SetModified(-1);
    }
    outlineOf(2)->SetModified(-1);
    for (int i = 0; i < 3; ++i) {   // computed, as drawing the pieces computes them
        CPointList seam;
        outlineOf(i)->GetSeamLinePoints(0, seam);
    }
    const auto copyLines = [&](std::vector<int> lines) {
        for (int i = 0; i < List().count(); ++i) List().item(i)->setSelected(false);
        for (int i : lines) List().item(i)->setSelected(true);
        notifier.messages.clear();
        EXPECT_TRUE(frame->OnCopyPatterns());
    };
    copyLines({0, 1});
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("(front,back)"), std::string::npos) << notifier.messages[0].text;
    copyLines({1});
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("back"), std::string::npos);
    EXPECT_EQ(notifier.messages[0].text.find("&P"), std::string::npos);
    copyLines({2});   // the sleeve's own width is its own
    EXPECT_TRUE(notifier.messages.empty());
}
