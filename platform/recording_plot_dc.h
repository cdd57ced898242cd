// A plot context that records what it is asked to draw, for the tests of
// everything that plots (the model's elements, plot jobs, drivers).
#pragma once

#include "platform/plot_dc.h"

#include <cstdint>
#include <string>
#include <vector>

class CRecordingPlotDC : public CPlotDC {
public:
    struct Stroke {
        bool move;   // DoMoveTo, else DoLineTo
        CPoint p;
    };
    std::vector<Stroke> strokes;
    std::vector<CPointList> polylines;
    std::vector<std::string> pens;
    struct Text {
        CPoint p;
        std::string text;
        LOGFONT font;
    };
    std::vector<Text> texts;
    LOGFONT font;
    struct Bitmap {
        CPoint corners[4];
        bool transparent;
        COLORREF key;
        int width, height, stride, format;
        std::vector<std::uint8_t> rows;   // copied, stride * height bytes
    };
    std::vector<Bitmap> bitmaps;
    // Answer of UsesStrokeFont: a stroke-font plotter when set.
    int strokeFont = 0;
    // Answer of IsCutter, and the cutter records received.
    int cutter = 0;
    struct Drill {
        CPoint p;
        int kind, size;
    };
    std::vector<Drill> drills;
    struct Notch {
        int kind;
        CPoint p[6];
    };
    std::vector<Notch> notches;

    void DoMoveTo(int x, int y) override { strokes.push_back({true, {x, y}}); }
    void DoLineTo(int x, int y) override { strokes.push_back({false, {x, y}}); }
    void Polyline(const CPoint* points, int count) override {
        polylines.emplace_back(points, points + count);
    }
    void SetPen(int pen, int lineType, double widthMM, double patternLengthMM) override {
        pens.push_back("pen " + std::to_string(pen) + " type " + std::to_string(lineType) + " " +
                       std::to_string(widthMM) + " " + std::to_string(patternLengthMM));
    }
    void SetPenClipMode(int pen, int lineType, double widthMM, double patternLengthMM) override {
        pens.push_back("knife " + std::to_string(pen) + " type " + std::to_string(lineType) + " " +
                       std::to_string(widthMM) + " " + std::to_string(patternLengthMM));
    }
    void SetFont(const LOGFONT& f) override { font = f; }
    void TextOut(int x, int y, const std::string& text) override { texts.push_back({{x, y}, text, font}); }
    int UsesStrokeFont() const override { return strokeFont; }
    void DrawBitmap(const CPoint& c1, const CPoint& c2, const CPoint& c3, const CPoint& c4, bool transparent,
                    COLORREF key, int width, int height, int stride, int format, const std::uint8_t* rows) override {
        Bitmap b{{c1, c2, c3, c4}, transparent, key, width, height, stride, format, {}};
        if (rows && stride > 0 && height > 0) b.rows.assign(rows, rows + static_cast<std::size_t>(stride) * height);
        bitmaps.push_back(std::move(b));
    }
    int IsCutter() const override { return cutter; }
    void DrillAt(int x, int y, int kind, int size) override { drills.push_back({{x, y}, kind, size}); }
    void AddNotch(int kind, const CPoint* six) override {
        Notch n{kind, {}};
        for (int i = 0; i < 6; ++i) n.p[i] = six[i];
        notches.push_back(n);
    }
    void SetPenColor(int pen, COLORREF colour) override {
        pens.push_back("pen " + std::to_string(pen) + " colour " + std::to_string(colour));
    }
};
