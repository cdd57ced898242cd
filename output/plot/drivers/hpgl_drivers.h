// The HPGL and HPGL/2 plotter and knife-plotter drivers. They differ in
// strings and in how frames are laid out: sheet per row (each row of frames
// initialises the plotter) or continuous roll (all frames end to end along x
// in one command stream, with a running x offset).
#pragma once

#include "output/plot/plotter_driver.h"

// Line-type instruction sets of the dialects; see HpglLineTypeText.
enum class EHpglLineSet { A, B, C, D, E, F, G, H, I, J, K };

class CHpglDriverBase : public CPlotterDriver {
public:
    CHpglDriverBase(CPlotOutFile* out, CDevicePlotDC* context) : CPlotterDriver(out, context) {
        pen = -1;
        lineType = -1;
        width = -1.0;
    }
    double GetUnitsPerMM() override { return 40.0; }

protected:
    // Writes the line-type instruction of the set for the type and pattern
    // length; a type outside 0 to 3 writes nothing (set K: any nonzero type).
    void PutLineType(EHpglLineSet set, int type, double pattern);
    bool Changed(int type, double pattern) const { return type != lineType || pattern != patternLength; }
    bool FirstPage() const { return pageCounter == firstPage; }
    bool LastPage() const { return pageCounter == lastPage; }
    static int PenMod8(int p) { return p % 8; }
    // The continuous-roll step of BeginPlot and BeginFrame.
    void RollStep(int w) {
        frameOffsetX = rollLength;
        rollLength += w;
    }
    // "PU%d,%d;" / "PD%d,%d;".
    void PutMove(bool down, int x, int y) { PutF(down ? "PD%d,%d;" : "PU%d,%d;", x, y); }

    int frameOffsetX = 0;
    int rollLength = 0;
};

// "HPGL/2", "HPGL/2_1PAGE": sheet per row, CR LF after each instruction.
class CHPGL2Driver : public CHpglDriverBase {
public:
    using CHpglDriverBase::CHpglDriverBase;
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void SelectCutTool(int pen, int lineType, double width, double patternLength) override;
    void SetPenColor(int pen, COLORREF colour) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void FrameAdvance() override { Put("PU;FR;\r\n"); }
    void EndPlot() override { Put("PUSP0PG;\r\n"); }
    void PenUpTo(int x, int y) override { PutF("PU%d,%d\r\n", x, y); }
    void PenDownTo(int x, int y) override { PutF("PD%d,%d\r\n", x, y); }
};

// "HPGL/2_PROJET" and (with its own set and start) "HPGL/2_STREAMJET": continuous roll.
class CHPGL2ProjetDriver : public CHpglDriverBase {
public:
    using CHpglDriverBase::CHpglDriverBase;
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override { PutF("PU%d,%d\r\n", x + frameOffsetX, y); }
    void PenDownTo(int x, int y) override { PutF("PD%d,%d\r\n", x + frameOffsetX, y); }

protected:
    virtual EHpglLineSet LineSet() const { return EHpglLineSet::C; }
    virtual void PutStart(int pen);
};

class CHPGL2StreamJetDriver : public CHPGL2ProjetDriver {
public:
    using CHPGL2ProjetDriver::CHPGL2ProjetDriver;

protected:
    EHpglLineSet LineSet() const override { return EHpglLineSet::D; }
    void PutStart(int pen) override;
};

// "WILD": 100 units per mm, one pen for drawing and one knife.
class CWildDriver : public CHpglDriverBase {
public:
    using CHpglDriverBase::CHpglDriverBase;
    double GetUnitsPerMM() override { return 100.0; }
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void SelectCutTool(int pen, int lineType, double width, double patternLength) override;
    void SetPenColor(int, COLORREF) override {}
    void BeginPlot(int w, int h, int pen) override;
    void BeginVariablePlot(int w, int h, int advance) override;
    void FrameAdvance() override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override { PutF("PU%d,%d\r\n", x, y); }
    void PenDownTo(int x, int y) override { PutF("PD%d,%d\r\n", x, y); }
};

