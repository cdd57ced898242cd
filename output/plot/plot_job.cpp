#include "output/plot/plot_job.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <vector>

#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"
#include "output/plot/drivers/driver_factory.h"
#include "output/plot/plot_command_list.h"
#include "platform/recording_plot_dc.h"

namespace {

// Sets the model's plot pass for as long as it lives.
struct CPlotPassSetting {
    int saved = ModelSettings().plotPass;
    ~CPlotPassSetting() { ModelSettings().plotPass = saved; }
    void Set(int pass) { ModelSettings().plotPass = pass; }
};

// What one plot draws: its sizes in order and how far apart they lie.
struct CPlotContent {
    const CPlotJobOptions* options = nullptr;
    std::vector<int> sizes;
    int sizeShift = 0;   // model units between sizes side by side

    CPoint SizeOrigin(CPoint origin, std::size_t k) const {
        return CPoint(origin.x - static_cast<int>(k) * sizeShift, origin.y);
    }
    // The pieces of every size, then the structure drawing or the measure records.
    void Plot(CGStyle& style, CPlotDC* plot, double scale, CPoint origin) const {
        if (options->patterns)
            for (CGPattern* p : style.GetWorkAreaPatterns())
                for (std::size_t k = 0; k < sizes.size(); ++k) p->PlotSize(plot, sizes[k], scale, SizeOrigin(origin, k));
        PlotShared(style, plot, scale, origin);
    }
    void PlotShared(CGStyle& style, CPlotDC* plot, double scale, CPoint origin) const {
        if (options->structureLines) style.PlotDesign(plot, scale, origin);   // with the measure records
        else style.PlotMeasureRecords(plot, scale, origin);
    }
};

// The model-unit box of everything the plot draws in the passes.
bool PlottedModelBox(CGStyle& style, const CPlotContent& content, const std::vector<int>& passes, CRect& box) {
    CRecordingPlotDC probe;
    CPlotPassSetting setting;
    for (int pass : passes) {
        setting.Set(pass);
        content.Plot(style, &probe, 1.0, CPoint(0, 0));
    }
    long long l = LLONG_MAX, t = LLONG_MAX, r = LLONG_MIN, b = LLONG_MIN;
    auto add = [&](CPoint p) {
        l = std::min<long long>(l, p.x), t = std::min<long long>(t, p.y);
        r = std::max<long long>(r, p.x), b = std::max<long long>(b, p.y);
    };
    for (const auto& s : probe.strokes) add(s.p);
    for (const auto& line : probe.polylines)
        for (const CPoint& p : line) add(p);
    for (const auto& text : probe.texts) add(text.p);
    if (l > r) return false;
    box = CRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b));
    return true;
}

// A piece size kept for the pages of a plot, with the box of its lines.
struct CKeptPiecePlot {
    std::unique_ptr<CPlotCommandList> list;
    CRect box;
    bool everyPage = false;   // texts, bitmaps, cutter records or no lines: sent whole to every page
};

// The pages of the plot, each with every piece, in each pass a whole round
// of the pieces. A single page takes the pieces straight from the model. On
// a grid of pages each piece size is plotted once a pass and kept; a page
// gets the pieces its box touches whole, the others only their pen and font
// changes, which is what clipping them to the page would leave.
void PlotPages(CGStyle& style, const CPlotContent& content, CDevicePlotDC& dc, double scale, CPoint origin,
               const std::vector<int>& passes) {
    CPlotPassSetting setting;
    if (dc.GetTotalPages() <= 1) {
        for (int page = 0; page < dc.GetTotalPages(); ++page) {
            dc.NewPage(1);
            for (int pass : passes) {
                setting.Set(pass);
                content.Plot(style, &dc, scale, origin);
            }
            dc.EndPage();
        }
        return;
    }
    struct CKeptRound {
        std::vector<CKeptPiecePlot> pieces;
        std::unique_ptr<CPlotCommandList> measures;
    };
    std::vector<CKeptRound> rounds;
    for (int pass : passes) {
        setting.Set(pass);
        CKeptRound round;
        for (CGPattern* p : content.options->patterns ? style.GetWorkAreaPatterns() : std::vector<CGPattern*>()) {
            for (std::size_t k = 0; k < content.sizes.size(); ++k) {
                CKeptPiecePlot piece;
                piece.list = std::make_unique<CPlotCommandList>(dc);
                p->PlotSize(piece.list.get(), content.sizes[k], scale, content.SizeOrigin(origin, k));
                piece.everyPage = piece.list->HasUnclippedRecords() || !piece.list->GetLineBox(piece.box);
                round.pieces.push_back(std::move(piece));
            }
        }
        round.measures = std::make_unique<CPlotCommandList>(dc);
        content.PlotShared(style, round.measures.get(), scale, origin);
        rounds.push_back(std::move(round));
    }
    for (int page = 0; page < dc.GetTotalPages(); ++page) {
        dc.NewPage(1);
        CRect world = dc.GetCurrentPageRectWorld();
        // A margin for lines that end on the page's edge.
        const int margin = std::max(world.Width(), world.Height()) / 50 + 16;
        world.InflateRect(margin, margin);
        for (const CKeptRound& round : rounds) {
            for (const CKeptPiecePlot& piece : round.pieces) {
                const bool touches = piece.box.left <= world.right && piece.box.right >= world.left &&
                                     piece.box.top <= world.bottom && piece.box.bottom >= world.top;
                if (piece.everyPage || touches) piece.list->Replay(dc);
                else piece.list->ReplayStateOnly(dc);
            }
            round.measures->Replay(dc);
        }
        dc.EndPage();
    }
}

}  // namespace

