#include "output/plot/plot_settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/data_root.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::size_t kPlotSettingsLines = 17;
constexpr std::size_t kPlotSettingsLineLimit = 1000;

std::string TrimPlotSettingLine(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// The trimmed lines of the file, at most the 17 it uses; false without a
// file, or for one far larger than 17 lines can be.
bool ReadPlotSettingLines(const std::string& path, std::vector<std::string>& lines) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > kPlotSettingsLines * (kPlotSettingsLineLimit + 2) * 4) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (lines.size() < kPlotSettingsLines && std::getline(in, line)) {
        if (line.size() > kPlotSettingsLineLimit) line.resize(kPlotSettingsLineLimit);
        lines.push_back(TrimPlotSettingLine(line));
    }
    return true;
}

std::string PlotSetupDefaultFolder() { return PlotOutputFolder(CPlotSettings()) + "/"; }

}  // namespace

CPlotSettings CPlotSettings::Read(const std::string& path) {
    CPlotSettings s;
    std::vector<std::string> lines;
    if (!ReadPlotSettingLines(path, lines) || lines.size() < kPlotSettingsLines) return s;
    auto number = [&](int i) { return std::atoi(lines[i].c_str()); };
    s.plotterName = LocalToUtf8(lines[0]);
    s.paperName = LocalToUtf8(lines[1]);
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
    s.outputFolder = LocalToUtf8(lines[12]);
    s.outlineText = number(13);
    s.option14 = number(14);
    s.optimiseOrder = number(15);
    s.quality = number(16);
    return s;
}

bool CPlotSettings::ReadForSetup(const std::string& path, CPlotSettings& s) {
    s = CPlotSettings();
    s.joinMarkIntervalMM = 300;
    s.outputFolder = PlotSetupDefaultFolder();
    std::vector<std::string> lines;
    const bool found = ReadPlotSettingLines(path, lines);
    auto text = [&](std::size_t i, std::string& field) {
        if (i < lines.size()) field = LocalToUtf8(lines[i]);
    };
    auto number = [&](std::size_t i, int& field) {
        if (i < lines.size()) field = std::atoi(lines[i].c_str());
    };
    text(0, s.plotterName);
    text(1, s.paperName);
    text(2, s.typeName);
    number(3, s.paperWidthMM);
    number(4, s.frameLengthMM);
    number(5, s.farMarginMM);
    number(6, s.nearMarginMM);
    number(7, s.extraLengthMM);
    number(8, s.joinMarkIntervalMM);
    number(9, s.lengthPerMetreX);
    number(10, s.lengthPerMetreY);
    number(11, s.orientation);
    if (s.orientation != 0) s.orientation = 1;
    text(12, s.outputFolder);
    if (s.outputFolder.empty()) s.outputFolder = PlotSetupDefaultFolder();
    number(13, s.outlineText);
    number(14, s.option14);
    number(15, s.optimiseOrder);
    number(16, s.quality);
    if (s.quality < 0 || s.quality > 4) s.quality = 4;
    return found;
}

std::string CPlotSettings::ToText() const {
    std::ostringstream o;
    const char* end = "\r\n";
    o << Utf8ToLocal(plotterName) << end << Utf8ToLocal(paperName) << end << typeName << end << paperWidthMM << end
      << frameLengthMM << end << farMarginMM << end << nearMarginMM << end << extraLengthMM << end
      << joinMarkIntervalMM << end << lengthPerMetreX << end << lengthPerMetreY << end << orientation << end
      << Utf8ToLocal(outputFolder) << end << outlineText << end << option14 << end << optimiseOrder << end << quality
      << end;
    return o.str();
}

bool WritePlotTextFile(const std::string& path, const std::string& text, std::string& error) {
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            error = "Cannot write " + path;
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = "Cannot write " + path;
        return false;
    }
    return true;
}

std::string PlotSettingsPath() { return qmkvt::DataFile("plotset.ini").string(); }

std::string PlotOutputFolder(const CPlotSettings& settings) {
    if (settings.outputFolder.empty() || settings.outputFolder[0] == '.')
        return qmkvt::DataFolder("Plot").string();
    return settings.outputFolder;
}
