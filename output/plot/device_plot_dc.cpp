#include "output/plot/device_plot_dc.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "output/plot/drivers/driver_factory.h"
#include "platform/data_root.h"

namespace {

int PlotRound(double v) { return CPlotterDriver::RoundToInt(v); }

bool PlotTypeIn(const std::string& type, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (type == n) return true;
    return false;
}

// Pages beyond this are a settings mistake (a frame of a few millimetres),
// not a plot anyone waits for.
constexpr std::int64_t kMaxPlotPages = 100000;

}  // namespace

CDevicePlotDC::~CDevicePlotDC() {
    driver.reset();
    try {
        outFile.Close();
    } catch (const CPlotWriteError&) {
        // The plot job asks Finish for the error; a context dropped on the
        // way out of a failure has nothing more to report.
    }
}

std::unique_ptr<CDevicePlotDC> CDevicePlotDC::Create(const CPlotSettings& settings, const CPlotContextArgs& args,
                                                     std::string& error) {
    std::unique_ptr<CDevicePlotDC> dc(new CDevicePlotDC);
    if (!dc->Build(settings, args, error)) return nullptr;
    return dc;
}

bool CDevicePlotDC::Build(const CPlotSettings& settings, const CPlotContextArgs& args, std::string& error) {
    outlineTextArg = args.outlineText;
    lineStyleMode = args.lineStyleMode;
    bridgePattern = args.bridgePatternMM;
    dashLength = std::max(0.1, args.dashLengthMM);
    gapLength = std::max(0.1, args.gapLengthMM);
    if (dashLength + gapLength < 0.5) dashLength = gapLength = 0.25;
    typeName = settings.typeName;
    outlineTextIni = settings.outlineText;
    orientation = settings.orientation == 0 ? 0 : 1;
    toFile = args.toFile;

    driver = CreatePlotterDriver(typeName, &outFile, this);
    if (!driver) {
        error = "Plot type error!";
        return false;
    }
    if (settings.lengthPerMetreX <= 0 || settings.lengthPerMetreY <= 0) {
        error = "The plot length correction must be above 0.";
        return false;
    }
    const int widthMM = PlotRound(args.widthMM), heightMM = PlotRound(args.heightMM);
    if (std::abs(widthMM) < 1 || std::abs(heightMM) < 1) {
        error = "There is nothing to plot.";
        return false;
    }
    xCorr = 100000.0 / settings.lengthPerMetreX;
    yCorr = 100000.0 / settings.lengthPerMetreY;

    double frameLength = settings.frameLengthMM, paperWidth = settings.paperWidthMM;
    if (settings.frameLengthMM == -1)
        frameLength = typeName == "FLYPEN" ? 380.0 : typeName == "ACCUPLOT" ? 411.48 : 500.0;
    const bool oneFrame = PlotTypeIn(typeName, {"HPGL/2_1PAGE", "HPGL/2_PROJET", "HPGL_QM_GL"});
    if (oneFrame) frameLength = widthMM + 1;
    if (typeName == "HPGL_KERI") {
        frameLength = widthMM + 100;
        paperWidth = heightMM + 100;
    }
    if (driver->IsCutter()) {
        frameLength = widthMM + 1;
        paperWidth = heightMM + 1;
    }
    if (PlotTypeIn(typeName, {"HPGL_QM_MJ", "HPGL_QM_GL"})) driverText = 1;

    units = driver->GetUnitsPerMM();
    bridgeLength = units * args.bridgeLengthMM;
    cutLength = units * args.cutLengthMM;
    if (!driver->IsCutter()) {
        farMargin = PlotRound(units * settings.farMarginMM * yCorr);
        nearMargin = PlotRound(units * settings.nearMarginMM * yCorr);
        extraLength = PlotRound(units * settings.extraLengthMM * xCorr);
        joinMarkInterval = PlotRound(units * settings.joinMarkIntervalMM * xCorr);
    }
    const double along = orientation ? args.widthMM : args.heightMM;
    const double across = orientation ? args.heightMM : args.widthMM;
    extent.cx = PlotRound(units * xCorr * along) + extraLength;
    extent.cy = PlotRound(units * yCorr * across);
    pageSize.cx = PlotRound(units * xCorr * frameLength);
    pageSize.cy = PlotRound(units * yCorr * paperWidth) - farMargin - nearMargin;
    if (typeName == "HPGL_QM_GL") {
        pageSize.cx = std::max(pageSize.cx, extent.cx);
        pageSize.cy = std::max(pageSize.cy, extent.cy);
    }
    if (pageSize.cx <= 0 || pageSize.cy <= 0 || extent.cx <= 0 || extent.cy <= 0) {
        error = "The plot frame is empty: check the paper width, frame length and margins.";
        return false;
    }
    const std::int64_t px = (std::int64_t(extent.cx) + pageSize.cx - 1) / pageSize.cx;
    const std::int64_t py = (std::int64_t(extent.cy) + pageSize.cy - 1) / pageSize.cy;
    if (px * py > kMaxPlotPages || py * pageSize.cy > 2147483647LL) {
        error = "The plot would need too many pages: check the frame length and paper width.";
        return false;
    }
    pagesX = static_cast<int>(px);
    pagesY = static_cast<int>(py);
    totalPages = pagesX * pagesY;
    yShift = pagesY * pageSize.cy - extent.cy;

    if (!OpenOutput(settings, args, error)) return false;

    driver->SetFrameSize(pageSize.cx, pageSize.cy + farMargin + nearMargin);
    SetPageRange(0, totalPages - 1);
    driver->SetPageGrid(pagesX, pagesY);
    driver->SetOption14(settings.option14);
    // A Thai system plots Thai text whatever the interface language.
    languageCode = QLocale::system().language() == QLocale::Thai ? 4 : args.languageCode;
    fonts.Load(args.fontFolder.empty() ? qmkvt::DataRoot().string() : args.fontFolder, languageCode);
    return true;
}

