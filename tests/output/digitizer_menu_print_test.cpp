#include <gtest/gtest.h>

#include "output/print/digitizer_menu_print.h"
#include "platform/recording_draw_context.h"
#include "platform/string_table.h"

TEST(DigitizerMenuPrint, CellTexts) {
    qmkvt::UseBuiltInStrings();
    CPrintMenuView view;
    view.freeTexts = {"FREE0", "FREE1"};
    struct Case {
        int cell;
        std::string text;
    } cases[] = {
        {0, qmkvt::LoadString(20027)}, {23, qmkvt::LoadString(20050)}, {24, "0"}, {33, "9"}, {34, "A"},
        {59, "Z"}, {60, "+"}, {70, "&"}, {71, qmkvt::LoadString(20080)}, {75, "\""}, {78, "."},
        {79, qmkvt::LoadString(20081)}, {84, qmkvt::LoadString(20092)}, {93, qmkvt::LoadString(20084)},
        {94, ""}, {95, ""}, {96, "FREE0"}, {97, "FREE1"}, {98, ""}, {152, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(view.CellText(c.cell), c.text) << c.cell;
}

TEST(DigitizerMenuPrint, GridAndTextHeight) {
    CPrintMenuView view;
    CRecordingDrawContext none(DrawKind::Print);
    view.DrawPage(none);
    EXPECT_TRUE(none.records.empty());   // no size: an empty page
    view.menuColumns = 8;
    view.menuRows = 2;
    view.menuWidth = 8 * 1200;
    view.menuHeight = 2 * 800;
    CRecordingDrawContext dc(DrawKind::Print);
    view.DrawPage(dc);
    int rules = 0, texts = 0;
    for (const CDrawRecord& r : dc.records) {
        if (r.call == DrawCall::LineTo) ++rules;
        if (r.call != DrawCall::DrawText) continue;
        ++texts;
        EXPECT_EQ(r.state.font.lfHeight, -166);   // (1200 - 200) / 6 < 800 - 200
        if (r.text == "0") EXPECT_EQ(r.rect.top, 1000 + 3 * 800 + 100);   // row 3, below the grid
    }
    EXPECT_EQ(rules, 9 + 3);
    EXPECT_EQ(texts, 152);
}
