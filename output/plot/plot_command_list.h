// The calls a plot context receives, kept in order so that they can be sent
// again. A plot split into frames sends each piece size to every frame:
// kept once, a piece is not plotted by the model again for every frame, and
// a frame that the piece does not touch gets only its pen and font changes.
// Texts, bitmaps and cutter records are not clipped: they go to every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plot_dc.h"

class CPlotCommandList : public CPlotDC {
public:
    // Questions about the device (stroke font, text extents) go to answers.
    explicit CPlotCommandList(const CPlotDC& answers) : m_answers(answers) {}

    void DoMoveTo(int x, int y) override;
    void DoLineTo(int x, int y) override;
    void Polyline(const CPoint* points, int count) override;
    void SetPen(int pen, int lineType, double widthMM, double patternLengthMM) override;
    void SetPenColor(int pen, COLORREF colour) override;
    void SetPenClipMode(int pen, int lineType, double widthMM, double patternLengthMM) override;
    void SetFont(const LOGFONT& font) override;
    void TextOut(int x, int y, const std::string& text) override;
    int UsesStrokeFont() const override { return m_answers.UsesStrokeFont(); }
    int IsCutter() const override { return m_answers.IsCutter(); }
    void DrillAt(int x, int y, int kind, int size) override;
    void AddNotch(int kind, const CPoint* sixPoints) override;
    CSize GetTextExtent(const std::string& text, int height, int* lineCount = nullptr) const override {
        return m_answers.GetTextExtent(text, height, lineCount);
    }
    void DrawBitmap(const CPoint& corner1, const CPoint& corner2, const CPoint& corner3, const CPoint& corner4,
                    bool transparent, COLORREF keyColour, int width, int height, int stride, int pixelFormat,
                    const std::uint8_t* rows) override;

    // Sends every kept call to the target, in order.
    void Replay(CPlotDC& target) const;
    // What a target whose page lies wholly outside the line box needs: the
    // pen, colour and font changes in order, and the last line run, so that
    // the target's position ends where a full replay leaves it (lines
    // outside the page draw nothing).
    void ReplayStateOnly(CPlotDC& target) const;

    // The box of every point the lines pass through (texts and bitmaps not
    // counted); false when no line was drawn.
    bool GetLineBox(CRect& box) const;
    // Texts, bitmaps and cutter records go to the device whole, wherever
    // they stand.
    bool HasUnclippedRecords() const { return !m_texts.empty() || !m_bitmaps.empty() || m_hasCutterRecords; }

private:
    enum class Op : std::uint8_t { MoveTo, LineTo, Polyline, Pen, PenColour, PenClip, Font, Text, Bitmap, Drill, Notch };
    struct Command {
        Op op;
        int a = 0, b = 0;          // point, or pen and line type, or first point and count
        int index = 0;             // font, text or bitmap; drill or notch kind
        double w = 0, l = 0;       // pen width and pattern length
        COLORREF colour = 0;
        int size = 0;              // drill size
    };
    struct Bitmap {
        CPoint corners[4];
        bool transparent;
        COLORREF key;
        int width, height, stride, format;
        std::vector<std::uint8_t> rows;
    };
    void AddPoint(CPoint p);
    void Send(const Command& c, CPlotDC& target) const;

    const CPlotDC& m_answers;
    std::vector<Command> m_commands;
    std::vector<CPoint> m_points;        // the points of the polylines
    std::vector<LOGFONT> m_fonts;
    std::vector<std::string> m_texts;
    std::vector<Bitmap> m_bitmaps;
    bool m_hasLine = false;
    bool m_hasCutterRecords = false;
    CRect m_box;
};
