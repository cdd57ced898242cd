// The plot-file import: reads an HPGL file (or a word-address cut file),
// converts it into piece groups and copies them into integer result records,
// sorted into size sets when the plot places sizes side by side.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/hpgl/hpgl_records.h"
#include "platform/types.h"

struct CHpglPolyline {
    std::vector<CPoint> points;
    int lineType = 0;
};

struct CHpglResultPointMark {
    int type = 0, size = 0, x = 0, y = 0;
};

struct CHpglResultMark {
    int type = 0, startX = 0, startY = 0, endX = 0, endY = 0, length = 0, width = 0, flag = 0;
};

struct CHpglResultText {
    std::string text;   // 8-bit, as in the file
    int x = 0, y = 0;
    double direction = 0.0, height = 0.0, width = 0.0;
};

struct CHpglResultGroup {
    std::vector<CHpglPolyline> outlines;
    std::vector<CHpglResultPointMark> pointMarks;
    std::vector<CHpglPolyline> innerStrokes;
    std::vector<CHpglResultMark> marks;
    std::vector<CHpglResultText> texts;
    std::vector<CHpglPolyline> innerContours;
    int sizeIndex = 0;
};

// Input branches of Import.
constexpr int kHpglPlotFile = 0;
constexpr int kHpglCutFile = 1;

class CHpglImport {
public:
    // unit: millimetres per plotter unit; spacing: the least gap between sizes
    // in plotter units. False with a reason when the file cannot be opened or
    // is not of the branch's kind; the groups found are appended to Groups().
    bool Import(const std::string& path, int branch, double unit, double spacing, std::string& error);
    // The same for a plot text already in memory.
    bool ImportPlotText(const std::string& text, double unit, double spacing);

    void CopyResult(const std::vector<std::unique_ptr<CHpglPieceGroup>>& groups);
    void SplitSizeSets(double spacing);
    static CRect GetGroupBox(const CHpglResultGroup& group);
    void Release() { m_groups.clear(); }

    std::vector<CHpglResultGroup>& Groups() { return m_groups; }
    const std::vector<CHpglResultGroup>& Groups() const { return m_groups; }
    const CRect& Box() const { return m_box; }
    int SizeSetCount() const { return m_sizeSets; }

private:
    CRect m_box{0, 0, 0, 0};
    std::vector<CHpglResultGroup> m_groups;
    int m_sizeSets = 1;
};
