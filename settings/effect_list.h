#pragma once
// The effect chooser: a read-only box showing the chosen row's text over a
// drop-down list of 33 rows with family headers. Writing a new text into the
// box is the effect switch; every choice ends there.
#include <array>
#include <functional>
#include <string>

#include "platform/raster.h"
#include "raster/effect_settings.h"

namespace ol {

constexpr int kMergeRow = 30;
constexpr int kNoEffectRow = 31;

class EffectList {
 public:
  // `mergeAvailable`: the source and the drawing have the same size.
  EffectList(EffectSettings& settings, std::function<bool()> mergeAvailable);

  static bool IsHeader(int row);
  bool available(int row) const;

  // The row texts, written by the language procedure.
  std::array<std::string, kEffectRows> items;
  // Called when the box's text changes: the effect switch.
  std::function<void()> onTextChange;

  const std::string& text() const { return text_; }
  // The box takes the selected row's text; a changed text switches.
  void takeSelectedText();
  void setText(const std::string& text);
  bool isOpen() const { return open_; }
  int selected() const { return settings_.selectedRow(); }

  // A click on the box or its arrow: closes an open list, opens a closed one.
  void toggle();
  // The pointer over a row of the open list highlights it, without switching.
  void hover(int row);
  // The pointer left the open list, or Esc: closes it without a choice.
  void dismiss();
  // A click on the highlighted row chooses it; a header keeps the list open.
  void click();
  void keyUp();
  void keyDown();
  // Selects a row as a program would (the window's showing, a script).
  void select(int row);

 private:
  void open();
  int committedRow() const;

  EffectSettings& settings_;
  std::function<bool()> mergeAvailable_;
  std::string text_;
  bool open_ = false;
};

// How a row is drawn: the header in bold at the row's left, other rows
// behind the marker "     >  ".
struct RowLook {
  Bgr background, foreground;
  bool bold;
  std::string text;
};
RowLook LookOfRow(int row, const std::string& text, bool selected, bool available, bool darkStyle);

}  // namespace ol
