// Small parts the option dialogs of the exchange commands share.
#pragma once

#include <initializer_list>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QDialogButtonBox;
class QLayout;
class QWidget;

// Radio buttons with the texts (UTF-8), ids from 0, added to the layout;
// the one with the id checked is checked.
QButtonGroup* AddRadioButtons(QWidget* owner, QLayout* box, std::initializer_list<const char*> texts, int checked);
// The "确定(&O)" and "取消(&C)" buttons, accepting and rejecting the dialog;
// returns their box, for further buttons.
QDialogButtonBox* AddOkCancelButtons(QDialog* dialog, QBoxLayout* layout);
