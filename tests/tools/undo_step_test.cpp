#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/style.h"
#include "tools/base/undo_step.h"

namespace {

// A sink that counts what it is asked; its snapshots carry a serial number.
class CCountingUndoSink : public IUndoSink {
public:
    bool keepSteps = true;
    int opened = 0;
    int committed = 0;
    std::vector<std::unique_ptr<CGStyle>> steps;

    std::unique_ptr<CGStyle> OpenUndoStep() override {
        ++opened;
        if (!keepSteps) return nullptr;
        auto s = std::make_unique<CGStyle>();
        s->SetStyleName("step " + std::to_string(opened));
        return s;
    }
    void CommitUndoStep(std::unique_ptr<CGStyle> snapshot) override {
        ++committed;
        if (snapshot) steps.push_back(std::move(snapshot));
    }
};

TEST(UndoStep, CommittedOnceDroppedOnCancelOrScopeEnd) {
    struct Case {
        const char* name;
        void (*run)(CUndoStep&);
        int committed;
    };
    const Case cases[] = {
        {"commit", [](CUndoStep& s) { s.Commit(); }, 1},
        {"commit twice", [](CUndoStep& s) { s.Commit(); s.Commit(); }, 1},
        {"cancel", [](CUndoStep& s) { s.Cancel(); }, 0},
        {"cancel then commit", [](CUndoStep& s) { s.Cancel(); s.Commit(); }, 0},
        {"scope ends", [](CUndoStep&) {}, 0},
    };
    for (const Case& c : cases) {
        CCountingUndoSink sink;
        {
            CUndoStep step(&sink);
            EXPECT_EQ(sink.opened, 1) << c.name;   // the snapshot is taken before the change
            c.run(step);
            EXPECT_FALSE(c.committed && step.IsOpen()) << c.name;
        }
        EXPECT_EQ(sink.committed, c.committed) << c.name;
        EXPECT_EQ(static_cast<int>(sink.steps.size()), c.committed) << c.name;
        if (c.committed) EXPECT_EQ(sink.steps[0]->GetStyleName(), "step 1") << c.name;
    }
}

TEST(UndoStep, WithoutSnapshotTheCommitStillMarksTheChange) {
    CCountingUndoSink sink;
    sink.keepSteps = false;   // undo switched off
    CUndoStep(&sink).Commit();
    EXPECT_EQ(sink.committed, 1);
    EXPECT_TRUE(sink.steps.empty());
    CUndoStep none(nullptr);
    EXPECT_FALSE(none.IsOpen());
    none.Commit();   // records nothing, and does not crash
}

}  // namespace
