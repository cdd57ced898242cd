#include "output/plot/drivers/hpgl_drivers.h"

#include "output/plot/device_plot_dc.h"

// ---- Shared ----

void CHpglDriverBase::PutLineType(EHpglLineSet set, int type, double pattern) {
    const int len = RoundToInt(pattern);
    switch (set) {
        case EHpglLineSet::A:
        case EHpglLineSet::B: {
            const char* dashDot = set == EHpglLineSet::A ? "LT4,%d,1;" : "LT5,%d,1;";
            if (type == 0) Put("LT;");
            else if (type == 1 || type == 2) PutF("LT2,%d,1;", len);
            else if (type == 3) PutF(dashDot, len);
            return;
        }
        case EHpglLineSet::C:
            if (type == 0) Put("LT\r\n");
            else if (type == 1 || type == 2) PutF("LT2,%d,1\r\n", len);
            else if (type == 3) PutF("LT5,%d,1\r\n", len);
            return;
        case EHpglLineSet::D:
            if (type == 0) Put("LT\r\n");
            else if (type == 1) PutF("LT2,%d,1\r\n", len);
            else if (type == 2) PutF("LT7,%d,1\r\n", len);
            else if (type == 3) PutF("LT4,%d,1\r\n", len);
            return;
        case EHpglLineSet::E:
        case EHpglLineSet::F:
        case EHpglLineSet::G: {
            const double v = set == EHpglLineSet::E ? pattern : pattern / 10;
            if (type == 0) Put("LT;");
            else if (type == 1 || type == 2) PutF("LT2,%f,1;", v);
            else if (type == 3) PutF(set == EHpglLineSet::G ? "LT4,%f,1;" : "LT5,%f,1;", v);
            return;
        }
        case EHpglLineSet::H:
            if (type == 0) Put("LT;");
            else if (type == 1) Put("LT2,3,1;");
            else if (type == 2) Put("LT2,2,1;");
            return;
        case EHpglLineSet::I: {
            static const char* const kSetI[] = {"LT;", "LT3,40;", "LT2,20;", "LT5,50;"};
            if (type >= 0 && type <= 3) Put(kSetI[type]);
            return;
        }
        case EHpglLineSet::J: {
            static const char* const kSetJ[] = {"LT;", "LT3;", "LT1;", "LT4;"};
            if (type >= 0 && type <= 3) Put(kSetJ[type]);
            return;
        }
        case EHpglLineSet::K:
            Put(type == 0 ? "LT;" : "LT2,2,1;");
            return;
    }
}

// ---- HPGL/2 ----

void CHPGL2Driver::SelectPen(int p, int t, double w, double l) {
    if (p < 0) return;
    if (p != pen || Changed(t, l)) {
        PutF("SP%d\r\n", p);
        PutLineType(EHpglLineSet::C, t, l);
        PutF("PW%4.2f\r\n", w);
    }
    RecordPen(p, t, w, l);
}

void CHPGL2Driver::SelectCutTool(int, int t, double, double l) {
    PutF("SP%d\r\n", 4);
    if (Changed(t, l)) PutLineType(EHpglLineSet::C, t, l);
    pen = 4;
    cutToolSelected = 1;
}

void CHPGL2Driver::SetPenColor(int p, COLORREF c) {
    if (p < 0) return;
    if (p != pen || c != colour || colourDirty == 1)
        PutF("PC%d,%d,%d,%d\r\n", p, int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    colour = c;
    colourDirty = 0;
}

void CHPGL2Driver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    Put("\x1b%-1BBPIN\r\n");
    PutF("PS%d,%d\r\n", w, h);
    if (w < h) Put("RO90\r\n");
    Put("DFPAPU\r\n");
    PutF("SP%d\r\n", PenMod8(p));
    Put("PU0,0PD0,0\r\n");
}

int CHPGL2Driver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    PutF("DFSP%d\r\n", PenMod8(p));
    return n;
}

