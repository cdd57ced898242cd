// Program-wide settings that the tools read: the grab radius of clicks, the
// point-mark sizes and pen of tool feedback, the view switches that are not
// the model's own, and the line attributes new structure lines take. The
// settings pages and the view menu write them; tools only read them. The
// grade-point and assistant-line switches live with the model
// (ModelSettings), which draws by them too.
#pragma once

#include "platform/types.h"

struct CToolSettings {
    int grabRadius = 10;                                 // "抓取半径", pixels
    int pointHintSize1 = 2;                              // round point hint, pixels
    int pointHintSize3 = 6;                              // square point hint, pixels
    float lineThickness = 0.4f;                          // "线条粗细"
    COLORREF viewBackgroundColor = RGB(255, 255, 255);   // "视窗背景"
    COLORREF operationMarkColor1 = RGB(255, 0, 0);       // "第1操作标识色"
    int showPieces = 1;                                  // "显示样片"
    int showGradeLines = 1;                              // "显示/隐藏放码线"
    COLORREF currentLineColor = RGB(0, 0, 0);
    int currentLineType = 0;
    int currentLineWidth = 1;
};

// The one tool settings object of the program.
CToolSettings& ToolSettings();
