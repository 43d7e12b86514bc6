/*
 * Keeps the five effect sliders in step with per-effect parameter tables. The constructor loads
 * the factory values, sets the slider ranges, selects a row and resets. switchEffect maps the
 * selected row to an effect code, adjusts the slider ranges for that code and pushes the stored
 * values onto the sliders. Every position change goes through setParam or setRange, which clamp
 * the value and call sliderChanged. sliderChanged writes the position back into the current
 * effect's row of EffectParams, so the table follows the sliders.
 */
#include "raster/effect_settings.h"

#include <algorithm>

namespace ol {

namespace {

// Factory values: one row of five slot values for each effect code 0..26.
constexpr int kDefaults[kEffectCount][kSlotCount] = {
    {25, 100, 80, 160, 25},  {7, 127, 30, 127, 0},    {10, 200, 20, 50, 50},
    {50, 50, 90, 110, 0},    {90, 110, 25, 140, 50},  {35, 255, 30, 140, 0},
    {35, 5, 30, 140, 0},     {5, 30, 60, 140, 0},     {200, 10, 60, 160, 70},
    {200, 10, 60, 140, 50},  {65, 100, 55, 15, 180},  {65, 100, 55, 15, 180},
    {40, 135, 60, 140, 30},  {127, 0, 50, 0, 0},      {200, 10, 60, 160, 70},
    {10, 200, 50, 30, 190},  {0, 200, 20, 100, 200},  {225, 70, 55, 220, 127},
    {30, 30, 10, 127, 0},    {255, 127, 50, 220, 140}, {50, 25, 70, 85, 215},
    {40, 160, 40, 0, 0},     {100, 80, 30, 25, 130},  {30, 50, 20, 155, 0},
    {50, 150, 25, 128, 200}, {130, 100, 10, 15, 180}, {12, 45, 100, 0, 0},
};

// Code of each list row; -1 marks the family headers.
constexpr int kRowCodes[kEffectRows] = {-1, 0,  1,  2,  16, 23, 24, -1, 3,  21, -1,
                                        4,  5,  6,  7,  8,  9,  15, 20, -1, 10, 11,
                                        17, 18, 22, 25, 26, -1, 12, 19, 13, -1, 14};

constexpr SliderRange kFull{0, 255, 5};
constexpr SliderRange kDesign[kSlotCount] = {kFull, kFull, {0, 100, 5}, kFull, kFull};

}  // namespace

EffectSettings::EffectSettings() {
  for (int code = 0; code < kEffectCount; ++code)
    for (int slot = 0; slot < kSlotCount; ++slot) DefaultEffectParams[code][slot] = kDefaults[code][slot];
  // Ranges must be in place before reset. setParam clamps to range_, and the zero-initialised
  // ranges would clamp every value to 0.
  std::copy(std::begin(kDesign), std::end(kDesign), range_.begin());
  // A row must be selected first, because reset ends in switchEffect, which does nothing when no
  // row is selected.
  selectRow(1);
  reset();
}

int EffectSettings::CodeOfRow(int row) {
  // Header rows and out-of-range rows fall back to code 14. For example, row 0 gives 14 and row 1
  // gives 0.
  if (row < 0 || row >= kEffectRows || kRowCodes[row] < 0) return 14;
  return kRowCodes[row];
}

int EffectSettings::RowOfCode(int code) {
  for (int row = 0; row < kEffectRows; ++row)
    if (kRowCodes[row] == code) return row;
  // Codes that no row lists, such as 27 or negative values, give kNoRow.
  return kNoRow;
}

void EffectSettings::selectRow(int row) { selectedRow_ = (row < 0 || row >= kEffectRows) ? kNoRow : row; }

void EffectSettings::reset() {
  for (int code = 0; code < kEffectCount; ++code)
    for (int slot = 0; slot < kSlotCount; ++slot) EffectParams[code][slot] = DefaultEffectParams[code][slot];
  switchEffect();
}

void EffectSettings::switchEffect() {
  if (selectedRow_ == kNoRow) return;
  EffectIndex = CodeOfRow(selectedRow_);
  // EffectIndex is already the new code here. Any position that applyRanges forces or clamps is
  // therefore written into this effect's row before the loop reads it.
  applyRanges(EffectIndex);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    setParam(slot, EffectParams[EffectIndex][slot]);
    EffectParams[EffectIndex][slot] = position_[slot];  // the table holds what the slider shows
  }
}

void EffectSettings::applyRanges(int code) {
  // The forced value is set before narrowing. setParam(0, 5) first clamps to the old 0..255 range,
  // and the new 0..10 range then leaves 5 unchanged.
  if (code == 7) {
    setParam(0, 5);
    setRange(0, {0, 10, 1});
  } else {
    setRange(0, kFull);
  }
  if (code == 6) {
    setParam(1, 5);
    setRange(1, {1, 10, 1});
  } else {
    setRange(1, code == 26 ? SliderRange{0, 360, 7} : kFull);
  }
}

void EffectSettings::setRange(int slot, SliderRange r) {
  range_[slot] = r;
  // A position moves only if it falls outside the new range. For example, 200 under 0..10 becomes
  // 10 and is reported as a Program change.
  int clamped = std::clamp(position_[slot], r.min, r.max);
  if (clamped == position_[slot]) return;
  position_[slot] = clamped;
  sliderChanged(slot, ChangeOrigin::Program);
}

void EffectSettings::setParam(int slot, int value, ChangeOrigin origin) {
  int clamped = std::clamp(value, range_[slot].min, range_[slot].max);
  // An unchanged clamped value is a no-op: no table write, no flag reset, no callback.
  if (clamped == position_[slot]) return;
  position_[slot] = clamped;
  sliderChanged(slot, origin);
}

void EffectSettings::sliderChanged(int slot, ChangeOrigin origin) {
  // For codes 10 and 11, slot 3 is kept no larger than slot 4. It is pulled down through setParam,
  // so its own handler runs with the same origin.
  if ((slot == 3 || slot == 4) && (EffectIndex == 10 || EffectIndex == 11) && position_[4] < position_[3])
    setParam(3, position_[4], origin);
  // Codes outside 0..26 still move the sliders but leave the tables untouched.
  if (knownEffect()) EffectParams[EffectIndex][slot] = position_[slot];
  if (slot == 1) P2Max = false;
  if (slot == 2) P3Max = false;
  // Program changes never reach onUserChange.
  if (origin == ChangeOrigin::User && onUserChange) onUserChange(slot);
}

}  // namespace ol
