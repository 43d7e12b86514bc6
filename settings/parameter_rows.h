#pragma once
// The drawing-parameters window's rows. On a screen too short for the usual
// client height with its title bar and some room (a 1000-pixel screen at
// scale 2), the sliders and the two big buttons stand closer together.

namespace ol {

struct ParameterRows {
  int sliderStep, buttonsTop, buttonHeight, clientHeight;
};

constexpr int kSlidersTop = 244;

ParameterRows ParameterRowsFor(int availableHeight);

}  // namespace ol
