// plotter.lst: the plotter models the plotter set-up offers (each with its
// driver type, the papers it takes and the settings last used with it) and
// the table of paper sizes. Read and written whole by the set-up dialog.
#pragma once

#include <string>
#include <vector>

struct CPlotterModel {
    std::string key;            // before "=", kept and written back
    std::string displayName;    // shown in the list; line 0 of plotset.ini
    std::string driverType;     // the plot's driver type name; line 2
    std::string paperNames;     // papers of the table it takes, joined by ","
    std::string currentPaper;   // a paper name or a custom paper text
    int topMargin = 0;          // mm
    int bottomMargin = 0;
    int rightMargin = 0;
    int spacing = 0;
    int lengthCorrection = 0;   // 1/100 mm plotted for a nominal metre
    int widthCorrection = 0;
    int portrait = 0;           // 1 portrait, 0 landscape
    int outlineFont = 0;
    int pausePerPage = 0;
    int optimiseOrder = 0;
    int quality = 0;            // 0-4
    std::string workFolder;     // the rest of the line
};

struct CPaperSize {
    std::string name;
    int width = 0;    // mm
    int length = 0;   // mm, -1 an endless roll
};

// A plotter list is a few dozen lines; a larger file is none.
inline constexpr long long kPlotterListMaxBytes = 1 << 20;

struct CPlotterList {
    std::string headerLine;
    std::string paperSectionLine;
    std::vector<CPlotterModel> models;
    std::vector<CPaperSize> papers;

    // False when the file is missing, larger than kPlotterListMaxBytes or has
    // no paper section (a line that begins with "["): the set-up cannot work
    // without both tables.
    static bool Read(const std::string& path, CPlotterList& out);
    // The file's text, in the local code page with CR LF.
    std::string ToText() const;
    // The first paper of the name, or null.
    const CPaperSize* FindPaper(const std::string& name) const;
    // The names of the model's papers that the paper table has, in its order.
    std::vector<std::string> PapersOf(const CPlotterModel& model) const;
};

// A model line: key "=" name ";" type ";" papers ";" current paper ";" eleven
// numbers ";" and the work folder. Numbers that cannot be read, and
// whatever a missing separator leaves out, are 0 or empty.
CPlotterModel ParsePlotterModelLine(const std::string& line);

// The custom paper: "自定义" alone, or followed by its size ("自定义 1200 x 900 mm").
extern const char* const kCustomPaperText;
std::string CustomPaperText(int width, int length);
bool IsCustomPaperText(const std::string& text);
// The size a custom paper text holds; false when it holds none (the bare
// text), the size then untouched.
bool ReadCustomPaperSize(const std::string& text, int& width, int& length);

// The file in the program's data folder.
std::string PlotterListPath();
