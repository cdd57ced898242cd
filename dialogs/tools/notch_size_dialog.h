// The notch dialog "剪口" that the dart and pleat dialogs open for the notches
// of their element: the notch type ("T", "V", "U", "I", "BOX"), the output
// command ("裁剪", "只画", "M68") and the notch's width and depth.
#pragma once

class QWidget;

struct CNotchSizeValues {
    int type = 1;       // 1 "T" .. 5 "BOX"; anything else opens on "V"
    int command = 0;    // 0 cut, 1 draw only, 2 the cutter's notch command; anything else opens on 0
    int width = 0;      // model units
    int depth = 0;
};

// Shows the values (lengths in the display unit); on OK takes them back,
// the lengths read again from their texts. Cancel leaves them as they were.
bool RunNotchSizeDialog(CNotchSizeValues& values, int unitsPerMM, QWidget* parent);
