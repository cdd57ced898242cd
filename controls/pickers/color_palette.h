// The program palette: 64 colours that the line-colour picker, the palette
// list and the colour settings share. The main frame keeps it in its
// configuration file; entries count from 0.
#pragma once

#include <array>

#include "platform/types.h"

inline constexpr int kColorPaletteSize = 64;

struct CColorPalette {
    std::array<COLORREF, kColorPaletteSize> colors;
    CColorPalette();
    COLORREF& operator[](int index) { return colors[static_cast<std::size_t>(index)]; }
    COLORREF operator[](int index) const { return colors[static_cast<std::size_t>(index)]; }
    void ResetDefaults();
};

extern CColorPalette theColorPalette;
