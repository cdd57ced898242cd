// The stored template settings the sewing-template tool and the board
// operations start from: the last confirmed template parameters, the board
// dialog's spacings and the regular template's lengths. Lengths are kept in
// 1/10000 mm, as the settings file holds them; the main window copies its
// settings in and out, the tool only reads and, on a confirmed dialog,
// writes them.
#pragma once

#include <vector>

#include "model/sewing_template/sewing_template.h"

struct CTemplateDefaults {
    int slotWidth = 30000;                 // 3 mm
    int startBlank = 50000;                // 5 mm
    int endBlank = 50000;
    int roundEnds = 0;
    std::vector<int> stitchLengths{25000};   // 2.5 mm
    int startTackOn = 0;
    int endTackOn = 0;
    int startTackCount = 2;
    int endTackCount = 3;
    int startTackStitches = 3;
    int endTackStitches = 4;
    int startTackStep = 25000;
    int endTackStep = 25000;
    int sameTackStep = 1;                  // "同时设置起止点回针步长"
    int offset = 0;
    int speed = 0;
    int presserValue1 = 0;
    int presserValue2 = 500000;            // 50 mm
    // Board dialog.
    int boardTop = 0;
    int boardBottom = 0;
    int boardLeft = 0;
    int boardRight = 0;
    int boardSide = 0;
    int boardRadius = 0;
    // Regular template dialog (its R is the board radius).
    int regularWidth = 4200000;            // 420 mm
    int regularHeight = 5600000;           // 560 mm
    int regularA = 0;
    int regularB = 0;
    int regularC = 0;
    int regularD = 0;
};

// The one copy the program keeps.
CTemplateDefaults& TemplateDefaults();

// The parameter set of a new mark (mode 2 or 3) from the stored settings,
// for a style of upm units per mm and sizeCount sizes: slot 1, the stored
// slot, blanks, rounding, stitch lengths and backstitch stitches, extensions
// by a length of 0, no backstitch, order index -1, the stored presser values.
CTemplateParams MarkParamsFromDefaults(const CTemplateDefaults& d, int mode, int upm, int sizeCount);
