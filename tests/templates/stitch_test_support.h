// Shared pieces of the stitch-file tests: a scratch folder per process, the
// fixture runs and file helpers.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "templates/stitch/sew_template_group.h"
#include "templates/stitch/stitch_file.h"

inline std::filesystem::path StitchScratchDir() {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("qmkvt-stitch-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::vector<std::uint8_t> StitchReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void StitchWriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline CSewTemplateGroup StitchGroup(int kind, int needle, std::vector<CSewTemplateItem> points) {
    CSewTemplateGroup g;
    g.kind = kind;
    g.needle = needle;
    g.points = std::move(points);
    return g;
}

// The fixture piece's runs as the run assembly hands them over: the start
// record, a sewing line with a speed change, a second sewing line 20 mm on
// and a knife line of the other needle.
inline CSewTemplateGroupList StitchFixtureRuns() {
    return {
        StitchGroup(kSewGroupOrigin, 0, {{-100.0, 100.0, 0}}),
        StitchGroup(kSewGroupSewing, 0, {{0.0, 0.0, 0}, {2.5, 0.0, 0}, {5.0, 0.0, 2}, {5.0, 2.5, 2}}),
        StitchGroup(kSewGroupSewing, 0, {{25.0, 2.5, 0}, {25.0, 5.0, 0}}),
        StitchGroup(kSewGroupKnife, kSewNeedleKnife, {{30.0, 5.0, 0}, {40.0, 5.0, 0}}),
    };
}

// The records that make the sewn path: the stitches (a reader may mark
// some as thread cuts or tie-ins), without control records.
inline std::vector<std::pair<int, int>> StitchPathOf(const CStitchList& list) {
    std::vector<std::pair<int, int>> out;
    for (const CStitchRecord& r : list)
        if (r.IsStitch() && r.GetFunction() == kStitchFnNone) out.emplace_back(RoundToUnit(r.x), RoundToUnit(r.y));
    return out;
}
