// The drill-hole dialog "钻孔属性" and the buttons "钻孔属性" and "剪口属性" of
// the dart dialogs (the second opens the notch dialog of notch_size_dialog.h).
// Each dialog shows the caller's values (lengths in the display unit) and, on
// OK only, hands them back; neither touches the model. A drill operation outside 0 to 4 shows
// no choice, and OK without one keeps the caller's operation; a notch type
// outside 1 to 5 shows "V", a command outside 0 to 2 "裁剪".
#pragma once

class QBoxLayout;
class QDialog;
class QWidget;
struct CDartMarkOptions;

bool RunDartDrillDialog(int& operation, int& tip, int& waist, int& base, int& radius, int unitsPerMM,
                        QWidget* parent);

// The buttons "钻孔属性" and "剪口属性" of a dart dialog, added to layout, open
// the two dialogs on the values. With notchDefaults a notch confirmed there
// also becomes the program's notch default, when the settings allow tools
// to change it ("允许工具修改剪口缺省值").
void AddDartMarkButtons(QDialog* dialog, QBoxLayout* layout, CDartMarkOptions& values, int unitsPerMM,
                        bool notchDefaults);
