#include "output/plot/plotter_list.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data_root.h"
#include "platform/text_encoding.h"

const char* const kCustomPaperText = "自定义";

namespace {

constexpr std::size_t kPlotterListLineLimit = 999;

std::string TrimPlotterListText(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// Cuts the text before the next separator off rest; all of it when there is
// none (rest then empty).
std::string CutPlotterField(std::string& rest, char separator) {
    const auto at = rest.find(separator);
    std::string field = rest.substr(0, at);
    rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
    return field;
}

// A paper line's two numbers as "%i,%i" reads them: each after optional
// blanks, the comma right after the first; what cannot be read is 0.
void ReadPaperNumbers(const std::string& text, int& width, int& length) {
    width = length = 0;
    const char* p = text.c_str();
    char* end = nullptr;
    long w = std::strtol(p, &end, 0);
    if (end == p) return;
    width = static_cast<int>(w);
    if (*end != ',') return;
    p = end + 1;
    long l = std::strtol(p, &end, 0);
    if (end != p) length = static_cast<int>(l);
}

}  // namespace

CPlotterModel ParsePlotterModelLine(const std::string& line) {
    CPlotterModel m;
    std::string rest = line;
    const auto eq = rest.find('=');
    m.key = rest.substr(0, eq);
    rest = eq == std::string::npos ? std::string() : rest.substr(eq + 1);
    m.displayName = CutPlotterField(rest, ';');
    m.driverType = CutPlotterField(rest, ';');
    m.paperNames = CutPlotterField(rest, ';');
    m.currentPaper = CutPlotterField(rest, ';');
    int* numbers[] = {&m.topMargin,        &m.bottomMargin,    &m.rightMargin, &m.spacing,
                      &m.lengthCorrection, &m.widthCorrection, &m.portrait,    &m.outlineFont,
                      &m.pausePerPage,     &m.optimiseOrder,   &m.quality};
    for (int* n : numbers) *n = std::atoi(CutPlotterField(rest, ';').c_str());
    m.workFolder = TrimPlotterListText(rest);
    return m;
}

bool CPlotterList::Read(const std::string& path, CPlotterList& out) {
    out = CPlotterList();
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > static_cast<std::uintmax_t>(kPlotterListMaxBytes)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    auto next = [&] {
        if (!std::getline(in, line)) return false;
        if (line.size() > kPlotterListLineLimit) line.resize(kPlotterListLineLimit);
        line = LocalToUtf8(line);
        return true;
    };
    if (!next()) return false;
    out.headerLine = TrimPlotterListText(line);
    bool section = false;
    while (next()) {
        if (!line.empty() && line[0] == '[') {
            out.paperSectionLine = TrimPlotterListText(line);
            section = true;
            break;
        }
        line = TrimPlotterListText(line);
        if (!line.empty()) out.models.push_back(ParsePlotterModelLine(line));
    }
    if (!section) return false;
    while (next()) {
        line = TrimPlotterListText(line);
        if (line.empty()) continue;
        CPaperSize paper;
        const auto comma = line.find(',');
        paper.name = line.substr(0, comma);
        if (comma != std::string::npos) ReadPaperNumbers(line.substr(comma + 1), paper.width, paper.length);
        out.papers.push_back(paper);
    }
    return true;
}

std::string CPlotterList::ToText() const {
    std::ostringstream o;
    const char* end = "\r\n";
    o << Utf8ToLocal(headerLine) << end;
    for (const CPlotterModel& m : models) {
        o << Utf8ToLocal(m.key) << '=' << Utf8ToLocal(m.displayName) << ';' << m.driverType << ';'
          << Utf8ToLocal(m.paperNames) << ';' << Utf8ToLocal(m.currentPaper) << ';' << m.topMargin << ';'
          << m.bottomMargin << ';' << m.rightMargin << ';' << m.spacing << ';' << m.lengthCorrection << ';'
          << m.widthCorrection << ';' << m.portrait << ';' << m.outlineFont << ';' << m.pausePerPage << ';'
          << m.optimiseOrder << ';' << m.quality << ';' << Utf8ToLocal(m.workFolder) << end;
    }
    o << Utf8ToLocal(paperSectionLine) << end;
    for (const CPaperSize& p : papers) o << Utf8ToLocal(p.name) << ',' << p.width << ',' << p.length << end;
    return o.str();
}

const CPaperSize* CPlotterList::FindPaper(const std::string& name) const {
    for (const CPaperSize& p : papers)
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<std::string> CPlotterList::PapersOf(const CPlotterModel& model) const {
    std::vector<std::string> names;
    std::string rest = model.paperNames;
    while (!rest.empty()) {
        const std::string name = TrimPlotterListText(CutPlotterField(rest, ','));
        if (FindPaper(name)) names.push_back(name);
    }
    return names;
}

std::string CustomPaperText(int width, int length) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %d x %d mm", width, length);
    return kCustomPaperText + std::string(buffer);
}

bool IsCustomPaperText(const std::string& text) { return text.rfind(kCustomPaperText, 0) == 0; }

bool ReadCustomPaperSize(const std::string& text, int& width, int& length) {
    if (!IsCustomPaperText(text)) return false;
    std::istringstream words(text.substr(std::string(kCustomPaperText).size()));
    int w = 0, l = 0;
    std::string x;
    if (!(words >> w >> x >> l)) return false;
    width = w;
    length = l;
    return true;
}

std::string PlotterListPath() { return qmkvt::DataFile("plotter.lst").string(); }
