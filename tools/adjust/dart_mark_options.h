// The marks a dart carries besides its legs, as the dart dialogs show and
// hand them back: its drill holes ("钻孔属性": the operation 0 "钻孔",
// 1 "只画", 2 to 4 "Drill M43" to "Drill M45", the distances at the tip,
// the waist and the base, the hole radius) and its leg notches ("剪口属性":
// type 1 "T" to 5 "BOX", command 0 "裁剪", 1 "只画", 2 "M68", depth and
// width). Lengths in model units.
#pragma once

struct CDartMarkOptions {
    int drillOperation = 0;
    int drillTip = 0, drillWaist = 0, drillBase = 0, drillRadius = 0;
    int notchType = 1;
    int notchCommand = 0;
    int notchDepth = 0, notchWidth = 0;
};
