// The drawing-parameters window's controls placed from the texts of the
// current language: the columns widen for long captions and the window with
// them, so that no text is cut.
#include <QMenuBar>
#include <algorithm>

#include "settings/live_preview.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

constexpr int kLeft = 10;
constexpr int kGap = 5;
constexpr int kMinClientWidth = 512;
constexpr int kClientHeight = 476;
constexpr int kPreviewSide = 200;
constexpr int kChooserTop = 28, kListTop = 70;
constexpr int kButtonsTop = 412, kButtonHeight = 44;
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
  // The switches and their companions, left of the preview.
  const int companionLeft = kLeft + std::max({105, HintWidth(checkBox3_), 18 + widestTextureLabel()}) + kGap;
  int chooserRight = std::max({280, companionLeft + comboBox2_->width(), kLeft + HintWidth(checkBox2_)});
  for (auto [box, button] : {std::pair{checkBox1_, button2_}, std::pair{checkBox4_, button3_}})
    chooserRight = std::max(chooserRight, kLeft + HintWidth(box) + 4 + button->width());
  checkBox2_->setGeometry(kLeft, checkBox2_->y(), chooserRight - kLeft, 22);
  checkBox3_->setGeometry(kLeft, checkBox3_->y(), companionLeft - kGap - kLeft, 22);
  comboBox2_->move(companionLeft, comboBox2_->y());
  label12_->setGeometry(28, label12_->y(), widestTextureLabel(), 22);
  upDown1_->move(companionLeft, upDown1_->y());
  for (auto [box, button] : {std::pair{checkBox1_, button2_}, std::pair{checkBox4_, button3_}}) {
    box->setGeometry(kLeft, box->y(), HintWidth(box), 22);
    button->move(box->x() + box->width() + 4, box->y());
  }
  // The chooser and the preview.
  label10_->setGeometry(kLeft, kChooserTop, chooserRight - kLeft, 18);
  edit1_->setGeometry(kLeft, kChooserTop + 20, chooserRight - kLeft - 20, 22);
  arrow_->setGeometry(chooserRight - 20, kChooserTop + 20, 20, 22);
  const int previewLeft = chooserRight + 22;
  image2_->move(previewLeft, kChooserTop);
  // The sliders: caption, bar, value.
  const int sliderLeft = kLeft + widestCaption() + kGap;
  const int valueLeft = sliderLeft + kSliderWidth + kGap;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    captions_[slot]->setGeometry(kLeft, captions_[slot]->y(), sliderLeft - kGap - kLeft, 20);
    sliders_[slot]->setGeometry(sliderLeft, sliders_[slot]->y(), kSliderWidth, 22);
    values_[slot]->setGeometry(valueLeft, values_[slot]->y(), 50, 20);
  }
  // "Draw!" and "Manual brush".
  speedButton1_->setGeometry(kLeft, kButtonsTop, std::max(280, HintWidth(speedButton1_)), kButtonHeight);
  const int brushButtonLeft = std::max(previewLeft, speedButton1_->geometry().right() + 12);
  button4_->setGeometry(brushButtonLeft, kButtonsTop, std::max(200, HintWidth(button4_)), kButtonHeight);
  clientWidth_ = std::max({kMinClientWidth, previewLeft + kPreviewSide + 10, valueLeft + 50 + 22,
                           button4_->geometry().right() + 11, menu_->sizeHint().width()});
  // The custom-brush buttons, beside the window's usual width.
  brushButtonWidth_ = std::max({120, HintWidth(brushLoad_), HintWidth(brushReset_)});
  for (QPushButton* b : {brushLoad_, brushReset_})
    b->setGeometry(clientWidth_, b->y(), brushButtonWidth_, 28);
  menu_->setGeometry(0, 0, clientWidth_, menu_->sizeHint().height());
  listBox1_->move(kLeft, kListTop);
  listBox1_->fitInto(chooserRight - kLeft, kClientHeight - kListTop - 8);
}

// The icon's design places are counted from the value label's design left.
int TForm4::maxIconLeft(int position) const {
  return values_[0]->x() + MaxIconLeft(position) - kDesignValueLeft;
}

int TForm4::fullWidth(bool brushButtons) const {
  return brushButtons ? clientWidth_ + brushButtonWidth_ + 8 : clientWidth_;
}

}  // namespace ol::ui
