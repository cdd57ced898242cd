#include "exchange/hpgl/hpgl_import.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "exchange/hpgl/cut_file_reader.h"
#include "exchange/hpgl/hpgl_converter.h"

namespace {

CHpglPolyline MakeHpglPolyline(const CHpglStroke& s) {
    CHpglPolyline line;
    line.points.reserve(s.points.size());
    for (const CHpglPoint& p : s.points) line.points.push_back({HpglTrunc(p.x), HpglTrunc(p.y)});
    line.lineType = s.lineType;
    return line;
}

// Sizes are split only when the spacing is at least 50 mm.
bool HpglSpacingSplits(double unit, double spacing) { return unit > 0 && 50.0 / unit <= std::fabs(spacing); }

}  // namespace

bool CHpglImport::Import(const std::string& path, int branch, double unit, double spacing, std::string& error) {
    m_sizeSets = 1;
    if (!(unit > 0.0) || !std::isfinite(unit)) {
        error = "Invalid plotter unit";
        return false;
    }
    if (branch == kHpglPlotFile) {
        CHpglConverter converter;
        const bool read = converter.Run(path, 1.0 / unit, kHpglMarksFromStrokes, error);
        CopyResult(converter.Groups());
        m_box = converter.PlotExtent();
        if (!read) m_box = CRect(0, 0, 0, 0);
        if (HpglSpacingSplits(unit, spacing)) SplitSizeSets(spacing);
        return read;
    }
    if (branch == kHpglCutFile) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "File could not be opened: " + path;
            return false;
        }
        const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        CCutFileReader reader;
        const bool read = reader.Read(data) != 0;
        m_box = reader.GetBounds();
        CopyResult(reader.Groups());
        if (HpglSpacingSplits(unit, spacing)) SplitSizeSets(spacing);
        if (!read) error = "Cut file ends without its end code: " + path;
        return read;
    }
    error = "Unknown plot input";
    return false;
}

bool CHpglImport::ImportPlotText(const std::string& text, double unit, double spacing) {
    m_sizeSets = 1;
    CHpglConverter converter;
    const bool read = converter.RunText(text, 1.0 / unit, kHpglMarksFromStrokes);
    CopyResult(converter.Groups());
    m_box = read ? converter.PlotExtent() : CRect(0, 0, 0, 0);
    if (HpglSpacingSplits(unit, spacing)) SplitSizeSets(spacing);
    return read;
}

void CHpglImport::CopyResult(const std::vector<std::unique_ptr<CHpglPieceGroup>>& groups) {
    for (const auto& g : groups) {
        CHpglResultGroup& r = m_groups.emplace_back();
        r.sizeIndex = g->sizeIndex;
        for (const CHpglStroke* s : g->outline) r.outlines.push_back(MakeHpglPolyline(*s));
        for (const CHpglStroke* s : g->innerContours) r.innerContours.push_back(MakeHpglPolyline(*s));
        for (const CHpglStroke* s : g->innerStrokes) r.innerStrokes.push_back(MakeHpglPolyline(*s));
        for (const CHpglLabel* l : g->labels)
            r.texts.push_back({l->text, HpglTrunc(l->position.x), HpglTrunc(l->position.y), l->direction, l->height,
                               l->width});
        for (const CHpglPointMark& m : g->pointMarks)
            r.pointMarks.push_back({m.type, m.size, HpglTrunc(m.position.x), HpglTrunc(m.position.y)});
        for (const CHpglMark& m : g->marks)
            r.marks.push_back({m.type, HpglTrunc(m.start.x), HpglTrunc(m.start.y), HpglTrunc(m.end.x),
                               HpglTrunc(m.end.y), m.length, m.width, m.flag});
    }
}

CRect CHpglImport::GetGroupBox(const CHpglResultGroup& group) {
    bool any = false;
    CRect box(0, 0, 0, 0);
    for (const CHpglPolyline& line : group.outlines)
        for (const CPoint& p : line.points) {
            if (!any) {
                box = CRect(p.x, p.y, p.x, p.y);
                any = true;
            }
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
    return box;
}

void CHpglImport::SplitSizeSets(double spacing) {
    const std::size_t n = m_groups.size();
    if (n < 2) return;
    struct SizeBox {
        std::size_t group;
        CRect box;
    };
    std::vector<SizeBox> boxes;
    for (std::size_t i = 0; i < n; ++i) boxes.push_back({i, GetGroupBox(m_groups[i])});
    std::stable_sort(boxes.begin(), boxes.end(), [](const SizeBox& a, const SizeBox& b) { return a.box.left < b.box.left; });
    int set = 0;
    std::size_t start = 0;
    long long rightmost = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        rightmost = i == 0 ? boxes[i].box.right : std::max<long long>(rightmost, boxes[i].box.right);
        const long long gap = static_cast<long long>(boxes[i + 1].box.left) - rightmost;
        if (static_cast<double>(gap) > spacing) {
            for (std::size_t k = start; k <= i; ++k) m_groups[boxes[k].group].sizeIndex = set;
            ++set;
            start = i + 1;
        }
    }
    for (std::size_t k = start; k < n; ++k) m_groups[boxes[k].group].sizeIndex = set;
    m_sizeSets = set + 1;
}
