// Our DXF files as another system reads them: ezdxf, an independent DXF
// library, opens them, its audit finds no error, and it sees in every block
// the entities the file holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../model/every_kind_style.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/autocad_dxf/dxf_writer.h"
#include "exchange_test_support.h"
#include "model/style.h"

namespace {

namespace fs = std::filesystem;

std::string IndependentTrim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \r");
    const std::size_t b = s.find_last_not_of(" \r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// "TYPE=n ..." per block name ("" for the model space), as the audit script
// prints them, from our own reading of the file: every entity at group 0
// inside a block or the ENTITIES section, a polyline's vertices and end
// record folded into it.
std::map<std::string, std::string> IndependentExpectedCounts(const std::string& dxf) {
    std::vector<std::string> lines;
    std::istringstream in(dxf);
    for (std::string line; std::getline(in, line);) lines.push_back(IndependentTrim(line));
    std::map<std::string, std::map<std::string, int>> counts;
    std::string block, section;
    bool inBlock = false;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i] != "0") {
            if (lines[i] == "2" && section.empty() && i >= 2 && lines[i - 1] == "SECTION") section = lines[i + 1];
            if (lines[i] == "2" && inBlock && block.empty()) block = lines[i + 1];
            continue;
        }
        const std::string& v = lines[i + 1];
        if (v == "SECTION") {
            section.clear();
        } else if (v == "BLOCK") {
            inBlock = true;
            block.clear();
        } else if (v == "ENDBLK") {
            inBlock = false;
        } else if (v == "VERTEX" || v == "SEQEND" || v == "ENDSEC" || v == "EOF") {
            continue;
        } else if (inBlock) {
            ++counts[block][v];   // the block's name comes before its entities
        } else if (section == "ENTITIES") {
            ++counts[""][v];
        }
    }
    std::map<std::string, std::string> out;
    for (const auto& [name, byType] : counts) {
        std::string text;
        for (const auto& [type, n] : byType) text += (text.empty() ? "" : " ") + type + "=" + std::to_string(n);
        out[name] = text;
    }
    return out;
}

struct IndependentReading {
    std::string raw;
    int errors = -1;
    std::map<std::string, std::string> counts;   // "" the model space
};

IndependentReading ReadIndependently(const std::string& dxf, const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_ezdxf_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / name;
    std::ofstream(file, std::ios::binary) << dxf;
    const std::string command = "/usr/bin/python3 " + ExchangeFixture("scripts/dxf_audit.py") + " '" +
                                file.string() + "' 2>&1";
    IndependentReading r;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) r.raw += buffer;
        ::pclose(pipe);
    }
    fs::remove_all(dir);
    std::istringstream in(r.raw);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::string rest;
        std::getline(words, rest);
        rest = IndependentTrim(rest);
        if (key == "errors") r.errors = std::atoi(rest.c_str());
        else if (key == "entities") r.counts[""] = rest;
        else if (key == "block") {
            const std::size_t blank = rest.find(' ');
            r.counts[rest.substr(0, blank)] = blank == std::string::npos ? "" : rest.substr(blank + 1);
        }
    }
    return r;
}

void ExpectReadAsWritten(const std::string& dxf, const std::string& what) {
    const IndependentReading r = ReadIndependently(dxf, "check.dxf");
    EXPECT_EQ(r.errors, 0) << what << "\n" << r.raw;
    EXPECT_EQ(r.counts, IndependentExpectedCounts(dxf)) << what << "\n" << r.raw;
}

}  // namespace

TEST(DxfIndependentReader, AamaFilesOpenAuditCleanAndHoldWhatWasWritten) {
    CGStyle coat;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(ExchangeFixture("aama_dxf/data/coat.dxf"), AamaImportOptions(), coat, error)) << error;
    for (int mode : {0, 1, 2})
        for (bool aama : {false, true}) {
            CAamaWriterOptions o;
            o.outputMode = mode;
            o.aamaStandard = aama;
            CAamaWriter writer(o);
            CAamaExportFiles files;
            ASSERT_TRUE(writer.Build(coat, "/x/coat.dxf", 0, files, error)) << error;
            ExpectReadAsWritten(files.dxf, "coat mode " + std::to_string(mode) + (aama ? " AAMA" : " ASTM"));
            if (mode == 1 && !aama) {
                // The known shape of the file: one block, the ten header texts
                // and the block's insert.
                const IndependentReading r = ReadIndependently(files.dxf, "coat.dxf");
                EXPECT_EQ(r.counts.at(""), "INSERT=1 TEXT=10");
                EXPECT_EQ(r.counts.size(), 2u);
                EXPECT_EQ(r.counts.count("FRONT_M1"), 1u);
            }
        }
    for (int variant : {0, 1, 2})
        for (bool convex : {false, true}) {
            std::unique_ptr<CGStyle> style = MakeEveryKindStyle(variant);
            CAamaWriterOptions o;
            o.outputMode = 2;
            o.notchInOutline = convex;
            CAamaWriter writer(o);
            CAamaExportFiles files;
            ASSERT_TRUE(writer.Build(*style, "/x/kinds.dxf", 0, files, error)) << error;
            ExpectReadAsWritten(files.dxf, "every kind " + std::to_string(variant) + (convex ? " convex" : ""));
        }
}

TEST(DxfIndependentReader, AutoCadFilesOpenAuditCleanAndHoldWhatWasWritten) {
    for (int variant : {0, 1, 2})
        for (int layout : {0, 1}) {
            std::unique_ptr<CGStyle> style = MakeEveryKindStyle(variant);
            CDxfWriterOptions o;
            o.sizeLayout = layout;
            CDxfWriter writer(o);
            ExpectReadAsWritten(writer.Build(*style), "every kind " + std::to_string(variant) + " layout " +
                                                          std::to_string(layout));
        }
}
