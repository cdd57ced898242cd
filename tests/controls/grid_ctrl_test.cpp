// The grid window off screen: typing into cells, arrow keys that wrap, block
// copy and paste through the system clipboard, the context menu's value
// popup and a fraction chosen from it, and a size grid of three groups in
// both layouts compared with golden pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "controls/grid/grid_ctrl.h"
#include "settings/config_values.h"

namespace {

void BuildCtrlGrid(CGridCtrl& g, int rows, int columns, int lines, bool transposed) {
    g.DeleteAllRows();
    ASSERT_EQ(g.SetLayout(rows, columns, lines, 4, transposed ? 100 : 104, 108, 1, 0, RGB(0, 160, 0), nullptr), 1);
    ASSERT_EQ(g.BuildRows(), 1);
    g.RecalcLayout();
}

QPoint CellCentre(const CGridCtrl& g, int row, int column, int line) {
    const CRect r = g.GetRow(row)->Cell(column, line)->GetRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void ClickCell(CGridCtrl& g, int row, int column, int line) {
    const QPoint p = CellCentre(g, row, column, line);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, p);
}

// Share of pixels that differ clearly; 0 for identical pictures.
double GridPixelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1.0;
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 48 || std::abs(p.green() - q.green()) > 48 ||
                std::abs(p.blue() - q.blue()) > 48)
                ++differing;
        }
    return static_cast<double>(differing) / (a.width() * a.height());
}

}  // namespace

TEST(GridCtrlTyping, KeysTypedIntoACellReachTheModelAndTheParent) {
    CGridCtrl g;
    g.resize(600, 300);
    BuildCtrlGrid(g, 3, 4, 2, false);
    g.show();
    QSignalSpy spy(&g, &CGridCtrl::gridNotify);
    ClickCell(g, 1, 2, 1);
    ASSERT_EQ(g.GetOpenEditor(), GridEditor::Text);
    ASSERT_TRUE(g.TextEditor()->isVisible());
    QTest::keyClicks(g.TextEditor(), "12.5");
    EXPECT_EQ(g.GetCellText(1, 2, 1), "12.5");
    int changed = 0, clicked = 0;
    for (const auto& args : spy) {
        changed += args[0].toInt() == kGridMsgCellChanged;
        clicked += args[0].toInt() == kGridMsgCellClicked;
    }
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(clicked, 1);
    // The row label takes its text through the label combo box.
    ClickCell(g, 2, 0, 0);
    ASSERT_EQ(g.GetOpenEditor(), GridEditor::LabelCombo);
    QTest::keyClicks(g.LabelCombo()->lineEdit(), "Back");
    EXPECT_EQ(g.GetCellText(2, 0, 0), "Back");
}

TEST(GridCtrlTyping, ArrowKeysWrapAcrossLinesAndRows) {
    CGridCtrl g;
    g.resize(600, 300);
    BuildCtrlGrid(g, 3, 4, 2, false);
    g.show();
    ClickCell(g, 1, 2, 1);
    QTest::keyClick(g.TextEditor(), Qt::Key_Down);
    int r, c, l;
    g.GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(2, 2, 0));
    QTest::keyClick(g.TextEditor(), Qt::Key_Down);
    QTest::keyClick(g.TextEditor(), Qt::Key_Down);  // past the last row: next column
    g.GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(1, 3, 0));
    // Right moves only when the caret is at the end of the text.
    QTest::keyClicks(g.TextEditor(), "7");
    QTest::keyClick(g.TextEditor(), Qt::Key_Home);
    QTest::keyClick(g.TextEditor(), Qt::Key_Right);
    g.GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(c, 3);
    QTest::keyClick(g.TextEditor(), Qt::Key_Right);  // past the last column: next line
    g.GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(1, 2, 1));
    EXPECT_EQ(g.GetCellText(1, 3, 0), "7");

    CGridCtrl t;
    t.resize(600, 300);
    BuildCtrlGrid(t, 3, 4, 2, true);
    t.show();
    ClickCell(t, 1, 3, 1);
    QTest::keyClick(t.TextEditor(), Qt::Key_Down);  // transposed: down is the next column, wrapping to the next line
    t.GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(2, 2, 0));
}

TEST(GridCtrlClipboard, BlockCopyAndPasteUseTheSystemClipboard) {
    CGridCtrl g;
    g.resize(700, 300);
    BuildCtrlGrid(g, 3, 6, 2, false);
    g.EnableCopyPaste(1);
    g.show();
    g.SetCellText(1, 2, 0, "a");
    g.SetCellText(1, 3, 0, "b");
    g.SetCellText(1, 2, 1, "c");
    g.SetCellText(1, 3, 1, "d");
    // A drag from one cell to another sets the block.
    const QPoint from = CellCentre(g, 1, 2, 0), to = CellCentre(g, 1, 3, 1);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), g.viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &move);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(g.BlockCorners().size(), 2u);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "a\tb\nc\td\n");

    QApplication::clipboard()->setText("x\ty\tz\nu\tv\tw\n");
    ASSERT_EQ(g.SetBlock({{2, 3, 0}, {2, 4, 1}}), 1);
    QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g.GetCellText(2, 3, 0), "x");
    EXPECT_EQ(g.GetCellText(2, 4, 1), "v");
    EXPECT_EQ(g.GetCellText(2, 5, 0), "");  // cut to the block
    // Typing on the grid fills the block.
    QTest::keyClicks(&g, "42");
    EXPECT_EQ(g.GetCellText(2, 3, 1), "42");
}

