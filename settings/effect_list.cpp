/*
 * EffectList keeps no selection of its own: the selected row lives in EffectSettings, and text_
 * holds the committed choice. Hovering and opening move only the selection. Clicks and arrow keys
 * copy the selected row's text into the box, and onTextChange fires only when that text differs.
 * dismiss restores the selection to the row whose text the box still shows.
 */
#include "settings/effect_list.h"

namespace ol {

EffectList::EffectList(EffectSettings& settings, std::function<bool()> mergeAvailable)
    : settings_(settings), mergeAvailable_(std::move(mergeAvailable)) {}

// A row is a header when going to its effect code and back lands on a different row.
bool EffectList::IsHeader(int row) { return EffectSettings::RowOfCode(EffectSettings::CodeOfRow(row)) != row; }

// Only the merge row can be unavailable. Without a callback it counts as available.
bool EffectList::available(int row) const { return row != kMergeRow || !mergeAvailable_ || mergeAvailable_(); }

void EffectList::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  if (onTextChange) onTextChange();
}

void EffectList::takeSelectedText() {
  if (selected() != kNoRow) setText(items[selected()]);
}

// The row whose text the box shows: the choice in force. Hovering moves
// the highlight away from it, and a list closed without a choice returns.
int EffectList::committedRow() const {
  for (int row = 0; row < kEffectRows; ++row)
    if (items[row] == text_) return row;
  return kNoRow;
}

void EffectList::select(int row) { settings_.selectRow(row); }

void EffectList::toggle() {
  if (selected() == kNoRow) return;
  if (open_)
    dismiss();
  else
    open();
}

void EffectList::open() {
  // A merge row that cannot be used falls back to the no-effect row before its text is taken.
  if (selected() == kMergeRow && !available(kMergeRow)) select(kNoEffectRow);
  takeSelectedText();
  open_ = true;
}

void EffectList::hover(int row) {
  if (!open_ || selected() == kNoRow) return;
  if (row < 0 || row >= kEffectRows || IsHeader(row) || !available(row)) return;
  select(row);
}

void EffectList::dismiss() {
  if (!open_) return;
  open_ = false;
  if (int row = committedRow(); row != kNoRow) select(row);
}

void EffectList::click() {
  if (selected() == kNoRow || IsHeader(selected())) return;
  if (!available(selected())) select(kNoEffectRow);
  open_ = false;
  takeSelectedText();
}

void EffectList::keyUp() {
  open_ = true;
  // Moving up stops at row 1. The only row that can be unavailable, the merge row, is stepped over
  // to the row above it.
  if (selected() > 1) {
    select(selected() - 1);
    if (!available(selected())) select(kMergeRow - 1);
  }
  takeSelectedText();
}

void EffectList::keyDown() {
  open_ = true;
  if (selected() != kNoRow && selected() < kEffectRows - 1) {
    select(selected() + 1);
    // Stepping down onto an unavailable merge row moves on to the no-effect row just after it.
    if (!available(selected())) select(kNoEffectRow);
  }
  takeSelectedText();
}

RowLook LookOfRow(int row, const std::string& text, bool selected, bool available, bool darkStyle) {
  RowLook look;
  if (darkStyle) {
    look.background = selected ? Bgr{255, 153, 51} : Bgr{35, 35, 35};
    look.foreground = selected ? kWhite : Bgr{192, 192, 192};
  } else {
    look.background = selected ? Bgr{255, 187, 102} : kWhite;
    look.foreground = kBlack;
  }
  // An unavailable row is drawn in grey in either style.
  if (!available) look.foreground = Bgr{128, 128, 128};
  look.bold = EffectList::IsHeader(row);
  look.text = look.bold ? text : "     >  " + text;
  return look;
}

}  // namespace ol