// The ";"-terminated continuous-roll dialects share their moves and roll;
// each tells its start, frame advance and end.
class CHpglRollDriver : public CHpglDriverBase {
public:
    using CHpglDriverBase::CHpglDriverBase;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void PenUpTo(int x, int y) override { PutMove(false, x + frameOffsetX, y); }
    void PenDownTo(int x, int y) override { PutMove(true, x + frameOffsetX, y); }

protected:
    // The start of the plot, written at its first frame after the roll step.
    virtual void PutStart(int pen, int w, int h) = 0;
    void PutOptionalNR(const char* text = "NR;") {
        if (option14) Put(text);
    }
    // "PU%d,%d;" + tail at the end of the roll, at its last frame.
    void PutRollEnd(const char* tail);
    // Selection through a comparing set: line type when changed, then the pen.
    void SelectComparing(EHpglLineSet set, int pen, int lineType, double width, double patternLength);
};

class CHPGLLLDriver : public CHpglRollDriver {
public:
    using CHpglRollDriver::CHpglRollDriver;
    double GetUnitsPerMM() override { return 1000.0 / 25.4; }
    void SelectPen(int p, int t, double w, double l) override { SelectComparing(EHpglLineSet::B, p, t, w, l); }
    void FrameAdvance() override;
    void EndPlot() override { PutRollEnd("PG;"); }

protected:
    void PutStart(int pen, int w, int h) override;
};

class CHPGLQMQDriver : public CHPGLLLDriver {
public:
    using CHPGLLLDriver::CHPGLLLDriver;
    double GetUnitsPerMM() override { return 40.0; }
    int GetExtendedFlag() override { return 1; }
};

// Centred origin on the roll.
class CHPGLCTDriver : public CHpglRollDriver {
public:
    using CHpglRollDriver::CHpglRollDriver;
    double GetUnitsPerMM() override { return 1000.0 / 25.4; }
    void SelectPen(int p, int t, double w, double l) override { SelectComparing(EHpglLineSet::A, p, t, w, l); }
    void FrameAdvance() override { PutOptionalNR(); }
    void EndPlot() override;
    void PenUpTo(int x, int y) override { PutMove(false, x + frameOffsetX - frameSize.cx / 2, y - frameSize.cy / 2); }
    void PenDownTo(int x, int y) override { PutMove(true, x + frameOffsetX - frameSize.cx / 2, y - frameSize.cy / 2); }

protected:
    void PutStart(int pen, int w, int h) override;
};

// Sheet per row with ";".
class CHPGLLLFrpgDriver : public CHpglDriverBase {
public:
    using CHpglDriverBase::CHpglDriverBase;
    void SelectPen(int p, int t, double w, double l) override;
    void BeginPlot(int w, int h, int pen) override;
    void FrameAdvance() override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override { PutMove(false, x, y); }
    void PenDownTo(int x, int y) override { PutMove(true, x, y); }
};

class CHPGLCTFrpgDriver : public CHPGLLLFrpgDriver {
public:
    using CHPGLLLFrpgDriver::CHPGLLLFrpgDriver;
    void SelectPen(int p, int t, double w, double l) override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override { PutMove(false, x - frameSize.cx / 2, y - frameSize.cy / 2); }
    void PenDownTo(int x, int y) override { PutMove(true, x - frameSize.cx / 2, y - frameSize.cy / 2); }
};

class CHPGLQMPDriver : public CHpglDriverBase {
public:
    using CHpglDriverBase::CHpglDriverBase;
    int GetExtendedFlag() override { return 1; }
    void SelectPen(int p, int t, double w, double l) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void FrameAdvance() override;
    void EndPlot() override { PutF("PU%d,%d;PG;", frameSize.cx, 0); }
    void PenUpTo(int x, int y) override { PutMove(false, x, y); }
    void PenDownTo(int x, int y) override { PutMove(true, x, y); }
};

class CHPGLLiyuDriver : public CHpglRollDriver {
public:
    using CHpglRollDriver::CHpglRollDriver;
    void SelectPen(int p, int t, double w, double l) override { RecordPen(p, t, w, l); }
    void EndPlot() override { PutRollEnd(""); }

protected:
    void PutStart(int pen, int w, int h) override;
};

// "HPGL_SB" and (with its own start and end) "HPGL_LINGQI".
class CHPGLSBDriver : public CHpglRollDriver {
public:
    using CHpglRollDriver::CHpglRollDriver;
    int GetExtendedFlag() override { return 1; }
    void SelectPen(int p, int t, double w, double l) override;
    void SelectCutTool(int p, int t, double w, double l) override;
    void FrameAdvance() override { PutOptionalNR(); }
    void EndPlot() override { PutRollEnd("PG;"); }

protected:
    void PutStart(int pen, int w, int h) override;
};

