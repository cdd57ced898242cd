// Step-length texts of the sewing-template and output dialogs: one or more
// lengths in the display unit separated by "," ";" "+" or their full-width
// forms.
#pragma once

#include <string>
#include <vector>

// The lengths (internal units) of text: the split uses the first separator
// kind of the list that still occurs; lengths outside 0.1 mm .. 25.5 mm
// and unreadable tokens are dropped; nothing valid gives one 2.5 mm step.
std::vector<int> ParseStepLengthText(const std::string& text, int unitsPerMM);
// The lengths as one text joined by ",".
std::string FormatStepLengthText(const std::vector<int>& lengths, int unitsPerMM);
