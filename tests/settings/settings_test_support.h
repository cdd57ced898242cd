// Shared pieces of the settings tests: a scratch folder, file bytes, and a
// visitor that walks the same rows as the file reader and writer to give
// every stored value a distinct non-default value.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/config_defaults.h"
#include "settings/config_rows.h"

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fixed system defaults, so that resets give the same values on every machine.
inline CSystemDefaults TestSystem() {
    CSystemDefaults system;
    system.GuiFont.lfHeight = -12;
    system.GuiFont.lfFaceName = "宋体";
    system.VerticalDpi = 96;
    system.ScreenWidthMm = 300.0;
    system.LanguageIndex = 0;
    system.AutoStitchFolder = "/tmp/AutoStitch/";
    return system;
}

inline CConfigValues DefaultValues() {
    CConfigValues values;
    ResetDefaultSettings(values, TestSystem());
    return values;
}

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                ("qmkvt-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

// Changes every value that a walk visits, each to a value of its own, as if
// the user had changed every setting. The walk sees the rows of `version`.
class CRowChanger : public CRowStream<CRowChanger> {
public:
    CRowChanger(CArchive& unused, int version, std::string existingFolder)
        : CRowStream(unused, version), m_folder(std::move(existingFolder)) {}
    static constexpr bool Loading() { return false; }

    // Ranges of the visited members, to check that the walk leaves none out.
    struct Visit { const void* address; std::size_t size; std::size_t align; };
    std::vector<Visit> visits;

    void Item(std::int32_t& v) { Note(v); v = v + 1 + Next(); }
    void Item(std::uint32_t& v) { Note(v); v ^= 0x010203u + static_cast<std::uint32_t>(Next()); }
    void Item(float& v) { Note(v); v += 0.25f + static_cast<float>(Next()); }
    void Item(double& v) { Note(v); v += 0.5 + Next(); }
    void Item(std::string& v) {
        Note(v);
        // Remembered paths are forgotten on reading unless their folder exists.
        v = m_folder + "/值" + std::to_string(Next());
    }
    void Item(LOGFONT& f) {
        Note(f);
        const int n = Next();
        f.lfHeight = -20 - n;
        f.lfWidth = 3;
        f.lfEscapement = 900;
        f.lfOrientation = 900;
        f.lfWeight = FW_BOLD;
        f.lfItalic = 1;
        f.lfUnderline = 1;
        f.lfStrikeOut = 1;
        f.lfCharSet = GB2312_CHARSET;
        f.lfOutPrecision = 3;
        f.lfClipPrecision = 2;
        f.lfQuality = 4;
        f.lfPitchAndFamily = 0x31;
        f.lfFaceName = "黑体" + std::to_string(n);
    }
    void Item(CPoint& p) { Note(p); p = CPoint(Next(), -Next()); }

    template <class T> void List(std::vector<T>& list, int from) {
        if (!Has(from)) return;
        Note(list);
        list.resize(3);
        for (T& item : list) Item(item);
    }
    template <class T, std::size_t N> void CountedArray(std::array<T, N>& values) {
        for (T& v : values) Item(v);
    }
    template <class T> void Skip(int, int) {}

private:
    template <class T> void Note(T& v) { visits.push_back({&v, sizeof(T), alignof(T)}); }
    int Next() { return ++m_counter; }
    int m_counter = 0;
    std::string m_folder;
};

// The values of `values` with every row that `version` holds changed.
inline CConfigValues ChangedValues(CConfigValues values, const std::string& existingFolder,
                                   int version = 195) {
    std::vector<std::uint8_t> none;
    CArchive unused(none, CArchive::store);
    CRowChanger changer(unused, version, existingFolder);
    config_rows::WalkConfig(changer, values);
    CRowChanger displayChanger(unused, version, existingFolder);
    config_rows::WalkDisplay(displayChanger, values.Display, config_rows::kDisplayFile);
    // A wide line would reset the line style on reading (tested on its own).
    values.CurrentLineWidth = 1;
    values.CurrentLineStyle = 129;
    return values;
}
