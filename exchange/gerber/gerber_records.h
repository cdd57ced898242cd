// Plain in-memory records that mirror the files of a Gerber style while it
// is read: style entries of "model.ctl", the style, and per piece its sizes,
// grade rules, outline points, line entries and texts. Coordinates are in
// file units (ten-thousandths of an inch, y upwards); texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

struct CGerberModelEntry {
    std::string name;
    std::string code;   // three letters or digits: the file "model" + code + ".mod"
    int index = -1;     // position of the style in that file's directory
};

struct CGerberGradeRule {
    std::uint16_t ruleNumber = 0;
    std::vector<CPoint> steps;   // (dx, dy) between consecutive sizes
};

struct CGerberPointRecord {
    std::int16_t number = 0;
    int x = 0;
    int y = 0;
    std::uint8_t grading = 1;   // 0: graded by ruleNumber
    int ruleNumber = -1;
    std::uint8_t flags = 0;     // bit 3: a direction follows; nonzero on the outline: a notch
    double directionX = 0.0;
    double directionY = 0.0;
    std::vector<std::string> attributes;   // one single-character string each
};

struct CGerberLineRecord {
    std::int16_t entryNumber = 0;
    char kind = 0;   // "D" drills, "G" grain, "I" internal, "M" mirror, "S" second internal, others internal
    std::int16_t pointCount = 0;
    std::vector<CGerberPointRecord> points;
};

struct CGerberTextRecord {
    int x = 0;
    int y = 0;
    int ruleNumber = -1;   // none matches no rule
    std::string text;
    int height = 0;
    double angle = 0.0;   // radians
};

// The single size name a piece starts with.
inline const char* const kGerberDefaultSizeName = "M";

struct CGerberPieceRecord {
    std::string name;
    std::string material;
    int quantity = 1;
    std::string headerName;
    std::string description;
    std::uint16_t sizeCount = 1;
    std::uint16_t gradeStepCount = 0;
    std::uint32_t fourByteField = 0;
    std::uint16_t baseSize = 0;
    std::uint8_t sizeNameFlag = 0;
    std::string thirdText;
    std::uint16_t ruleCount = 0;
    std::uint16_t pointCount = 0;
    std::uint16_t lineCount = 0;
    std::vector<std::string> sizeNames{kGerberDefaultSizeName};
    std::vector<CGerberGradeRule> rules;
    std::vector<CGerberPointRecord> outline;
    std::vector<CGerberLineRecord> lines;
    std::vector<CGerberPointRecord> notchPoints;
    std::vector<CGerberPointRecord> drills;
    std::vector<CGerberPointRecord> mirror;
    std::vector<CGerberPointRecord> grain;
    std::vector<std::vector<CGerberPointRecord>> firstLines;
    std::vector<std::vector<CGerberPointRecord>> secondLines;
    std::vector<CGerberTextRecord> texts;

    void Reset() { *this = CGerberPieceRecord(); }
};

struct CGerberStyleRecord {
    std::string styleName;
    std::string folder;
    std::uint16_t pieceCount = 0;
    std::uint16_t secondCount = 0;
    std::vector<CGerberPieceRecord> pieces;
};
