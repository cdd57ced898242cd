#include <chrono>
#include <thread>

#include "app/undo_history.h"
#include "model/pattern.h"
#include "doc_test_support.h"

namespace {

using namespace std::chrono_literals;

std::unique_ptr<CGStyle> Named(const std::string& name) {
    auto s = std::make_unique<CGStyle>();
    s->SetStyleName(name);
    return s;
}

// Waits until the condition holds or the time is up.
template <class F>
bool Eventually(F condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return condition();
}

TEST(UndoHistory, UndoAndRedoExchangeTheCurrentStyle) {
    CUndoHistory h;
    std::unique_ptr<CGStyle> current = Named("c");
    h.Record(Named("a"));
    h.Record(Named("b"));
    ASSERT_TRUE(h.Undo(current));
    EXPECT_EQ(current->GetStyleName(), "b");
    ASSERT_TRUE(h.Undo(current));
    EXPECT_EQ(current->GetStyleName(), "a");
    EXPECT_FALSE(h.Undo(current));
    EXPECT_EQ(current->GetStyleName(), "a");
    ASSERT_TRUE(h.Redo(current));
    EXPECT_EQ(current->GetStyleName(), "b");
    ASSERT_TRUE(h.Redo(current));
    EXPECT_EQ(current->GetStyleName(), "c");
    EXPECT_FALSE(h.Redo(current));
    EXPECT_EQ(h.UndoCount(), 2);
}

TEST(UndoHistory, ANewStepEmptiesTheRedoList) {
    CUndoHistory h;
    auto current = Named("c");
    h.Record(Named("a"));
    h.Undo(current);
    EXPECT_EQ(h.RedoCount(), 1);
    h.Record(Named("d"));
    EXPECT_EQ(h.RedoCount(), 0);
}

// Redo makes room only when the undo list is exactly at the trimming size.
TEST(UndoHistory, RedoDropsTheOldestStepOnlyAtTwenty) {
    struct Case { int steps; int afterRedo; };
    for (const Case c : {Case{19, 20}, Case{20, 20}, Case{21, 22}}) {
        CUndoHistory h;
        for (int i = 0; i < c.steps + 1; ++i) h.Record(Named(std::to_string(i)));
        auto current = Named("now");
        h.Undo(current);
        ASSERT_EQ(h.UndoCount(), c.steps);
        h.Redo(current);
        EXPECT_EQ(h.UndoCount(), c.afterRedo) << c.steps;
        EXPECT_EQ(current->GetStyleName(), "now");
    }
}

TEST(UndoHistory, RecordingNeverLetsMoreThanThirtyPileUp) {
    CUndoHistory h;
    for (int i = 0; i < 35; ++i) h.Record(Named(std::to_string(i)));
    EXPECT_EQ(h.UndoCount(), 30);
    auto current = Named("now");
    h.Undo(current);
    EXPECT_EQ(current->GetStyleName(), "34");
}

TEST(UndoHistory, ThreadTrimsABurstBackToNineteenWithoutBlockingTheCaller) {
    CUndoHistory h(10ms);
    h.StartTrimming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 35; ++i) h.Record(Named(std::to_string(i)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_LE(h.UndoCount(), 30);
    EXPECT_TRUE(Eventually([&] { return h.UndoCount() == 19; }, 5s));
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(h.UndoCount(), 19);  // never below 19
    auto current = Named("now");
    h.Undo(current);
    EXPECT_EQ(current->GetStyleName(), "34");  // the newest steps stay
    h.StopTrimming();
    EXPECT_FALSE(h.IsTrimming());
}

TEST(UndoHistory, TrimmingRemovesAtMostOneStepPerInterval) {
    CUndoHistory h(100ms);
    for (int i = 0; i < 25; ++i) h.Record(Named(std::to_string(i)));
    h.StartTrimming();
    std::this_thread::sleep_for(250ms);
    const int left = h.UndoCount();
    EXPECT_GE(left, 21);  // at most three passes in 250 ms
}

TEST(UndoHistory, StopEndsTheThreadAtOnce) {
    CUndoHistory h;  // half a second between passes
    h.StartTrimming();
    const auto start = std::chrono::steady_clock::now();
    h.StopTrimming();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 250ms);
}

class DocUndoTest : public DocTest {};

TEST_F(DocUndoTest, UndoAndRedoRestoreExactly) {
    Decorate("first");
    doc->SaveUndoStep();
    doc->GetStyle()->SetStyleName("second");
    doc->GetStyle()->DeleteSize(1);
    ASSERT_EQ(doc->Undo(), 1);
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "first");
    EXPECT_EQ(doc->GetStyle()->GetSizeCount(), 2);
    ASSERT_EQ(doc->Redo(), 1);
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "second");
    EXPECT_EQ(doc->GetStyle()->GetSizeCount(), 1);
}

// The document keeps the steps tools and commands open around a change.
TEST_F(DocUndoTest, AStepOpenedOnTheDocumentIsKeptOnCommitAndLeftOnCancel) {
    Decorate("first");
    doc->ClearRedo();
    {
        CUndoStep step(doc.get());
        doc->GetStyle()->SetStyleName("tentative");
        step.Cancel();   // the change is taken back by its operation
        doc->GetStyle()->SetStyleName("first");
    }
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->IsModified());
    {
        CUndoStep step(doc.get());
        doc->GetStyle()->SetStyleName("second");
        step.Commit();
        step.Commit();   // once only
    }
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetUndoCount(), 1);
    ASSERT_EQ(doc->Undo(), 1);
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "first");   // the snapshot taken when the step opened
}

TEST_F(DocUndoTest, EmptyListsChangeNothing) {
    EXPECT_EQ(doc->Undo(), 0);
    EXPECT_EQ(doc->Redo(), 0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocUndoTest, ToolRollBackLeavesRedoAsItWas) {
    doc->GetStyle()->SetStyleName("snapshot");
    doc->SaveUndoStep();
    doc->GetStyle()->SetStyleName("tentative");
    doc->Undo();
    doc->DiscardLastRedo();
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "snapshot");
    EXPECT_FALSE(doc->CanRedo());
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(DocUndoTest, NoUndoSettingOnlyMarksTheDocument) {
    Config().NoUndoSteps = 1;
    Config().BackupEveryStep = 1;
    doc->SaveUndoStep();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(fs::exists(DataRootDir() / "Restore.dat"));
}

TEST_F(DocUndoTest, TheDocumentStopsItsThreadWhenItGoes) {
    doc->StartUndoTrimming();
    for (int i = 0; i < 22; ++i) doc->SaveUndoStep();
    // The thread trims at most one step per interval; none is lost beyond that.
    EXPECT_GE(doc->GetUndoCount(), CUndoHistory::kTrimFrom - 1);
    EXPECT_LE(doc->GetUndoCount(), 22);
    doc.reset();  // must not hang or touch a dead document
}

}  // namespace

namespace {

TEST_F(DocUndoTest, ShowingOnePatternEndsWhenTheNewStyleHasSeveralInTheWorkArea) {
    for (int patterns : {1, 2}) {
        doc->NewStyle();
        for (int i = 0; i < patterns; ++i) {
            CGPattern* p = doc->GetStyle()->AddPattern(std::make_unique<CGPattern>(doc->GetStyle()));
            p->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
        }
        Config().ShowOnePattern = 1;
        doc->SaveUndoStep();
        ASSERT_EQ(doc->Undo(), 1);
        EXPECT_EQ(Config().ShowOnePattern, patterns > 1 ? 0 : 1) << patterns;
    }
}

}  // namespace
