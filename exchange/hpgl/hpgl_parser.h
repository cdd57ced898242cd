// The HPGL command interpreter: splits the text of a plot file into commands
// and executes the supported subset on a plot state, producing the pen
// strokes and text labels of the plot in file order, in plotter units.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/hpgl/hpgl_records.h"

// The command being collected: a two-letter mnemonic and its parameters.
struct CHpglCommand {
    char mnemonic[2] = {0, 0};
    int letters = 0;
    std::vector<double> params;
    void Clear() {
        mnemonic[0] = mnemonic[1] = 0;
        letters = 0;
        params.clear();
    }
    bool Is(const char* m) const { return letters == 2 && mnemonic[0] == m[0] && mnemonic[1] == m[1]; }
};

class CHpglParser {
public:
    // Reads and parses the file. False with a reason when the file cannot be
    // opened or read, or when its text holds neither ',' nor '*' (no plot).
    bool ReadFile(const std::string& path, std::string& error);
    // Parses the text as ReadFile does after reading (a 0 byte ends the text's
    // block); false when it holds neither ',' nor '*'.
    bool ReadText(const std::string& text);

    // Strokes and labels in the order the commands made them.
    std::vector<CHpglItem*>& Items() { return m_items; }
    // Deletes every item and empties the list.
    void FreeItems();

    void Reset();
    void Parse();
    void Execute(const CHpglCommand& command);
    void UpdateScale();

    // Plot state, readable for tests.
    CRect m_limits{0, 0, 40000, 40000};
    CHpglPoint m_p1{0, 0}, m_p2{40000, 40000};
    double m_xMin = 0, m_xMax = 40000, m_yMin = 0, m_yMax = 40000;
    int m_scaleType = 0;
    double m_left = 50.0, m_bottom = 50.0;
    double m_sx = 1.0, m_sy = 1.0;
    CHpglPoint m_offset;
    CHpglPoint m_penPosition;
    int m_pen = 0;
    int m_penDown = 0;
    int m_lineType = 0;
    double m_charWidth = 114.0, m_charHeight = 150.0;
    double m_direction = 0.0;
    int m_origin = 1;
    std::string m_labelText;
    double m_largestX = 0.0, m_largestY = 0.0;
    CHpglStroke* m_current = nullptr;
    int m_strokeCount = 0;
    int m_variant = 0;

private:
    CHpglPoint Map(double x, double y) const;
    void PenUp(const std::vector<double>& p);
    void PenDown(const std::vector<double>& p);
    void AddLabel(const std::string& text, const CHpglPoint& at);
    void Defaults();
    void RaiseLargest(const CHpglPoint& p);

    std::vector<std::unique_ptr<CHpglItem>> m_store;
    std::vector<CHpglItem*> m_items;
    std::string m_text;
};
