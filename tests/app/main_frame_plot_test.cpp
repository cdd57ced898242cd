// The plot command of the main window: enabled with a style, it plots the
// work-area pieces through the plotter plotset.ini names into the plot
// folder and says where; a plotter type it does not know is refused.
#include <QAction>

#include <fstream>
#include <memory>

#include "app/main_frame.h"
#include "doc_test_support.h"
#include "output/plot/plot_settings.h"

class MainFramePlot : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->AttachDocument(doc.get());
        frame->SetImportChooser([](int) -> std::optional<CImportChoice> {
            return CImportChoice{std::string(QMKVT_SOURCE_DIR) + "/tests/exchange/aama_dxf/data/coat.dxf", {}};
        });
        frame->GetAction(ID_FILE_IMPORT_AAMA)->trigger();
        notifier.messages.clear();
        // The pieces laid out in the work area, one beside the other.
        CGStyle* style = doc->GetStyle();
        for (int i = 0; style && i < style->GetPatternCount(); ++i)
            style->GetPatternAt(i)->SetPlacement(1, CPoint(i * 60000, 0), CPoint(0, 0), 0.0);
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    void WritePlotterType(const std::string& type) {
        CPlotSettings s;
        s.typeName = type;
        std::ofstream(DataRootDir() / "plotset.ini") << s.ToText();
    }
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFramePlot, PlotsTheWorkAreaIntoThePlotFolder) {
    ASSERT_NE(doc->GetStyle(), nullptr);
    QAction* plot = frame->GetAction(ID_PLOT);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isEnabled());
    for (const char* type : {"HPGL/2", "HPGL_QM_GL"}) {
        WritePlotterType(type);
        notifier.messages.clear();
        plot->trigger();
        ASSERT_EQ(notifier.messages.size(), 1u) << type;
        const fs::path written(notifier.messages[0].text);
        EXPECT_EQ(written.parent_path(), DataRootDir() / "Plot") << type << ": " << written;
        EXPECT_EQ(written.extension(), ".plt") << type;
        const std::vector<std::uint8_t> bytes = FileBytes(written);
        ASSERT_GT(bytes.size(), 20u) << type;
        EXPECT_EQ(bytes[0], std::string(type) == "HPGL/2" ? 0x1B : 0x66) << type;
    }
}

TEST_F(MainFramePlot, AnUnknownPlotterIsRefused) {
    WritePlotterType("PEN_FROM_MARS");
    frame->GetAction(ID_PLOT)->trigger();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Plot type error!");
    EXPECT_FALSE(fs::exists(DataRootDir() / "Plot") && !fs::is_empty(DataRootDir() / "Plot"));
}
