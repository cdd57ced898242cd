// The grade-rule file (".rul") of an AAMA/ASTM DXF file: its size list, its
// sample (base) size and, for each rule number, one x/y delta per size in
// internal units (y turned over like the DXF coordinates).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

// Rule numbers index tables of this many entries; a number outside 0 ..
// kMaxRuleNumber - 1 is an error.
constexpr int kMaxRuleNumber = 100000;
// A rule file may list at most this many sizes.
constexpr int kMaxRuleSizes = 100;

struct CGradeRuleTable {
    std::vector<std::string> sizes;
    int baseIndex = -1;
    std::string sampleSize;
    bool sampleGiven = false;
    std::map<int, std::vector<CPoint>> deltas;   // rule number -> one delta per size

    bool HasRules() const { return !deltas.empty(); }
    // The delta of the rule in the size; (0, 0) for a rule no line names.
    CPoint Delta(int rule, int size) const;
};

enum class RuleFileResult { kNone, kRead, kBad };

// Reads a rule file's text. kNone when it has no usable header (missing
// count, fewer than 2 sizes, no rule line); kBad with error set when a rule
// number is negative or out of range, or the size list holds more sizes than
// allowed or than the file gives. scale: internal units per file unit; with
// lectra set a delta coordinate above 1000 in magnitude reads as 0.
RuleFileResult ParseGradeRules(std::string bytes, double scale, bool lectra, CGradeRuleTable& out,
                               std::string& error);
// The rule file for a DXF file: the name part of tableName (any folders in it
// dropped) with ".rul", looked for in the DXF file's own folder only. Empty
// when tableName has no name part.
std::string RuleFilePathBeside(const std::string& dxfPath, const std::string& tableName);
