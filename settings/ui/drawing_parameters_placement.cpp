// The drawing-parameters window's controls placed from the texts of the
// current language: the columns widen for long captions and the window with
// them, so that no text is cut.
#include <QMenuBar>
#include <algorithm>

#include "kit/ui/fixed_placement.h"
#include "kit/ui/window_placement.h"
#include "settings/live_preview.h"
#include "settings/parameter_rows.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

constexpr int kLeft = 10;
constexpr int kGap = 5;
constexpr int kMinClientWidth = 512;
constexpr int kPreviewSide = 200;
constexpr int kChooserTop = 28, kListTop = 70;
constexpr int kSliderWidth = 270;
constexpr int kDesignValueLeft = 440;  // where the "MAX" icon's places are counted from

int HintWidth(const QWidget* w) { return w->sizeHint().width(); }

}  // namespace

int TForm4::widestCaption() const {
  const EffectSettings& s = main_.program().settings;
  const QFontMetrics metrics(captions_[0]->font());
  int widest = 150;
  for (const auto& effect : s.ParamCaptions)
    for (const std::string& caption : effect)
      widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(caption)) + 4);
  return widest;
}

// The texture number label at its widest, "Texture 10".
int TForm4::widestTextureLabel() const {
  return label12_->fontMetrics().horizontalAdvance(QString::fromStdString(texts_.texture) +
                                                   QStringLiteral(" 10  ")) +
         4;
}

void TForm4::placeControls() {
  const ParameterRows rows = ParameterRowsFor(AvailableHeight(main_.widget()));
  setFixedHeight(rows.clientHeight);
  // The switches and their companions, left of the preview.
  const int companionLeft = kLeft + std::max({105, HintWidth(checkBox3_), 18 + widestTextureLabel()}) + kGap;
  int chooserRight = std::max({280, companionLeft + comboBox2_->width(), kLeft + HintWidth(checkBox2_)});
  for (auto [box, button] : {std::pair{checkBox1_, button2_}, std::pair{checkBox4_, button3_}})
    chooserRight = std::max(chooserRight, kLeft + HintWidth(box) + 4 + button->width());
  placement_->place(*checkBox2_, {kLeft, checkBox2_->y(), chooserRight - kLeft, 22});
  placement_->place(*checkBox3_, {kLeft, checkBox3_->y(), companionLeft - kGap - kLeft, 22});
  placement_->move(*comboBox2_, {companionLeft, comboBox2_->y()});
  placement_->place(*label12_, {28, label12_->y(), widestTextureLabel(), 22});
  placement_->move(*upDown1_, {companionLeft, upDown1_->y()});
  for (auto [box, button] : {std::pair{checkBox1_, button2_}, std::pair{checkBox4_, button3_}}) {
    placement_->place(*box, {kLeft, box->y(), HintWidth(box), 22});
    placement_->move(*button, {placement_->where(*box).x() + box->width() + 4, box->y()});
  }
  // The chooser and the preview.
  placement_->place(*label10_, {kLeft, kChooserTop, chooserRight - kLeft, 18});
  placement_->place(*edit1_, {kLeft, kChooserTop + 20, chooserRight - kLeft - 20, 22});
  placement_->place(*arrow_, {chooserRight - 20, kChooserTop + 20, 20, 22});
  const int previewLeft = chooserRight + 22;
  placement_->move(*image2_, {previewLeft, kChooserTop});
  // The sliders: caption, bar, value.
  const int sliderLeft = kLeft + widestCaption() + kGap;
  const int valueLeft = sliderLeft + kSliderWidth + kGap;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const int y = kSlidersTop + slot * rows.sliderStep;
    placement_->place(*captions_[slot], {kLeft, y, sliderLeft - kGap - kLeft, 20});
    placement_->place(*sliders_[slot], {sliderLeft, y, kSliderWidth, 22});
    placement_->place(*values_[slot], {valueLeft, y, 50, 20});
  }
  // "Draw!" and "Manual brush".
  placement_->place(*speedButton1_,
                    {kLeft, rows.buttonsTop, std::max(280, HintWidth(speedButton1_)), rows.buttonHeight});
  const int brushButtonLeft = std::max(previewLeft, placement_->where(*speedButton1_).right() + 12);
  placement_->place(
      *button4_, {brushButtonLeft, rows.buttonsTop, std::max(200, HintWidth(button4_)), rows.buttonHeight});
  clientWidth_ = std::max({kMinClientWidth, previewLeft + kPreviewSide + 10, valueLeft + 50 + 22,
                           placement_->where(*button4_).right() + 11, menu_->sizeHint().width()});
  // The custom-brush buttons, beside the window's usual width.
  brushButtonWidth_ = std::max({120, HintWidth(brushLoad_), HintWidth(brushReset_)});
  for (QPushButton* b : {brushLoad_, brushReset_})
    placement_->place(*b, {clientWidth_, b->y(), brushButtonWidth_, 28});
  placement_->place(*menu_, {0, 0, clientWidth_, menu_->sizeHint().height()});
  placement_->move(*listBox1_, {kLeft, kListTop});
  listBox1_->fitInto(chooserRight - kLeft, rows.clientHeight - kListTop - 8);
}

// The icon's design places are counted from the value label's design left.
int TForm4::maxIconLeft(int position) const {
  return placement_->where(*values_[0]).x() + MaxIconLeft(position) - kDesignValueLeft;
}

int TForm4::fullWidth(bool brushButtons) const {
  return brushButtons ? clientWidth_ + brushButtonWidth_ + 8 : clientWidth_;
}

}  // namespace ol::ui