std::vector<int> PlotPassesOf(const std::string& typeName) {
    if (PlotTypeIsCutter(typeName)) return {1};
    if (PlotTypeIsKnifePlotter(typeName) && ModelSettings().plotCutOutline) return {2, 1};
    return {0};
}

void SetKnifeCutArgs(CPlotContextArgs& args) {
    const CModelSettings& m = ModelSettings();
    args.bridgeLengthMM = m.plotHoldLength < 250 ? 0.0 : m.plotHoldLength / 10000.0;
    args.cutLengthMM = std::max(m.plotCutLength, 1000) / 10000.0;
    args.bridgePatternMM = std::max(m.plotDashLength2 / 10000.0, 1.0);
}

CPlotJobResult PlotStyleWorkArea(CGStyle& style, const CPlotSettings& settings, CPlotContextArgs args,
                                 const CPlotJobOptions& options) {
    CPlotJobResult result;
    const std::vector<CGPattern*> pieces = style.GetWorkAreaPatterns();
    // Sewing-template cut-outs change what the pieces' lines plot.
    for (CGPattern* p : pieces) p->BuildLaserPathRecords();
    CPlotContent content;
    content.options = &options;
    for (int s = 0; s < style.GetSizeCount(); ++s) {
        const bool chosen = options.sizeSelected.empty() ? style.GetSize(s)->IsShown()
                                                         : s < static_cast<int>(options.sizeSelected.size()) &&
                                                               options.sizeSelected[s] != 0;
        if (chosen) content.sizes.push_back(s);
    }
    // The drawing is measured in the passes it is plotted in: the cut lines
    // of a cutting pass reach beyond the drawn outlines.
    const std::vector<int> passes = PlotPassesOf(settings.typeName);
    CRect box;
    const double styleUnits = style.GetUnitsPerMM() > 0 ? style.GetUnitsPerMM() : 1;
    const bool anything = (options.patterns && !pieces.empty() && !content.sizes.empty()) || options.structureLines;
    if (!anything || !PlottedModelBox(style, content, passes, box)) {
        result.error = "There is nothing to plot.";
        return result;
    }
    if (!options.overlapped && options.patterns && content.sizes.size() > 1) {
        CPlotJobOptions piecesOnly = options;
        piecesOnly.structureLines = 0;
        CPlotContent one = content;
        one.options = &piecesOnly;
        CRect piecesBox;
        if (PlottedModelBox(style, one, passes, piecesBox)) content.sizeShift = piecesBox.Width();
        PlottedModelBox(style, content, passes, box);
    }
    const double plotScale = options.scale > 0.0001 ? options.scale : 1.0;
    args.widthMM = (double(box.right) - box.left) / styleUnits * plotScale;
    args.heightMM = (double(box.bottom) - box.top) / styleUnits * plotScale;
    std::unique_ptr<CDevicePlotDC> dc = CDevicePlotDC::Create(settings, args, result.error);
    if (!dc) return result;
    result.fileName = dc->GetOutputName();
    const double scale = styleUnits / dc->GetUnitsPerMM() / plotScale;
    try {
        PlotPages(style, content, *dc, scale, CPoint(box.left, box.top), passes);
        dc->Finish();
    } catch (const CPlotWriteError& e) {
        result.error = e.what();
        const bool remove = dc->CreatedNewFile();
        dc.reset();
        std::error_code ec;
        if (remove && std::filesystem::is_regular_file(result.fileName, ec)) std::filesystem::remove(result.fileName, ec);
        result.fileName.clear();
        return result;
    }
    result.pages = dc->GetTotalPages();
    result.ok = true;
    return result;
}