bool CDevicePlotDC::OpenOutput(const CPlotSettings& settings, const CPlotContextArgs& args, std::string& error) {
    std::string name = args.name;
    const auto b = name.find_first_not_of(" \t\r\n");
    name = b == std::string::npos ? std::string() : name.substr(b, name.find_last_not_of(" \t\r\n") - b + 1);
    if (name.empty()) {
        error = "The plot has no file name.";
        return false;
    }
    const std::string folderName = args.outputFolder.empty() ? PlotOutputFolder(settings) : args.outputFolder;
    if (!toFile) {
        outName = name;
    } else if (CPlotOutFile::IsPortName(folderName)) {
        // The plot folder names the plotter's port: the plot goes straight to it.
        outName = folderName;
    } else {
        namespace fs = std::filesystem;
        const fs::path folder(folderName);
        std::error_code ec;
        fs::create_directories(folder, ec);
        const std::string title = fs::path(name).stem().string();
        if (title.empty()) {
            error = "The plot has no file name.";
            return false;
        }
        const std::string base = (folder / title).string();
        const std::string ext = PlotTypeWritesCutFile(typeName) ? ".cut" : ".plt";
        outName = base + ext;
        for (int i = 1; fs::exists(outName, ec) && i < 100000; ++i) outName = base + std::to_string(i) + ext;
    }
    std::error_code ec;
    const bool existed = std::filesystem::exists(outName, ec);
    if (!outFile.Create(outName, error)) return false;
    createdNewFile = !existed && std::filesystem::is_regular_file(outName, ec);
    return true;
}

void CDevicePlotDC::GetPageLayout(int& x, int& y, double& frameLengthMM, double& frameHeightMM) const {
    x = pagesX;
    y = pagesY;
    frameLengthMM = pageSize.cx / units;
    frameHeightMM = pageSize.cy / units;
}

CSize CDevicePlotDC::GetExtentMM() const { return CSize(PlotRound(extent.cx / units), PlotRound(extent.cy / units)); }

void CDevicePlotDC::GetCorrection(double& along, double& across) const {
    along = orientation ? xCorr : yCorr;
    across = orientation ? yCorr : xCorr;
}

// ---- Mapping ----

CPoint CDevicePlotDC::Map(CPoint p) const {
    if (orientation) return CPoint(PlotRound(p.x * xCorr), PlotRound(p.y * yCorr) + yShift);
    return CPoint(PlotRound(p.y * xCorr), PlotRound(extent.cy - p.x * yCorr) + yShift);
}

CPoint CDevicePlotDC::Unmap(CPoint d) const {
    if (orientation) return CPoint(PlotRound(d.x / xCorr), PlotRound((double(d.y) - yShift) / yCorr));
    return CPoint(PlotRound((double(extent.cy) - d.y + yShift) / yCorr), PlotRound(d.x / xCorr));
}

CPoint CDevicePlotDC::Relative(CPoint plot) const {
    const CPoint m = Map(plot);
    return CPoint(m.x - pageRect.left, m.y - pageRect.top);
}

CPoint CDevicePlotDC::ToDriver(CPoint plot) const {
    const CPoint r = Relative(plot);
    return CPoint(r.x, TurnY(r.y));
}

// ---- Pages ----

CRect CDevicePlotDC::GetPageRect(int index) const {
    const int column = pagesX ? index % pagesX : 0, row = pagesX ? index / pagesX : 0;
    CRect r;
    r.left = column * pageSize.cx;
    r.right = column == pagesX - 1 ? extent.cx : (column + 1) * pageSize.cx;
    r.top = pagesY * pageSize.cy - (row + 1) * pageSize.cy;
    r.bottom = pagesY * pageSize.cy - row * pageSize.cy;
    return r;
}

