// Helpers of the plot tests: a driver writing into a temporary file, the
// bytes of a file, and plot settings for a type.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <climits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "output/plot/drivers/driver_factory.h"
#include "output/plot/plot_out_file.h"
#include "output/plot/plot_settings.h"
#include "output/plot/plotter_driver.h"

inline std::string PlotTestDir() {
    // One folder per test process: CTest runs the cases side by side, and
    // they write plot files under the same names.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("qmkvt-plot-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline std::string ReadPlotBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A driver of the type writing into its own file; Bytes closes the file and
// reads it.
struct DriverUnderTest {
    CPlotOutFile file;
    std::unique_ptr<CPlotterDriver> driver;
    std::string path;

    explicit DriverUnderTest(const std::string& type) {
        path = PlotTestDir() + "/driver-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".plt";
        std::string error;
        EXPECT_TRUE(file.Create(path, error)) << error;
        driver = CreatePlotterDriver(type, &file, nullptr);
        EXPECT_TRUE(driver) << type;
    }
    std::string Bytes() {
        file.Close();
        return ReadPlotBytes(path);
    }
    CPlotterDriver* operator->() { return driver.get(); }
};

inline CPlotSettings PlotSettingsFor(const std::string& type) {
    CPlotSettings s;
    s.typeName = type;
    return s;
}

// The box of the pen-down moves of an HPGL plot (device units) and their
// number, the frame start's "PD0,0" dot left out.
struct CPenDownBox {
    long left = LONG_MAX, bottom = LONG_MAX, right = LONG_MIN, top = LONG_MIN;
    int moves = 0;
    long Width() const { return right - left; }
    long Height() const { return top - bottom; }
};

inline CPenDownBox PenDownBoxOf(const std::string& bytes) {
    CPenDownBox box;
    const std::regex pd("PD(-?[0-9]+(,-?[0-9]+)*)");
    for (auto m = std::sregex_iterator(bytes.begin(), bytes.end(), pd); m != std::sregex_iterator(); ++m) {
        if ((*m)[1].str() == "0,0") continue;
        std::istringstream numbers((*m)[1].str());
        long x = 0, y = 0;
        char comma = 0;
        while (numbers >> x >> comma >> y) {
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
            ++box.moves;
            numbers >> comma;
        }
    }
    return box;
}
