#include "output/plot/drivers/qm_plot_file_driver.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "output/plot/device_plot_dc.h"
#include "output/plot/drivers/qm_plot_file_format.h"
#include "output/plot/plot_out_file.h"
#include "platform/zip_memory.h"

void CQMPlotFileDriver::Int(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) Byte(static_cast<std::uint8_t>(u >> shift));
}

void CQMPlotFileDriver::Real(double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int shift = 56; shift >= 0; shift -= 8) Byte(static_cast<std::uint8_t>(u >> shift));
}

void CQMPlotFileDriver::PointRecord(std::uint8_t code, int x, int y) {
    Byte(code);
    Int(x);
    Int(y);
    Flush();
}

void CQMPlotFileDriver::Flush() {
    using namespace qmplot;
    if (padToBlock) {
        const std::size_t rest = pending.size() % kBlockData;
        pending.insert(pending.end(), rest == 0 ? kBlockData : kBlockData - rest, 0);
    }
    std::size_t at = 0;
    while (pending.size() - at >= static_cast<std::size_t>(kBlockData)) {
        std::uint8_t block[kBlockSize];
        const std::uint8_t* data = &pending[at];
        const int checkLength = firstBlock ? kCheckFirst : kCheckLater;
        unsigned partial = 0, total = 0;
        for (int j = 0; j < kBlockData; ++j) {
            total += data[j];
            if (j < checkLength) partial += data[j];
        }
        block[0] = static_cast<std::uint8_t>(partial & 0xFF);
        block[1] = static_cast<std::uint8_t>((partial >> 8) & 0xFF);
        for (int j = 2; j < 2 + kBlockData; ++j)
            block[j] = static_cast<std::uint8_t>(data[j - 2] ^ block[j % 2] ^ (j % 2 ? kScrambleOdd : kScrambleEven));
        const unsigned trailer = (total & 0xFFFF) ^ kTrailerXor;
        block[254] = static_cast<std::uint8_t>(trailer >> 8);
        block[255] = static_cast<std::uint8_t>(trailer & 0xFF);
        block[0] ^= block[254];
        block[1] ^= block[255];
        out->Write(block, sizeof block);
        firstBlock = false;
        at += kBlockData;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
}

void CQMPlotFileDriver::SelectPen(int p, int t, double w, double l) {
    p = p == 2 ? 2 : 1;
    const bool penDiffers = p != pen;
    if (penDiffers) {
        Byte(qmplot::kPen);
        Byte(static_cast<std::uint8_t>(p));
        Flush();
    }
    if (penDiffers || t != lineType || l != patternLength) {
        Byte(qmplot::kLineType);
        Byte(static_cast<std::uint8_t>(t ^ qmplot::kLineTypeXor));
        Flush();
    }
    RecordPen(p, t, w, l);
}

void CQMPlotFileDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    out->Write(qmplot::kMagic, sizeof qmplot::kMagic);
    out->Write(qmplot::kTitle, sizeof qmplot::kTitle - 1);
    Byte(qmplot::kBeginFrame);
    Flush();
    if (pen != -1) SelectPen(pen, lineType, width, patternLength);
}

int CQMPlotFileDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    Byte(qmplot::kBeginFrame);
    Flush();
    if (pen == -1) {
        Byte(qmplot::kPen);
        Byte(1);
        Flush();
    } else {
        SelectPen(pen, lineType, width, patternLength);
    }
    PointRecord(qmplot::kMove, 0, 0);
    return n;
}

void CQMPlotFileDriver::EndPlot() {
    PointRecord(qmplot::kMove, frameSize.cx, 0);
    padToBlock = true;
    Byte(qmplot::kEndFrame);
    Flush();
}

void CQMPlotFileDriver::EndPlotFeed(std::uint32_t value) {
    PointRecord(qmplot::kMove, static_cast<int>(value), 0);
    Byte(qmplot::kEndFrame);
    Flush();
}

void CQMPlotFileDriver::FrameAdvance() { FrameAdvanceFeed(frameSize.cx); }

void CQMPlotFileDriver::FrameAdvanceFeed(int feed) {
    PointRecord(qmplot::kMove, feed, 0);
    Byte(qmplot::kEndFrame);
    Flush();
}

void CQMPlotFileDriver::TextAt(int x, int y, const std::string& text) {
    const LOGFONT font = context ? context->CurrentFont() : LOGFONT{};
    const double units = GetUnitsPerMM() * 10;
    Byte(qmplot::kFont);
    Int(font.lfEscapement);
    Byte(font.lfItalic);
    Int(font.lfWeight);
    Byte(qmplot::kFontSizes);
    Real(font.lfWidth == 0 ? 0.0 : std::abs(font.lfWidth) / units);
    Real(font.lfHeight == 0 ? 0.5 : std::abs(font.lfHeight) / units);
    Byte(qmplot::kFontFace);
    const std::string face = font.lfFaceName.substr(0, font.lfFaceName.find('\0'));
    Int(static_cast<std::int32_t>(face.size()));
    for (char c : face) Byte(static_cast<std::uint8_t>(c));
    Flush();
    Byte(qmplot::kText);
    Int(static_cast<std::int32_t>(text.size()));
    Int(x);
    Int(y);
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
    Flush();
}

void CQMPlotFileDriver::PlotImage(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int flag, int colour,
                                  int w, int h, int stride, int pixelFormat, const std::uint8_t* bits) {
    Byte(qmplot::kImage);
    for (int v : {x1, y1, x2, y2, x3, y3, x4, y4, flag, colour, w, h, stride, pixelFormat}) Int(v);
    Flush();
    std::vector<std::uint8_t> archive;
    if (bits && h > 0 && stride > 0) archive = ZipToMemory(bits, static_cast<std::size_t>(h) * stride);
    Int(static_cast<std::int32_t>(archive.size()));
    Flush();
    for (std::uint8_t b : archive) Byte(b);
    Flush();
}
