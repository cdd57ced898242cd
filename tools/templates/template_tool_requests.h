// The dialogs of the sewing-template tool, as the values the tool hands to
// its host and takes back. Lengths are model units of the style (the
// dialogs show them in the display unit).
#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"
#include "templates/board/board_geometry.h"
#include "tools/base/tool_dialog.h"

inline constexpr int kSewTemplateDialog = 999;       // "缝制模板": the template parameters
inline constexpr int kTemplateBoardDialog = 1095;    // "生成缝制模板": spacings and rounding
inline constexpr int kRegularTemplateDialog = 1127;  // "创建规则模板": W, H, R, A, B, C, D

// The template parameters: the page of the mode (1 sewing, 4 laser, 5
// knife, 6 pen) is shown; on OK the fields hold the edited values.
class CSewTemplateRequest : public CToolDialogRequest {
public:
    CSewTemplateRequest() : CToolDialogRequest(kSewTemplateDialog) {}
    int unitsPerMM = 10;
    int sizeCount = 1;
    int baseSize = 0;
    int mode = 1;
    int slot = 1;
    int slotWidth = 0;
    int startBlank = 0;
    int endBlank = 0;
    int roundEnds = 0;
    std::vector<int> stitchLengths;
    int startExtendMode = 2;                 // 1 to the seam allowance, 2 by a given length
    int endExtendMode = 2;
    std::vector<int> startExtend;            // one length per size
    std::vector<int> endExtend;
    int startTackOn = 0;                     // "有回针"
    int endTackOn = 0;
    int startTackCount = 0;                  // "次数"
    int endTackCount = 0;
    int startTackStitches = 0;               // "针数"
    int endTackStitches = 0;
    int startTackStep = 0;                   // "步长"
    int endTackStep = 0;
    CPointList motif;                        // "使用主题针"
    int offset = 0;
    int needle = 0;                          // "针号"
    int speed = 0;
};

// The board: four spacings, the rounded side and the radius. The dialog
// calls preview when it opens and on every change.
class CTemplateBoardRequest : public CToolDialogRequest {
public:
    CTemplateBoardRequest() : CToolDialogRequest(kTemplateBoardDialog) {}
    int unitsPerMM = 10;
    CBoardSpacing values;
    std::function<void(const CBoardSpacing&)> preview;
};

// The regular template piece: width W, height H, corner radius R and the
// insets A (top), B (bottom), C (left), D (right) of its inner rectangle.
class CRegularTemplateRequest : public CToolDialogRequest {
public:
    CRegularTemplateRequest() : CToolDialogRequest(kRegularTemplateDialog) {}
    int unitsPerMM = 10;
    int width = 0, height = 0, radius = 0, a = 0, b = 0, c = 0, d = 0;
};