void CHPGL2ProjetDriver::SelectPen(int p, int t, double w, double l) {
    if (p < 0) return;
    if (p != pen) Put("SP1\r\n");
    if (Changed(t, l)) PutLineType(LineSet(), t, l);
    if (w != width) PutF("PW%4.2f\r\n", w);
    RecordPen(p, t, w, l);
}

void CHPGL2ProjetDriver::PutStart(int p) {
    Put("\x1b%-1BBPIN\r\n");
    Put("DFPAPU\r\n");
    PutF("SP%d\r\n", PenMod8(p));
    Put("PU0,0PD0,0\r\n");
}

void CHPGL2StreamJetDriver::PutStart(int p) {
    Put("IN\r\n");
    Put("DFPAPU\r\n");
    PutF("SP%d\r\n", PenMod8(p));
    Put("PU0,0PD0,0\r\n");
}

void CHPGL2ProjetDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    if (FirstPage()) PutStart(p);
    RollStep(w);
}

int CHPGL2ProjetDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    RollStep(w);
    return n;
}

void CHPGL2ProjetDriver::EndPlot() {
    if (LastPage()) Put("PUSP0PG;\r\n");
}

// ---- WILD ----

void CWildDriver::SelectPen(int p, int t, double w, double l) {
    if (p < 0) return;
    if (pen != 2) PutF("SP%d\r\n", 2);
    if (Changed(t, l)) PutLineType(EHpglLineSet::C, t, l);
    RecordPen(2, t, w, l);
}

void CWildDriver::SelectCutTool(int, int t, double, double l) {
    const bool other = pen != 1;
    if (other) Put("SP1;");
    if (other || Changed(t, l)) PutLineType(EHpglLineSet::J, t, l);
    pen = 1;
    lineType = t;
    patternLength = l;
    cutToolSelected = 1;
}

void CWildDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    Put("IN;DF;\r\n");
}

void CWildDriver::BeginVariablePlot(int w, int h, int advance) {
    CPlotterDriver::BeginVariablePlot(w, h, advance);
    Put("IN;DF;\r\n");
}

void CWildDriver::FrameAdvance() {
    PutF("FL %d\r\n", frameSize.cx);
    Put("FF;\r\n");
}

void CWildDriver::EndPlot() {
    PutF("PU%d,%d;\r\n", frameSize.cx, 0);
    Put("NR;");
}

// ---- Continuous roll ----

void CHpglRollDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    RollStep(w);
    if (FirstPage()) PutStart(p, w, h);
}

int CHpglRollDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    RollStep(w);
    return n;
}

void CHpglRollDriver::PutRollEnd(const char* tail) {
    if (!LastPage()) return;
    PutF("PU%d,%d;", rollLength, 0);
    Put(tail);
}

void CHpglRollDriver::SelectComparing(EHpglLineSet set, int p, int t, double w, double l) {
    if (Changed(t, l)) {
        PutLineType(set, t, l);
        lineType = t;
        patternLength = l;
    }
    if (p >= 0 && p != pen) {
        PutF("SP%d;", p);
        pen = p;
    }
    RecordPen(p, t, w, l);
}

