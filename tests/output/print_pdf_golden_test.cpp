// The prints as PDF files: each page rendered to a picture by an outside
// PDF reader (pdftoppm) and compared with its golden picture, with a
// tolerance for the reader's antialiasing.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "every_kind_style.h"
#include "model/document/style_transfer.h"
#include "model/size_table_row.h"
#include "model/style.h"
#include "output/print/cutting_list_print.h"
#include "output/print/pattern_print.h"
#include "output/print/size_table_print.h"

namespace {

// The pages of the PDF at 50 dots per inch, first page first.
std::vector<QImage> RenderPdfPages(const std::string& pdf) {
    const std::string stem = pdf.substr(0, pdf.size() - 4);
    for (int p = 1; p < 100; ++p) std::filesystem::remove(stem + "-" + std::to_string(p) + ".png");
    const std::string command = "pdftoppm -r 50 -png '" + pdf + "' '" + stem + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<QImage> pages;
    for (int p = 1; p < 100; ++p) {
        // pdftoppm numbers the pages with as many digits as the last one has.
        QImage page;
        for (const std::string& number : {std::to_string(p), (p < 10 ? "0" : "") + std::to_string(p)})
            if (page.load(QString::fromStdString(stem + "-" + number + ".png"))) break;
        if (page.isNull()) break;
        pages.push_back(page.convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

// Pixels whose grey differs by more than a quarter of the range.
int DifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64) ++n;
    return n;
}

int InkOf(const QImage& page) {
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) ++n;
    return n;
}

// Writes the PDF, renders it and compares every page with
// <name>-<page>.png among the test data (QMKVT_WRITE_GOLDEN=1 writes them).
void ExpectPdfMatchesGolden(const std::string& name, int expectedPages,
                            const std::function<bool(const std::string&, std::string&)>& print) {
    ASSERT_EQ(std::system("command -v pdftoppm >/dev/null"), 0) << "pdftoppm is missing: scripts/install-deps.sh installs it";
    const std::string pdf = testing::TempDir() + "golden_" + name + ".pdf";
    std::string error;
    ASSERT_TRUE(print(pdf, error)) << name << ": " << error;
    const std::vector<QImage> pages = RenderPdfPages(pdf);
    ASSERT_EQ(static_cast<int>(pages.size()), expectedPages) << name;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString golden = QString("%1/%2-%3.png").arg(QMKVT_TEST_DATA).arg(QString::fromStdString(name)).arg(i + 1);
        if (std::getenv("QMKVT_WRITE_GOLDEN")) pages[i].save(golden);
        const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), pages[i].size()) << golden.toStdString();
        EXPECT_GT(InkOf(pages[i]), 200) << name << " page " << i + 1;
        EXPECT_LT(DifferingPixels(pages[i], expected), pages[i].width() * pages[i].height() / 200)
            << name << " page " << i + 1;
    }
}

std::unique_ptr<CGStyle> GoldenSizeTableStyle() {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    style->SetStyleName("coat");
    for (int s = 0; s < 7; ++s) style->InsertSize(s, "S" + std::to_string(s), 0, 1, "A", s < 2);
    for (int r = 0; r < 12; ++r) {
        CGSizeTableRow* row = style->AddSizeTableRow("R" + std::to_string(r));
        for (int s = 0; s < 7; ++s) row->SetValue(s, (r + 1) * 1000 + s * 100);
    }
    return style;
}

}  // namespace

TEST(PrintPdfGolden, PiecesFittedToAPage) {
    auto style = MakeEveryKindStyle(0);
    CPrintPatternView view(*style, PrintPatternSettings{}, std::vector<int>(style->GetSizeCount(), 1),
                           {true, false, false});
    ExpectPdfMatchesGolden("pdf_patterns", 1, [&](const std::string& pdf, std::string& error) {
        return PrintPatternsToPdf(view, pdf, error);
    });
}

TEST(PrintPdfGolden, SizeTableOverColumnPagesWithHeaderAndFooter) {
    auto style = GoldenSizeTableStyle();
    CPrintSizeTableView view(*style, "coat.kvt");
    view.SetDate("2026-12-18");
    ASSERT_EQ(view.ColumnPages(), 2);
    ExpectPdfMatchesGolden("pdf_size_table", view.PageCount(), [&](const std::string& pdf, std::string& error) {
        return PrintSizeTableToPdf(view, pdf, error);
    });
}

TEST(PrintPdfGolden, CuttingListAPagePerPiece) {
    auto style = MakeEveryKindStyle(0);
    InsertStyleAt(*style, *MakeEveryKindStyle(1), 150000, 0);
    CPrintPatternInfoView view(*style, true, "every kind.kvt", "");
    view.SetDate("2026-12-18");
    ASSERT_EQ(view.PageCount(), 2);
    ExpectPdfMatchesGolden("pdf_cutting_list", view.PageCount(), [&](const std::string& pdf, std::string& error) {
        return PrintCuttingListToPdf(view, pdf, error);
    });
    // The second piece is shown folded: its picture, mirrored half and all,
    // stays inside the form, which begins 28 mm from the paper's edge.
    for (const QImage& page : RenderPdfPages(testing::TempDir() + "golden_pdf_cutting_list.pdf"))
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < 28 * 50 / 25.4 - 2; ++x) ASSERT_GT(qGray(page.pixel(x, y)), 200) << x << " " << y;
}
