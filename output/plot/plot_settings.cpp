#include "output/plot/plot_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/data_root.h"

namespace {

std::string TrimPlotSettingLine(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

}  // namespace

CPlotSettings CPlotSettings::Read(const std::string& path) {
    CPlotSettings s;
    std::ifstream in(path, std::ios::binary);
    if (!in) return s;
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < 64 && std::getline(in, line)) {
        if (line.size() > 1000) line.resize(1000);
        lines.push_back(TrimPlotSettingLine(line));
    }
    if (lines.size() < 17) return s;
    auto number = [&](int i) { return std::atoi(lines[i].c_str()); };
    s.typeName = lines[2];
    s.paperWidthMM = number(3);
    s.frameLengthMM = number(4);
    s.farMarginMM = number(5);
    s.nearMarginMM = number(6);
    s.extraLengthMM = number(7);
    s.joinMarkIntervalMM = number(8);
    s.lengthPerMetreX = number(9);
    s.lengthPerMetreY = number(10);
    s.orientation = number(11);
    s.outputFolder = lines[12];
    s.outlineText = number(13);
    s.option14 = number(14);
    return s;
}

std::string CPlotSettings::ToText() const {
    std::ostringstream o;
    o << "\n\n" << typeName << '\n' << paperWidthMM << '\n' << frameLengthMM << '\n' << farMarginMM << '\n'
      << nearMarginMM << '\n' << extraLengthMM << '\n' << joinMarkIntervalMM << '\n' << lengthPerMetreX << '\n'
      << lengthPerMetreY << '\n' << orientation << '\n' << outputFolder << '\n' << outlineText << '\n'
      << option14 << "\n\n\n";
    return o.str();
}

std::string PlotSettingsPath() { return qmkvt::DataFile("plotset.ini").string(); }

std::string PlotOutputFolder(const CPlotSettings& settings) {
    if (settings.outputFolder.empty() || settings.outputFolder[0] == '.')
        return qmkvt::DataFolder("Plot").string();
    return settings.outputFolder;
}
