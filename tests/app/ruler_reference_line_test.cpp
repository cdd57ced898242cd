// A reference line dragged from a ruler in the running window.
#include <QTest>

#include <memory>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/ruler_bar.h"
#include "doc_test_support.h"
#include "model/structure/guide_line.h"

namespace {

class RulerReferenceLine : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 700);
        frame->AttachDocument(doc.get());
        view = frame->GetDesignView();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        doc->GetStyle()->SetViewTransform(5.0, CPoint(0, 0));
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    std::vector<CGDGuideLine*> Lines() {
        std::vector<CGDGuideLine*> out;
        CGStyle& style = *doc->GetStyle();
        for (int i = 0; i < style.GetDesignElementCount(); ++i)
            if (auto* g = dynamic_cast<CGDGuideLine*>(style.GetDesignElementAt(i))) out.push_back(g);
        return out;
    }

    std::unique_ptr<CMainFrame> frame;
    CDesignView* view = nullptr;
};

}  // namespace

TEST_F(RulerReferenceLine, APressOnTheHorizontalRulerDragsANewLineIntoTheView) {
    CRulerBar* ruler = frame->GetRuler(Qt::Horizontal);
    ASSERT_NE(ruler, nullptr);
    QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    ASSERT_TRUE(view->IsBaseLineMode());
    const int y = view->viewport()->height() / 2;
    view->OnMouseMove(MK_LBUTTON, CPoint(120, y));
    view->OnLButtonUp(0, CPoint(120, y));
    EXPECT_FALSE(view->IsBaseLineMode());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->GetMode(), kGuideHorizontal);
    EXPECT_EQ(Lines()[0]->GetPoint().y, doc->GetStyle()->ViewToModel(CPoint(120, y)).y);
    EXPECT_TRUE(doc->CanUndo());
}
