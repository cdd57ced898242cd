// Outline text for plotting: a text in a font becomes closed contours of
// plot points. The plot context asks the maker that the program installed;
// without one it plots the text with the stroke fonts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

// position: the text's origin in plot units; the font's height is in plot
// units, its escapement turns the text.
using PlotOutlineTextMaker =
    std::function<std::vector<CPointList>(CPoint position, const LOGFONT& font, const std::string& text)>;

void SetPlotOutlineTextMaker(PlotOutlineTextMaker maker);
const PlotOutlineTextMaker& GetPlotOutlineTextMaker();
