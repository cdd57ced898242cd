// A structural check of a written DXF file, as a reader of any other system
// needs it: group-code and value lines in pairs, every group code a number
// of the ranges DXF defines, sections, blocks and polylines closed, reals
// where the code asks for one, and every INSERT naming a block of the file.
// Returns the first fault found; empty for a sound file.
#pragma once

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

inline std::string DxfStructureFault(const std::string& dxf) {
    std::vector<std::string> lines;
    std::istringstream in(dxf);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() % 2 != 0) return "odd number of lines";
    std::set<std::string> blocks, inserted;
    int sections = 0;
    bool inBlock = false, inPolyline = false, eof = false;
    std::string entity;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const std::string& code = lines[i];
        const std::string& value = lines[i + 1];
        if (eof) return "data after EOF";
        char* end = nullptr;
        const long c = std::strtol(code.c_str(), &end, 10);
        if (code.empty() || *end != '\0' || c < 0 || c > 1071) return "bad group code at line " + std::to_string(i + 1);
        const bool real = (c >= 10 && c <= 59) || (c >= 140 && c <= 147);
        if (real) {
            std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0') return "bad real at line " + std::to_string(i + 2);
        }
        if ((c >= 60 && c <= 79) || (c >= 90 && c <= 99)) {
            std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0') return "bad integer at line " + std::to_string(i + 2);
        }
        if (c == 0) {
            entity = value;
            if (value == "SECTION") ++sections;
            else if (value == "ENDSEC") --sections;
            else if (value == "BLOCK") {
                if (inBlock) return "nested BLOCK";
                inBlock = true;
            } else if (value == "ENDBLK") {
                if (!inBlock) return "ENDBLK without BLOCK";
                inBlock = false;
            } else if (value == "POLYLINE") {
                if (inPolyline) return "nested POLYLINE";
                inPolyline = true;
            } else if (value == "SEQEND") {
                if (!inPolyline) return "SEQEND without POLYLINE";
                inPolyline = false;
            } else if (value == "VERTEX") {
                if (!inPolyline) return "VERTEX outside a POLYLINE";
            } else if (value == "EOF") {
                eof = true;
            } else if (inPolyline) {
                return "POLYLINE without SEQEND before " + value;
            }
            if (sections < 0 || sections > 1) return "sections unbalanced";
        } else if (c == 2 && entity == "BLOCK") {
            blocks.insert(value);
        } else if (c == 2 && entity == "INSERT") {
            inserted.insert(value);
        }
    }
    if (!eof) return "no EOF";
    if (sections != 0 || inBlock || inPolyline) return "unclosed section, block or polyline";
    for (const std::string& name : inserted)
        if (!blocks.count(name)) return "INSERT of a missing block " + name;
    return {};
}