CRect CDevicePlotDC::GetPageRectWorld(int index) const {
    const CRect d = GetPageRect(index);
    const CPoint a = Unmap(CPoint(d.left, d.top)), b = Unmap(CPoint(d.right, d.bottom));
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void CDevicePlotDC::SetPageRange(int first, int last) {
    firstPage = first;
    lastPage = last;
    pageCounter = first;
    driver->SetPageRange(first, last);
}

void CDevicePlotDC::NewPage(int penNumber) {
    const int column = pagesX ? pageCounter % pagesX : 0;
    const int frameWidth = column == pagesX - 1 ? extent.cx - pageSize.cx * column : pageSize.cx;
    ++pageCounter;
    pageRect = GetPageRect(pageCounter - 1);
    const int h = pageSize.cy + farMargin + nearMargin;
    if (pageCounter % pagesX == 1 || pageCounter == firstPage + 1 || pagesX == 1)
        driver->BeginPlot(frameWidth, h, penNumber);
    else
        driver->BeginFrame(frameWidth, h, penNumber);
    DrawJoinMarks();
}

void CDevicePlotDC::BeginPageRect(const CRect& rect, int first, int penNumber) {
    ++pageCounter;
    pageRect = rect;
    if (first)
        driver->BeginPlot(rect.Width(), rect.Height(), penNumber);
    else
        driver->BeginFrame(rect.Width(), rect.Height(), penNumber);
    DrawJoinMarks();
}

void CDevicePlotDC::EndPage() {
    if (pageCounter % pagesX != 0 && pagesX != 1 && pageCounter != lastPage + 1)
        driver->FrameAdvance();
    else
        driver->EndPlot();
    if (pageCounter >= lastPage + 1) outFile.Close();
}

void CDevicePlotDC::EndPageFeed(int feed, int last) {
    if (!last)
        driver->FrameAdvanceFeed(feed);
    else
        driver->EndPlotFeed(static_cast<std::uint32_t>(feed));
    if (pageCounter >= lastPage + 1) outFile.Close();
}

void CDevicePlotDC::BeginVariableFrame(int w, int h, int advance, int first) {
    if (first) {
        pageRect = CRect(0, 0, w, h);
        driver->BeginVariablePlot(w, h, advance);
    } else {
        if (advance) {
            pageRect.left = pageRect.right;
            pageRect.right = pageRect.left + w;
        } else {
            pageRect.right = pageRect.left + w;
        }
    }
    driver->BeginVariableFrame(w, h, advance);
}

void CDevicePlotDC::EndVariableFrame(int last) {
    if (!last) {
        driver->FrameAdvance();
        return;
    }
    driver->EndPlot();
    outFile.Close();
}

int CDevicePlotDC::TestRectInPage(int left, int top, int right, int bottom, int* offset) const {
    if (pageRect.left >= right || top >= pageRect.bottom || pageRect.top >= bottom) return 0;
    if (pageRect.right >= right) return 1;
    if (pageRect.left >= left) return 3;
    if (offset) *offset = left - pageRect.left;
    return 2;
}

void CDevicePlotDC::DrawJoinMarks() {
    if (pagesY < 2 || joinMarkInterval < 1) return;
    const int savedPen = driver->CurrentPen(), savedType = driver->CurrentLineType();
    const double savedWidth = driver->CurrentWidth(), savedPattern = driver->CurrentPatternLength();
    COLORREF savedColour = 0;
    const int hadColour = driver->GetPenColor(1, &savedColour);
    SetPen(1, 2, 0.35, 2.0);
    driver->SetPenColor(1, 255);
    const int markLength = PlotRound(units * xCorr * 30), markHeight = PlotRound(units * yCorr * 20);
    const int step = joinMarkInterval + markLength;
    const int row = (pageCounter - 1) / pagesX;
    auto along = [&](int edge) {
        for (long long x = static_cast<long long>(pageRect.left / step) * step; x <= pageRect.right; x += step) {
            if (x <= 0) continue;
            const int top = edge - PlotRound(markHeight / 2.0);
            DrawJoinMark(CRect(static_cast<int>(x), top, static_cast<int>(x) + markLength, top + markHeight));
        }
    };
    if (pagesY != row + 1) along(pageRect.top);
    if (row != 0) along(pageRect.bottom);
    if (savedPen > 0) SetPen(savedPen, savedType, savedWidth, savedPattern);
    if (hadColour) driver->SetPenColor(1, savedColour);
}

void CDevicePlotDC::DrawJoinMark(const CRect& r) {
    const CPoint tl = Unmap(CPoint(r.left, r.top)), tr = Unmap(CPoint(r.right, r.top));
    const CPoint br = Unmap(CPoint(r.right, r.bottom)), bl = Unmap(CPoint(r.left, r.bottom));
    const CPoint ml = Unmap(CPoint(r.left, (r.top + r.bottom) / 2)), mr = Unmap(CPoint(r.right, (r.top + r.bottom) / 2));
    const CPoint lines[][2] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}, {tl, br}, {tr, bl}, {ml, mr}};
    for (const auto& l : lines) {
        DoMoveTo(l[0].x, l[0].y);
        DoLineTo(l[1].x, l[1].y);
    }
}