void CHPGLLLDriver::PutStart(int p, int, int) {
    Put("IN;DF;");
    Put("PA;PU;");
    PutF("SP%d;", PenMod8(p));
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

void CHPGLLLDriver::FrameAdvance() {
    Put("PU;");
    PutOptionalNR();
}

void CHPGLCTDriver::PutStart(int p, int w, int h) {
    Put("IN;DF;");
    Put("PA;PU;");
    PutF("SP%d;", PenMod8(p));
    PutMove(false, frameOffsetX - w / 2, -h / 2);
    PutMove(true, frameOffsetX - w / 2, -h / 2);
}

void CHPGLCTDriver::EndPlot() {
    if (!LastPage()) return;
    PutF("PU%d,%d;SP0;", rollLength - frameSize.cx / 2, 0);
}

void CHPGLLiyuDriver::PutStart(int, int, int) {
    Put("IN;DF;");
    Put("PA;");
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

void CHPGLSBDriver::SelectPen(int p, int t, double w, double l) {
    if (p >= 0) {
        PutF("SP%d;", p);
        pen = p;
    }
    PutLineType(EHpglLineSet::A, t, l);
    RecordPen(p, t, w, l);
}

void CHPGLSBDriver::SelectCutTool(int p, int t, double, double) {
    if (p >= 0) PutLineType(EHpglLineSet::K, t, 0);
    cutToolSelected = 1;
}

void CHPGLSBDriver::PutStart(int, int, int) {
    Put("IN;");
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

void CHPGLLingqiDriver::PutStart(int, int, int) {
    Put("IN;DF;");
    Put("PA;");
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

// ---- Joined runs ----

void CHPGLEvolutionDriver::CloseRun() {
    if (runOpen) Put(";");
    runOpen = 0;
}

void CHPGLEvolutionDriver::SelectPen(int p, int t, double w, double l) {
    CloseRun();
    CHPGLSBDriver::SelectPen(p, t, w, l);
}

void CHPGLEvolutionDriver::SelectCutTool(int p, int t, double w, double l) {
    CloseRun();
    CHPGLSBDriver::SelectCutTool(p, t, w, l);
}

void CHPGLEvolutionDriver::SetPenColor(int p, COLORREF c) {
    CloseRun();
    CPlotterDriver::SetPenColor(p, c);
}

void CHPGLEvolutionDriver::BeginPlot(int w, int h, int p) {
    CloseRun();
    CHpglRollDriver::BeginPlot(w, h, p);
}

int CHPGLEvolutionDriver::BeginFrame(int w, int h, int p) {
    CloseRun();
    return CHpglRollDriver::BeginFrame(w, h, p);
}

void CHPGLEvolutionDriver::FrameAdvance() {
    CloseRun();
    PutOptionalNR();
}

void CHPGLEvolutionDriver::EndPlot() {
    CloseRun();
    PutRollEnd("SP0;PG;");
}

void CHPGLEvolutionDriver::PenUpTo(int x, int y) {
    CloseRun();
    PutMove(false, x + frameOffsetX, y);
}

void CHPGLEvolutionDriver::PenDownTo(int x, int y) {
    PutF(runOpen ? ",%d,%d" : "PD%d,%d", x + frameOffsetX, y);
    runOpen = 1;
}

void CHPGLEvolutionDriver::PutStart(int, int, int) {
    Put("IN;DF;");
    Put("PA;");
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

// ---- Sheet per row with ";" ----

void CHPGLLLFrpgDriver::SelectPen(int p, int t, double w, double l) {
    if (Changed(t, l)) PutLineType(EHpglLineSet::B, t, l);
    if (p >= 0 && p != pen) PutF("SP%d;", p);
    RecordPen(p, t, w, l);
}

void CHPGLCTFrpgDriver::SelectPen(int p, int t, double w, double l) {
    if (Changed(t, l)) PutLineType(EHpglLineSet::A, t, l);
    if (p >= 0 && p != pen) PutF("SP%d;", p);
    RecordPen(p, t, w, l);
}

void CHPGLLLFrpgDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    Put("IN;DF;");
    Put("PA;PU;");
    PutF("SP%d;", PenMod8(p));
}

void CHPGLLLFrpgDriver::FrameAdvance() {
    Put("PU;SP0;FR;PG;");
    if (option14) Put("NR;");
}

void CHPGLLLFrpgDriver::EndPlot() {
    PutF("PU%d,%d;", frameSize.cx, frameSize.cy);
    Put("PU;SP0;FR;PG;");
}

void CHPGLCTFrpgDriver::EndPlot() {
    PutF("PU%d,%d;", frameSize.cx, -frameSize.cy);
    Put("PUSP0;");
}

void CHPGLQMPDriver::SelectPen(int p, int t, double w, double l) {
    if (Changed(t, l)) PutLineType(EHpglLineSet::B, t, l);
    if (p >= 0 && p != pen) PutF("SP%d;", p);
    RecordPen(p, t, w, l);
}

void CHPGLQMPDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    PutF("IN;PU%d,%d;", 0, 0);
}

int CHPGLQMPDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    PutF("IN;PU%d,%d;", 0, 0);
    return n;
}

void CHPGLQMPDriver::FrameAdvance() {
    PutF("PU%d,%d;PG;", frameSize.cx, 0);
    if (option14) Put("NR;");
}

// ---- Knife plotters ----

void CHPGLMutohDriver::SelectPen(int p, int t, double w, double l) {
    bool wrote = false;
    if (p >= 0 && p != pen) {
        PutF("SP%d;", p);
        pen = p;
        wrote = true;
    }
    if (wrote || Changed(t, l)) PutLineType(EHpglLineSet::A, t, l);
    RecordPen(p, t, w, l);
}

void CHPGLMutohDriver::SelectCutTool(int, int t, double, double l) {
    const bool other = pen != 2;
    if (other) Put("SP2;");
    if (other || Changed(t, l)) PutLineType(EHpglLineSet::G, t, l);
    pen = 2;
    lineType = t;
    patternLength = l;
    cutToolSelected = 1;
}

void CHPGLMutohDriver::BeginPlot(int w, int h, int p) {
    CPlotterDriver::BeginPlot(w, h, p);
    const int L = context ? context->Extent().cx : 0;
    frameOffsetX = RoundToInt(-L / 2.0);
    rollLength = frameOffsetX + w;
    maxX = 0;
    if (!FirstPage()) return;
    Put("IN;DF;");
    PutF("PA;PU;PS%d;", L);
    if (p >= 0) {
        PutF("SP%d;", PenMod8(p));
        pen = PenMod8(p);
    }
}

int CHPGLMutohDriver::BeginFrame(int w, int h, int p) {
    const int n = CPlotterDriver::BeginFrame(w, h, p);
    frameOffsetX = rollLength;
    rollLength += w;
    maxX = 0;
    return n;
}

void CHPGLMutohDriver::EndPlot() {
    if (LastPage()) PutF("PU%d,%d;SP0;PG;", frameOffsetX + maxX, 0);
}

void CHPGLMutohDriver::PenUpTo(int x, int y) {
    PutMove(false, x + frameOffsetX, y - frameSize.cy / 2);
    if (x > maxX) maxX = x;
}

void CHPGLMutohDriver::PenDownTo(int x, int y) {
    PutMove(true, x + frameOffsetX, y - frameSize.cy / 2);
    if (x > maxX) maxX = x;
}

void CHPGLAsc137ADriver::SelectPen(int p, int t, double w, double l) {
    Put("SP1;");
    if (pen != 1 || Changed(t, l)) PutLineType(LineSet(), t, l);
    RecordPen(p, t, w, l);
}

void CHPGLAsc137ADriver::SelectCutTool(int, int t, double, double l) {
    Put("SP2;");
    if (pen != 2 || Changed(t, l)) PutLineType(LineSet(), t, l);
    pen = 2;
    lineType = t;
    patternLength = l;
    cutToolSelected = 1;
}

void CHPGLAsc137ADriver::EndPlot() {
    if (!LastPage()) return;
    PutF("PU%d,%d;PU;", rollLength, 0);
    Put("!PG400;EC;PG2;");
}

void CHPGLAsc137ADriver::PutStart(int, int, int) {
    Put("IN;");
    Put("SP1;PA;");
    pen = 1;
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

void CHPGLGraphtecDriver::PutStart(int, int, int) {
    Put("IN;DF;");
    Put("SP1;PA;");
    pen = 1;
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

void CHPGLGraphtecNewDriver::SelectPen(int, int t, double, double l) {
    const bool other = pen != 1;
    if (other) Put("SP1;");
    if (other || Changed(t, l)) PutLineType(EHpglLineSet::I, t, l);
    pen = 1;
    lineType = t;
    patternLength = l;
    cutToolSelected = 0;
}

void CHPGLGraphtecNewDriver::SelectCutTool(int, int, double, double l) {
    if (pen != 2) {
        Put("SP2;");
        Put("LT;");
    }
    pen = 2;
    lineType = 0;
    patternLength = l;
    cutToolSelected = 1;
}

void CHPGLGraphtecNewDriver::PutStart(int, int, int) {
    Put("IN;");
    Put("IP0,0,1000,1000;");
    Put("SC0,1000,0,1000;");
    Put("SP1;LT;");
    pen = 1;
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

void CHPGLAokeDriver::SelectPen(int p, int t, double w, double l) {
    PutF("SP%d;", p);
    pen = p;
    if (t != lineType) {
        PutLineType(EHpglLineSet::H, t, l);
        lineType = t;
    }
    RecordPen(p, t, w, l);
}

void CHPGLAokeDriver::SelectCutTool(int, int, double, double) {
    PutF("SP%d;", 4);
    Put("LT;");
    pen = 4;
    lineType = 0;
    cutToolSelected = 1;
}

void CHPGLAokeDriver::SelectAltTool(int, int, double, double) {
    PutF("SP%d;", 2);
    Put("LT;");
    pen = 2;
    lineType = 0;
    cutToolSelected = 0;
}

void CHPGLAokeDriver::PutStart(int p, int, int) {
    Put("IN;DF;");
    Put("PA;PU;");
    PutF("SP%d;", PenMod8(p));
    PutMove(false, frameOffsetX, 0);
    PutMove(true, frameOffsetX, 0);
}

void CHPGLLituDriver::CloseRun() {
    if (runOpen) Put(";");
    runOpen = 0;
}

void CHPGLLituDriver::SelectPen(int p, int t, double w, double l) {
    CloseRun();
    if (p != pen) {
        PutF("SP%d;", p);
        pen = p;
    }
    if (t != lineType) {
        PutLineType(EHpglLineSet::H, t, l);
        lineType = t;
    }
    RecordPen(p, t, w, l);
}

void CHPGLLituDriver::SelectCutTool(int, int, double, double) {
    CloseRun();
    if (pen != 4 || lineType != 0) {
        PutF("SP%d;", 4);
        Put("LT;");
        pen = 4;
        lineType = 0;
    }
    cutToolSelected = 1;
}

void CHPGLLituDriver::SelectAltTool(int, int, double, double) {
    CloseRun();
    if (pen != 3 || lineType != 0) {
        PutF("SP%d;", 3);
        Put("LT;");
        pen = 3;
        lineType = 0;
    }
    cutToolSelected = 1;
}

void CHPGLLituDriver::BeginPlot(int w, int h, int p) {
    CloseRun();
    CPlotterDriver::BeginPlot(w, h, p);
    if (!FirstPage()) return;
    Put("IN;DF;");
    Put("PA;PU;");
    PutF("SP%d;", PenMod8(p));
    PutMove(false, 0, 0);
    PutMove(true, 0, 0);
}

int CHPGLLituDriver::BeginFrame(int w, int h, int p) {
    CloseRun();
    return CPlotterDriver::BeginFrame(w, h, p);
}

void CHPGLLituDriver::FrameAdvance() {
    CloseRun();
    if (option14) Put("PG;");
}

void CHPGLLituDriver::EndPlot() {
    CloseRun();
    if (LastPage()) PutF("PU%d,%d;SP0;", 0, 0);
}

void CHPGLLituDriver::PenUpTo(int x, int y) {
    CloseRun();
    PutMove(false, x, y);
}

void CHPGLLituDriver::PenDownTo(int x, int y) {
    PutF(runOpen ? ",%d,%d" : "PD%d,%d", x, y);
    runOpen = 1;
}
