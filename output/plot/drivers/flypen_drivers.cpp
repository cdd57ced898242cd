#include "output/plot/drivers/flypen_drivers.h"

#include <cstdio>
#include <vector>

#include "output/plot/plot_out_file.h"

void CFlyPenDriver::Bytes(std::initializer_list<std::uint8_t> bytes) {
    const std::vector<std::uint8_t> v(bytes);
    out->Write(v.data(), v.size());
}

void CFlyPenDriver::PutHeaderStart(int w, int h) {
    std::vector<std::uint8_t> v{0x46, 0x31, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int value : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    out->Write(v.data(), v.size());
}

void CFlyPenDriver::PutPoint(int x, int y) {
    std::vector<std::uint8_t> v{0, 0, 1};
    for (int value : {x, y})
        for (int shift = 16; shift >= 0; shift -= 8) v.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    out->Write(v.data(), v.size());
}

void CFlyPenDriver::PutHeaderTail() { Bytes({0x80, 0x88}); }

void CTraceFlyPenDriver::PutHeaderTail() {
    Bytes({0x88, 0x84, 0x87, 0x80, 0x9E, 0x86});
    Bytes({0x80, 0x9F, 0x46});
    Bytes({0x88, 0x84, 0x87, 0x80, 0x9E, 0x86});
}

void CFlyPenDriver::SelectPen(int p, int t, double w, double l) { RecordPen(p, t == 0 ? 0 : 1, w, l); }

void CFlyPenDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    PutHeaderStart(w, h);
    PutHeaderTail();
    sentLineType = penDown = drawCount = 0;
}

int CFlyPenDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    PutHeaderStart(w, h);
    PutHeaderTail();
    sentLineType = penDown = drawCount = 0;
    return n;
}

void CFlyPenDriver::FrameAdvance() {
    Bytes({0x80, 0x9F});
    penDown = 0;
    Bytes({0x46, 0x1A, 0x00, 0x03, 0x01, 0x00, 0x00, 0x9F, 0x46, 0x9E, 0x9F, 0x46, 0x9E, 0x9F});
    const auto w = static_cast<std::uint32_t>(frameSize.cx);
    Bytes({0x46, 0x2F, std::uint8_t(w >> 16), std::uint8_t(w >> 8), std::uint8_t(w), 0x9F});
}

void CFlyPenDriver::EndPlot() {
    FrameAdvance();
    Bytes({0x46, 0x9E, 0x9F, 0x46, 0x9E, 0x9F, 0x49, 0x49, 0x53});
}

void CFlyPenDriver::PenUpTo(int x, int y) {
    const std::uint8_t typeByte = lineType == 0 ? 0x88 : 0x89;
    if (Restarts() && drawCount > 5) {
        Bytes({0x9F});
        PutHeaderStart(frameSize.cx, frameSize.cy);
        Bytes({0x80, typeByte});
        sentLineType = lineType;
        penDown = drawCount = 0;
    }
    if (sentLineType != lineType) {
        Bytes({0x80, typeByte});
        sentLineType = lineType;
    } else if (penDown) {
        Bytes({0x80});
    }
    PutPoint(x, y);
    penDown = 0;
}

void CFlyPenDriver::PenDownTo(int x, int y) {
    if (!penDown) Bytes({0x81});
    PutPoint(x, y);
    penDown = 1;
    ++drawCount;
}

// ---- ACCUPLOT ----

void CAccuPlotDriver::PutPacket(const std::string& text) {
    const auto n = static_cast<unsigned>(text.size());
    unsigned sum = n + 32 + 0x4E;
    for (char c : text) sum += static_cast<unsigned char>(c);
    sum &= 0xFFFF;
    std::string packet;
    packet += '\x05';
    packet += static_cast<char>(n + 32);
    packet += 'N';
    packet += text;
    packet += static_cast<char>(sum >> 8);
    packet += static_cast<char>(sum & 0xFF);
    packet.append(94 - n, ' ');
    Put(packet);
}

void CAccuPlotDriver::Queue(const std::string& text) {
    packetText += text;
    while (packetText.size() >= 94) {
        PutPacket(packetText.substr(0, 94));
        packetText.erase(0, 94);
    }
}

void CAccuPlotDriver::Send(const std::string& text) {
    Queue(text);
    if (packetText.empty()) return;
    PutPacket(packetText);
    packetText.clear();
}

void CAccuPlotDriver::SelectPen(int p, int t, double w, double l) {
    if (t != lineType) Queue(t != 0 ? "LT1;" : "LT0;");
    RecordPen(p, t, w, l);
}

namespace {

std::string AccuPlotText(const char* format, int a, int b, int c = 0, int d = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

}  // namespace

void CAccuPlotDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    for (int i = 0; i < 2; ++i) Queue(AccuPlotText("IN;IW%d,%d,%d,%d;SP0;", 0, 0, w, h));
}

int CAccuPlotDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    Queue(AccuPlotText("IN;IW%d,%d,%d,%d;SP0;", 0, 0, w, h));
    return n;
}

void CAccuPlotDriver::PenUpTo(int x, int y) { Queue(AccuPlotText("PU%d,%d;", x, y)); }
void CAccuPlotDriver::PenDownTo(int x, int y) { Queue(AccuPlotText("PD%d,%d;", x, y)); }

void CAccuPlotDriver::FrameAdvance() {
    Send("PU;");
    Send(AccuPlotText("IW%d,%d;PG;SP0;", frameSize.cx, 0));
}

void CAccuPlotDriver::EndPlot() {
    Send("PU;");
    Send(AccuPlotText(pageCounter == lastPage ? "IW%d,%d;PG;EF;" : "IW%d,%d;PG;SP0;", frameSize.cx + 1, 0));
}