class CHPGLLingqiDriver : public CHPGLSBDriver {
public:
    using CHPGLSBDriver::CHPGLSBDriver;
    void EndPlot() override { PutRollEnd("SP0;PG;"); }

protected:
    void PutStart(int pen, int w, int h) override;
};

// Pen-down points joined into one "PD" instruction.
class CHPGLEvolutionDriver : public CHPGLSBDriver {
public:
    using CHPGLSBDriver::CHPGLSBDriver;
    void SelectPen(int p, int t, double w, double l) override;
    void SelectCutTool(int p, int t, double w, double l) override;
    void SetPenColor(int p, COLORREF c) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void FrameAdvance() override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override;
    void PenDownTo(int x, int y) override;

protected:
    void PutStart(int pen, int w, int h) override;
    void CloseRun();
    int runOpen = 0;
};

class CHPGLMutohDriver : public CHpglRollDriver {
public:
    using CHpglRollDriver::CHpglRollDriver;
    double GetUnitsPerMM() override { return 1000.0 / 25.4; }
    int IsKnifePlotter() override { return 1; }
    void SelectPen(int p, int t, double w, double l) override;
    void SelectCutTool(int p, int t, double w, double l) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void FrameAdvance() override { PutOptionalNR(); }
    void EndPlot() override;
    void PenUpTo(int x, int y) override;
    void PenDownTo(int x, int y) override;

protected:
    void PutStart(int, int, int) override {}
    int maxX = 0;
};

// Knife plotters selecting pen 1 to draw and pen 2 to cut.
class CHPGLAsc137ADriver : public CHpglRollDriver {
public:
    using CHpglRollDriver::CHpglRollDriver;
    int IsKnifePlotter() override { return 1; }
    void SelectPen(int p, int t, double w, double l) override;
    void SelectCutTool(int p, int t, double w, double l) override;
    void FrameAdvance() override { PutOptionalNR(); }
    void EndPlot() override;

protected:
    virtual EHpglLineSet LineSet() const { return EHpglLineSet::E; }
    void PutStart(int pen, int w, int h) override;
};

class CHPGLGraphtecDriver : public CHPGLAsc137ADriver {
public:
    using CHPGLAsc137ADriver::CHPGLAsc137ADriver;
    void EndPlot() override { PutRollEnd("PG;"); }

protected:
    EHpglLineSet LineSet() const override { return EHpglLineSet::F; }
    void PutStart(int pen, int w, int h) override;
};

class CHPGLGraphtecNewDriver : public CHpglRollDriver {
public:
    using CHpglRollDriver::CHpglRollDriver;
    int IsKnifePlotter() override { return 1; }
    void SelectPen(int p, int t, double w, double l) override;
    void SelectCutTool(int p, int t, double w, double l) override;
    void FrameAdvance() override { PutOptionalNR(); }
    void EndPlot() override { PutRollEnd("PG;"); }

protected:
    void PutStart(int pen, int w, int h) override;
};

// "HPGL_AOKE", "HPGL_KERI".
class CHPGLAokeDriver : public CHpglRollDriver {
public:
    using CHpglRollDriver::CHpglRollDriver;
    int IsKnifePlotter() override { return 1; }
    void SelectPen(int p, int t, double w, double l) override;
    void SelectCutTool(int p, int t, double w, double l) override;
    void SelectAltTool(int p, int t, double w, double l) override;
    void FrameAdvance() override { PutOptionalNR("NR3600;"); }
    void EndPlot() override { PutRollEnd("SP0;"); }

protected:
    void PutStart(int pen, int w, int h) override;
};

// One origin for all frames, joined pen-down runs.
class CHPGLLituDriver : public CHpglDriverBase {
public:
    using CHpglDriverBase::CHpglDriverBase;
    int IsKnifePlotter() override { return 1; }
    void SelectPen(int p, int t, double w, double l) override;
    void SelectCutTool(int p, int t, double w, double l) override;
    void SelectAltTool(int p, int t, double w, double l) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void FrameAdvance() override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override;
    void PenDownTo(int x, int y) override;

private:
    void CloseRun();
    int runOpen = 0;
};
