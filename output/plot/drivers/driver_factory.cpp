#include "output/plot/drivers/driver_factory.h"

#include <functional>
#include <utility>

#include "output/plot/drivers/dmpl_drivers.h"
#include "output/plot/drivers/flypen_drivers.h"
#include "output/plot/drivers/hpgl_drivers.h"
#include "output/plot/drivers/qm_hpgl_drivers.h"
#include "output/plot/drivers/qm_plot_file_driver.h"
#include "output/plot/drivers/rs274d_drivers.h"

namespace {

using DriverMaker = std::function<std::unique_ptr<CPlotterDriver>(CPlotOutFile*, CDevicePlotDC*)>;

template <class T>
DriverMaker MakeDriverOf() {
    return [](CPlotOutFile* out, CDevicePlotDC* dc) { return std::make_unique<T>(out, dc); };
}

// Plotter type names and their drivers, in the order the names are tried.
const std::pair<const char*, DriverMaker>* PlotDriverTable(std::size_t& count) {
    static const std::pair<const char*, DriverMaker> table[] = {
        {"HPGL/2", MakeDriverOf<CHPGL2Driver>()},
        {"HPGL/2_1PAGE", MakeDriverOf<CHPGL2Driver>()},
        {"HPGL/2_PROJET", MakeDriverOf<CHPGL2ProjetDriver>()},
        {"HPGL/2_STREAMJET", MakeDriverOf<CHPGL2StreamJetDriver>()},
        {"HPGL_LL", MakeDriverOf<CHPGLLLDriver>()},
        {"HPGL_CT", MakeDriverOf<CHPGLCTDriver>()},
        {"HPGL_LL_FRPG", MakeDriverOf<CHPGLLLFrpgDriver>()},
        {"HPGL_CT_FRPG", MakeDriverOf<CHPGLCTFrpgDriver>()},
        {"HPGL_QMQ", MakeDriverOf<CHPGLQMQDriver>()},
        {"HPGL_QMP", MakeDriverOf<CHPGLQMPDriver>()},
        {"HPGL_LIYU", MakeDriverOf<CHPGLLiyuDriver>()},
        {"HPGL_LINGQI", MakeDriverOf<CHPGLLingqiDriver>()},
        {"HPGL_AOKE", MakeDriverOf<CHPGLAokeDriver>()},
        {"HPGL_LITU", MakeDriverOf<CHPGLLituDriver>()},
        {"HPGL_KERI", MakeDriverOf<CHPGLAokeDriver>()},
        {"HPGL_GRAPHTEC", MakeDriverOf<CHPGLGraphtecDriver>()},
        {"HPGL_GRAPHTEC_NEW", MakeDriverOf<CHPGLGraphtecNewDriver>()},
        {"WILD", MakeDriverOf<CWildDriver>()},
        {"HPGL_MUTOH", MakeDriverOf<CHPGLMutohDriver>()},
        {"HPGL_EVOLUTION", MakeDriverOf<CHPGLEvolutionDriver>()},
        {"HPGL_SB", MakeDriverOf<CHPGLSBDriver>()},
        {"HPGL_QM", MakeDriverOf<CHPGLQMDriver>()},
        {"HPGL_QM1", MakeDriverOf<CHPGLQMDriver>()},
        {"HPGL_QM_MJ", MakeDriverOf<CHPGLQMMJDriver>()},
        {"HPGL_QM_GL", MakeDriverOf<CQMPlotFileDriver>()},
        {"HPGL_ASC_137A", MakeDriverOf<CHPGLAsc137ADriver>()},
        {"FLYPEN", MakeDriverOf<CFlyPenDriver>()},
        {"TRACEFLYPEN", MakeDriverOf<CTraceFlyPenDriver>()},
        {"ACCUPLOT", MakeDriverOf<CAccuPlotDriver>()},
    };
    count = std::size(table);
    return table;
}

}  // namespace

std::unique_ptr<CPlotterDriver> CreatePlotterDriver(const std::string& typeName, CPlotOutFile* out,
                                                    CDevicePlotDC* context) {
    std::size_t count = 0;
    const auto* table = PlotDriverTable(count);
    for (std::size_t i = 0; i < count; ++i)
        if (typeName == table[i].first) return table[i].second(out, context);
    if (const CRs274dProfile* cutter = Rs274dProfileOf(typeName))
        return std::make_unique<CRs274dDriver>(out, context, *cutter);
    if (const CDmplProfile* dmpl = DmplProfileOf(typeName)) return std::make_unique<CDmplDriver>(out, context, *dmpl);
    return nullptr;
}

int PlotTypeWritesCutFile(const std::string& typeName) {
    for (const char* t : {"TAC_RS274D", "QM_RS274D", "PCAM_RS274D", "GGT_RS274D", "ASSYST_RS274D"})
        if (typeName == t) return 1;
    return 0;
}

int PlotTypeIsCutter(const std::string& typeName) {
    const std::unique_ptr<CPlotterDriver> driver = CreatePlotterDriver(typeName, nullptr, nullptr);
    return driver && driver->IsCutter() ? 1 : 0;
}

int PlotTypeIsKnifePlotter(const std::string& typeName) {
    const std::unique_ptr<CPlotterDriver> driver = CreatePlotterDriver(typeName, nullptr, nullptr);
    return driver && driver->IsKnifePlotter() ? 1 : 0;
}
