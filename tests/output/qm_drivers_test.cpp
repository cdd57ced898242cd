#include <gtest/gtest.h>

#include <cmath>

#include "output/plot/drivers/qm_hpgl_drivers.h"
#include "output/plot/drivers/qm_plot_file_format.h"
#include "plot_test_support.h"

namespace {

// Unpacks the blocks of a QM plot file into its record bytes, checking the
// header and each block's sums; false names the fault.
testing::AssertionResult UnpackQmPlotFile(const std::string& file, std::vector<std::uint8_t>& records) {
    using namespace qmplot;
    const std::string head = std::string(reinterpret_cast<const char*>(kMagic), 3) + kTitle;
    if (file.compare(0, head.size(), head) != 0) return testing::AssertionFailure() << "header";
    if ((file.size() - head.size()) % kBlockSize != 0) return testing::AssertionFailure() << "partial block";
    bool first = true;
    for (std::size_t at = head.size(); at < file.size(); at += kBlockSize) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(file.data() + at);
        const std::uint8_t check[2] = {static_cast<std::uint8_t>(b[0] ^ b[254]), static_cast<std::uint8_t>(b[1] ^ b[255])};
        unsigned total = 0, partial = 0;
        for (int j = 2; j < 254; ++j) {
            const auto d = static_cast<std::uint8_t>(b[j] ^ check[j % 2] ^ (j % 2 ? kScrambleOdd : kScrambleEven));
            records.push_back(d);
            total += d;
            if (j - 2 < (first ? kCheckFirst : kCheckLater)) partial += d;
        }
        if (static_cast<unsigned>(((b[254] << 8) | b[255]) ^ kTrailerXor) != (total & 0xFFFF)) return testing::AssertionFailure() << "sum";
        if (static_cast<unsigned>(check[0] | (check[1] << 8)) != (partial & 0xFFFF)) return testing::AssertionFailure() << "check value";
        first = false;
    }
    return testing::AssertionSuccess();
}

std::vector<std::uint8_t> QmInt(int v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}

}  // namespace

TEST(QmHpglDrivers, PenDownRunsBreakAtCorners) {
    DriverUnderTest d("HPGL_QM");
    d->PenUpTo(0, 0);
    d->PenDownTo(100, 0);
    d->PenDownTo(200, 0);
    d->PenDownTo(200, 100);
    d->PenUpTo(0, 0);
    EXPECT_EQ(d.Bytes(), "PU0,0;PD100,0,200,0;PD200,100;PU0,0;");
}

TEST(QmHpglDrivers, JoinAngleAndStrokeText) {
    // A turn just under the limit joins; the limit itself starts a new run;
    // stroking a letter widens the limit sevenfold.
    struct Case {
        double degrees;
        int strokeText;
        bool joins;
    } cases[] = {{7.9, 0, true}, {8.5, 0, false}, {55.0, 1, true}, {57.0, 1, false}};
    for (const Case& c : cases) {
        DriverUnderTest d("HPGL_QM");
        d->SetStrokeTextActive(c.strokeText);
        d->PenUpTo(0, 0);
        d->PenDownTo(10000, 0);
        d->PenDownTo(20000, 0);   // state 2
        const double a = c.degrees * M_PI / 180;
        d->PenDownTo(20000 + static_cast<int>(std::lround(10000 * std::cos(a))),
                     static_cast<int>(std::lround(10000 * std::sin(a))));
        const std::string bytes = d.Bytes();
        EXPECT_EQ(bytes.find(";PD", bytes.find("PD") + 1) == std::string::npos, c.joins) << c.degrees << ": " << bytes;
    }
}

TEST(QmHpglDrivers, LabelsAndFrames) {
    DriverUnderTest mj("HPGL_QM_MJ");
    mj->BeginFrame(4000, 2000, 1);
    mj->TextAt(10, 20, "AB");
    EXPECT_EQ(mj.Bytes(), "IN;SP1;PU0,0;PU10,20;PA10,20;DI1.000000,0.000000;SI0.500000,0.500000;LO3;LBAB\x03");

    DriverUnderTest qm("HPGL_QM");
    qm->PenDownTo(5, 5);
    qm->SetPenColor(1, 0);   // closes the run, writes nothing else
    EXPECT_EQ(qm.Bytes(), "PD5,5;");
}

TEST(QmPlotFile, EmptyPlotIsHeaderAndOneBlock) {
    DriverUnderTest d("HPGL_QM_GL");
    d->SetPageRange(0, 0);
    d->BeginPlot(4000, 2000, 1);
    d->EndPlot();
    const std::string file = d.Bytes();
    EXPECT_EQ(file.size(), 20u + 256u);
    std::vector<std::uint8_t> records;
    ASSERT_TRUE(UnpackQmPlotFile(file, records));
    std::vector<std::uint8_t> expected{qmplot::kBeginFrame, qmplot::kMove};
    for (int v : {4000, 0})
        for (std::uint8_t b : QmInt(v)) expected.push_back(b);
    expected.push_back(qmplot::kEndFrame);
    expected.resize(252, 0);
    EXPECT_EQ(records, expected);
}

TEST(QmPlotFile, PensTextAndLargeImages) {
    DriverUnderTest d("HPGL_QM_GL");
    d->BeginPlot(4000, 2000, 1);
    d->SelectPen(5, 0, 0.35, 3.0);
    d->SelectPen(7, 0, 0.35, 3.0);   // still pen 1: nothing
    d->TextAt(1, 2, "Hi");
    // Noise that does not compress: an archive far longer than half the ring.
    std::vector<std::uint8_t> pixels(64 * 64 * 4);
    std::uint32_t seed = 12345;
    for (auto& p : pixels) p = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    d->PlotImage(0, 0, 0, 64, 64, 0, 64, 64, 0, 0, 64, 64, 256, 0, pixels.data());
    d->EndPlot();
    std::vector<std::uint8_t> records;
    ASSERT_TRUE(UnpackQmPlotFile(d.Bytes(), records));
    const std::vector<std::uint8_t> pen{qmplot::kPen, 1, qmplot::kLineType, qmplot::kLineTypeXor};
    EXPECT_TRUE(std::search(records.begin(), records.end(), pen.begin(), pen.end()) == records.begin() + 1);
    // The font record: no escapement, upright, weight 400, width 0, height 0.5.
    std::vector<std::uint8_t> font{qmplot::kFont, 0, 0, 0, 0, 0, 0, 0, 1, 0x90, qmplot::kFontSizes};
    auto at = std::search(records.begin(), records.end(), font.begin(), font.end());
    ASSERT_NE(at, records.end());
    const std::vector<std::uint8_t> sizes{0, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(sizes.begin(), sizes.end(), at + font.size()));
    EXPECT_GT(records.size(), pixels.size());
}
