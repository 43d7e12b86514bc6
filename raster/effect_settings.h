#pragma once
// The effect parameters: the current effect code, the five sliders in force,
// the per-effect memory and factory values, the finishing switches and the
// frame colours. Owned by the drawing-parameters window in the running
// program; effects, drivers and automation read and write it here.
#include <array>
#include <functional>
#include <string>

#include "platform/raster.h"

namespace ol {

constexpr int kEffectCount = 27;
constexpr int kSlotCount = 5;
constexpr int kEffectRows = 33;
constexpr int kNoRow = -1;

// Who moved a slider. Only the user's own moves stop a running effect;
// moves made by an effect, the command line or a script do not.
enum class ChangeOrigin { User, Program };

struct SliderRange {
  int min, max, tick;
};

class EffectSettings {
 public:
  using Table = std::array<std::array<int, kEffectRows>, kEffectRows>;

  // Creation state: defaults filled, row 1 selected, parameters reset.
  EffectSettings();

  // --- effect selection ---
  // May hold any value (the command line, a script); the tables are read
  // and written only for the codes 0..26.
  int EffectIndex = 0;
  bool knownEffect() const { return EffectIndex >= 0 && EffectIndex < kEffectCount; }
  int selectedRow() const { return selectedRow_; }
  // Selects a row without switching (the list's ItemIndex); out of range
  // leaves no selection.
  void selectRow(int row);
  // The effect switch: makes the selected row's code current and applies
  // its stored values to the sliders. Does nothing with no row selected.
  void switchEffect();
  static int CodeOfRow(int row);  // headers and rows outside 0..32 give 14
  static int RowOfCode(int code);

  // --- the sliders, slot order p1..p5 (slot 0..4) ---
  int param(int slot) const { return position_[slot]; }
  SliderRange range(int slot) const { return range_[slot]; }
  // Sets a slider's position, clamped to its range, and runs its change
  // handler: stores into EffectParams[EffectIndex][slot] for a known effect.
  void setParam(int slot, int value, ChangeOrigin origin = ChangeOrigin::Program);

  Table EffectParams{};
  Table DefaultEffectParams{};
  // Copies the defaults into EffectParams and re-applies the current row.
  void reset();

  // The captions written by the language procedure, [code][slot].
  std::array<std::array<std::string, kEffectRows>, kEffectRows> ParamCaptions{};

  // --- the switches ---
  bool SoftenEdges = false;       // "Soften edges"
  bool Texture = false;           // "Texture"
  int TextureStrengthItem = 0;    // strength list item 0..2
  int TextureNumber = 0;          // paper texture 0..9
  bool CustomBrush = false;       // custom brush in use
  bool AddFrame = false;          // "Add a frame"
  bool AddText = false;           // "Add text"
  // Finishing strength of the paper texture: 64, 128 or 256.
  int textureStrength() const { return 64 << (TextureStrengthItem < 0 ? 0 : TextureStrengthItem); }

  // The value labels of p2 and p3 reading "MAX"; the next move of that
  // slider ends the mode.
  bool P2Max = false;
  bool P3Max = false;

  int TextureIndex = -1;     // remembered texture number, -1 = not chosen
  int TextureStrength = -1;  // remembered strength item, -1 = not chosen
  Colour FrameFillColor = 0x000000;
  Colour FrameLineColor = 0xFFFFFF;

  // Called after a user's slider move with the button up: the window sets
  // the abort flag and starts the preview timer here.
  std::function<void(int slot)> onUserChange;

 private:
  void applyRanges(int code);
  void setRange(int slot, SliderRange r);
  void sliderChanged(int slot, ChangeOrigin origin);

  int selectedRow_ = 1;
  std::array<int, kSlotCount> position_{};
  std::array<SliderRange, kSlotCount> range_{};
};

}  // namespace ol