TEST(GridCtrlMenu, ContextMenuOffersTheValuePopupOfTheUnit) {
    CDisplaySettings saved = Config().Display;
    Config().Display.DisplayUnit = 0;
    Config().Display.DisplayPrecision = 16;
    CGridCtrl g;
    g.resize(600, 300);
    BuildCtrlGrid(g, 3, 4, 2, false);
    g.EnableCopyPaste(1);
    g.SetFillMarkedLines(1);
    g.show();
    std::unique_ptr<QMenu> menu(g.CreateValueMenu(&g));
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts.size(), 2 + 15 + 3);
    EXPECT_EQ(texts.value(0), "复制");
    EXPECT_EQ(texts.value(1), "粘贴");
    EXPECT_EQ(texts.value(2), "1/16");
    EXPECT_EQ(texts.value(19), "    2");

    // A fraction typed through the menu joins the inches in the editor.
    ClickCell(g, 1, 2, 1);
    QTest::keyClicks(g.TextEditor(), "12\"");
    QStringList shown;
    QTimer::singleShot(50, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup) return;
        for (QAction* a : popup->actions())
            if (!a->isSeparator()) shown << a->text();
        for (QAction* a : popup->actions())
            if (a->text() == "1/4") {
                popup->setActiveAction(a);
                a->trigger();
                popup->close();
                return;
            }
        popup->close();
    });
    const QPoint p = CellCentre(g, 1, 2, 1);
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, p);
    EXPECT_EQ(shown.size(), 20);
    EXPECT_EQ(g.GetCellText(1, 2, 1), "12\"1/4");
    Config().Display = saved;

    // Without copy and paste no menu opens.
    CGridCtrl off;
    off.resize(600, 300);
    BuildCtrlGrid(off, 3, 4, 2, false);
    off.show();
    bool opened = false;
    QTimer::singleShot(50, [&] {
        if (QWidget* w = QApplication::activePopupWidget()) opened = true, w->close();
    });
    QTest::mousePress(off.viewport(), Qt::RightButton, {}, CellCentre(off, 1, 2, 1));
    QTest::qWait(100);
    EXPECT_FALSE(opened);
}

TEST(GridCtrlPicture, SizeGridOfThreeGroupsMatchesTheGoldenPictures) {
    for (bool transposed : {false, true}) {
        CGridCtrl g;
        g.resize(transposed ? 720 : 460, transposed ? 170 : 250);
        BuildCtrlGrid(g, 4, 5, 1, transposed);
        const char* groups[] = {"A", "B", "C"};
        const char* sizes[3][3] = {{"S", "M", "L"}, {"XS", "S", nullptr}, {"M", "L", "XL"}};
        const char* heads[] = {"", "", "胸围", "腰围", "臀围"};
        for (int c = 0; c < 5; ++c) g.SetCellText(0, c, 0, heads[c]);
        for (int r = 1; r <= 3; ++r) {
            int lines = 0;
            for (int l = 0; l < 3; ++l)
                if (sizes[r - 1][l]) ++lines;
            for (int l = 1; l < lines; ++l) g.InsertLine(r, l - 1);
            g.SetCellText(r, 0, 0, groups[r - 1]);
            for (int l = 0; l < lines; ++l) {
                g.SetCellText(r, 1, l, sizes[r - 1][l]);
                for (int c = 2; c < 5; ++c) g.SetCellText(r, c, l, std::to_string(80 + 4 * l + 10 * (c - 2)));
                g.SetLineData(r, l, r == 2 ? RGB(0, 0, 255) : RGB(255, 0, 0));
            }
            g.SetMarkedLine(r, 1 % lines);
        }
        g.SetMarkedRow(2);
        g.RecalcLayout();
        const QImage shot = g.RenderToImage();
        const QString name = transposed ? "grid_sizes_transposed.png" : "grid_sizes_normal.png";
        const QString golden = QDir(QMKVT_TEST_DATA).filePath(name);
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(name), "PNG");
        if (qEnvironmentVariableIsSet("QMKVT_UPDATE_GOLDEN")) shot.save(golden, "PNG");
        const QImage expected(golden);
        ASSERT_FALSE(expected.isNull()) << golden.toStdString();
        EXPECT_LT(GridPixelDifference(shot.convertToFormat(QImage::Format_RGB32),
                                      expected.convertToFormat(QImage::Format_RGB32)),
                  0.005)
            << name.toStdString();
        // The three groups follow each other along the layout's axis.
        const CRect a = g.GetRow(1)->Cell(0, 0)->GetRect(), c = g.GetRow(3)->Cell(0, 0)->GetRect();
        if (transposed) EXPECT_GT(c.left, a.right);
        else EXPECT_GT(c.top, a.bottom);
    }
}
