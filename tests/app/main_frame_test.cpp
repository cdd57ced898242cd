#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "app/design_app.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "model/style.h"
#include "platform/drawing_context.h"
#include "platform/notifier.h"
#include "platform/recording_draw_context.h"
#include "platform/string_table.h"

namespace {

TEST(CommandLine, TheFirstArgumentThatIsNoOptionIsTheDocument) {
    EXPECT_EQ(ParseCommandLine({"qmkvt"}).m_strFileName, "");
    EXPECT_EQ(ParseCommandLine({"qmkvt", "-x", "/home/u/\xE6\xAC\xBE.kvt", "b.kvt"}).m_strFileName,
              "/home/u/\xE6\xAC\xBE.kvt");
}

TEST(MainFrame, StartsWithTheViewAndServicesAndGivesThemBack) {
    INotifier* silent = &Notifier();
    CDrawContext* measuring = &ScreenDrawContext();
    {
        CDesignApp app;
        ASSERT_TRUE(app.InitInstance({"qmkvt", "/tmp/style.kvt"}));
        EXPECT_EQ(app.GetCommandLineInfo().m_strFileName, "/tmp/style.kvt");
        EXPECT_NE(dynamic_cast<CMessageBoxNotifier*>(&Notifier()), nullptr);
        EXPECT_NE(&ScreenDrawContext(), measuring);

        CMainFrame* frame = app.GetMainFrame();
        ASSERT_NE(frame, nullptr);
        // The design of the command line does not exist: a new, untitled one.
        EXPECT_EQ(frame->windowTitle().toStdString(), qmkvt::LoadString(21008) + " - QM-KVT");
        EXPECT_EQ(QApplication::applicationName(), "QM-KVT");
        EXPECT_EQ(frame->centralWidget(), frame->GetDesignView());
        EXPECT_TRUE(frame->isVisible());
        app.ExitInstance(0);
    }
    EXPECT_EQ(&Notifier(), silent);
    EXPECT_EQ(&ScreenDrawContext(), measuring);
}

TEST(DesignView, PaintsTheWholeClientAreaInTheBackgroundColour) {
    CDesignView view;
    CRecordingDrawContext dc;
    const CPen pen = dc.GetCurrentPen();
    view.OnDraw(dc, CRect(0, 0, 300, 200));
    EXPECT_TRUE(dc.records.empty());   // no style: nothing, not even the background
    CGStyle style;
    view.SetStyle(&style);
    view.OnDraw(dc, CRect(0, 0, 300, 200));
    ASSERT_GE(dc.records.size(), 1u);
    EXPECT_EQ(dc.records[0].call, DrawCall::Rectangle);
    EXPECT_EQ(dc.records[0].rect, CRect(0, 0, 300, 200));
    EXPECT_EQ(dc.records[0].state.brush, (CBrush{BS_SOLID, view.GetBackgroundColor()}));
    EXPECT_EQ(dc.records[0].state.pen.color, view.GetBackgroundColor());
    EXPECT_EQ(dc.GetCurrentPen(), pen);
}

TEST(MainFrame, RendersTheViewBackground) {
    CDesignApp app;
    ASSERT_TRUE(app.InitInstance({"qmkvt"}));
    CMainFrame* frame = app.GetMainFrame();
    frame->resize(1280, 800);
    QApplication::processEvents();
    QImage shot = frame->grab().toImage();
    QString path = QDir::temp().filePath("qmkvt_main_window.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();

    ASSERT_EQ(shot.size(), QSize(1280, 800));
    CDesignView* view = frame->GetDesignView();
    QRect area(view->viewport()->mapTo(frame, QPoint(0, 0)), view->viewport()->size());
    ASSERT_GT(area.width(), 600);
    ASSERT_GT(area.height(), 360);
    const QColor background(GetRValue(view->GetBackgroundColor()), GetGValue(view->GetBackgroundColor()),
                            GetBValue(view->GetBackgroundColor()));
    for (QPoint p : {area.topLeft(), area.center(), area.bottomRight()}) {
        EXPECT_EQ(shot.pixelColor(p), background) << p.x() << "," << p.y();
    }
    app.ExitInstance(0);
}

}  // namespace
