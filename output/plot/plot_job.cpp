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

// The model-unit box of everything the work area plots in the passes.
bool PlottedModelBox(CGStyle& style, const std::vector<int>& passes, CRect& box) {
    CRecordingPlotDC probe;
    CPlotPassSetting setting;
    for (int pass : passes) {
        setting.Set(pass);
        style.PlotWorkAreaPatterns(&probe, 1.0, CPoint(0, 0));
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
void PlotPages(CGStyle& style, CDevicePlotDC& dc, double scale, CPoint origin, const std::vector<int>& passes) {
    CPlotPassSetting setting;
    if (dc.GetTotalPages() <= 1) {
        for (int page = 0; page < dc.GetTotalPages(); ++page) {
            dc.NewPage(1);
            for (int pass : passes) {
                setting.Set(pass);
                style.PlotWorkAreaPatterns(&dc, scale, origin);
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
        for (CGPattern* p : style.GetWorkAreaPatterns()) {
            for (int s = 0; s < style.GetSizeCount(); ++s) {
                if (!style.GetSize(s)->IsShown()) continue;
                CKeptPiecePlot piece;
                piece.list = std::make_unique<CPlotCommandList>(dc);
                p->PlotSize(piece.list.get(), s, scale, origin);
                piece.everyPage = piece.list->HasUnclippedRecords() || !piece.list->GetLineBox(piece.box);
                round.pieces.push_back(std::move(piece));
            }
        }
        round.measures = std::make_unique<CPlotCommandList>(dc);
        style.PlotMeasureRecords(round.measures.get(), scale, origin);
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

CPlotJobResult PlotStyleWorkArea(CGStyle& style, const CPlotSettings& settings, CPlotContextArgs args) {
    CPlotJobResult result;
    const std::vector<CGPattern*> pieces = style.GetWorkAreaPatterns();
    // Sewing-template cut-outs change what the pieces' lines plot.
    for (CGPattern* p : pieces) p->BuildLaserPathRecords();
    // The drawing is measured in the passes it is plotted in: the cut lines
    // of a cutting pass reach beyond the drawn outlines.
    const std::vector<int> passes = PlotPassesOf(settings.typeName);
    CRect box;
    const double styleUnits = style.GetUnitsPerMM() > 0 ? style.GetUnitsPerMM() : 1;
    if (pieces.empty() || !PlottedModelBox(style, passes, box)) {
        result.error = "There is nothing to plot.";
        return result;
    }
    args.widthMM = (double(box.right) - box.left) / styleUnits;
    args.heightMM = (double(box.bottom) - box.top) / styleUnits;
    std::unique_ptr<CDevicePlotDC> dc = CDevicePlotDC::Create(settings, args, result.error);
    if (!dc) return result;
    result.fileName = dc->GetOutputName();
    const double scale = styleUnits / dc->GetUnitsPerMM();
    try {
        PlotPages(style, *dc, scale, CPoint(box.left, box.top), passes);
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
