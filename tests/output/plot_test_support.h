// Helpers of the plot tests: a driver writing into a temporary file, the
// bytes of a file, and plot settings for a type.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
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
