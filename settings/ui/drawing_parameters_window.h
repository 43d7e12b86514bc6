#pragma once
// The drawing-parameters window TForm4: the effect chooser, the five
// sliders with captions and value labels, the finishing switches, the live
// preview, the preset menu and "Draw!". A tool window on top of the main
// window; a click parks the keyboard focus on a hidden button, Tab reaches
// every control. The parameters live in the main window's Program; this is
// their view.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "kit/ui/clickable_label.h"
#include "kit/ui/platform_timer.h"
#include "kit/ui/preview_picture.h"
#include "settings/drawing_parameters_texts.h"
#include "settings/effect_list.h"
#include "settings/live_preview.h"
#include "settings/preset_file.h"
#include "settings/ui/arrow_spinner.h"
#include "settings/ui/effect_list_box.h"
#include "settings/ui/parameter_windows_host.h"

namespace ol::ui {

class FixedPlacement;
class TForm5;

class TForm4 : public QWidget {
 public:
  explicit TForm4(ParameterWindowsHost& main);
  ~TForm4() override;

  // --- commands ---
  // The effect switch: the one way an effect becomes current.
  void Edit1Change();
  // "Draw!", its icon, the parked button and Enter.
  void Draw();
  // Chooses a list row as a click on it would.
  void chooseRow(int row);
  void Loadparameters1Click();
  void Saveparameters1Click();
  void Resetparameters1Click();
  // A preset read elsewhere (the command line): values, row, switch.
  void applyPreset(const Preset& preset);
  void loadCustomBrush();
  void resetCustomBrush();
  // "Manual brush": the retouch brush on or off.
  void Button4Click();
  void FormActivate();
  // The frame settings' "...": ticks "Add a frame" and shows the frames
  // window in this window's place until it closes.
  void Button2Click();
  // Shrinks into an 80 x 80 thumbnail on the main window, and back.
  void Image7Click();
  void Image8MouseEnter();
  // The text settings: ticks "Add text" and shows the text window, modally
  // while the batch window is visible.
  void Button3Click();
  // The end of a run: collapse again while Collapsed is set, unless the
  // thumbnail still shows (its saved place to grow back to is kept).
  void recollapse();
  bool collapsed() const { return Collapsed; }
  void clearCollapsed() { Collapsed = false; }
  bool thumbnailShown() const { return thumbnail_; }
  // Shown as the window or as its thumbnail.
  bool isShown() const { return isVisible() || (thumbnail_ && !panel1_->isHidden()); }
  // While collapsed, showing and hiding the window shows and hides its thumbnail.
  void setVisible(bool visible) override;
  // The main window has a new source picture.
  void sourceChanged();
  // The source changed under the crop: a shown preview renders again after
  // `ms` (a hidden one renders when the window shows).
  void restartPreview(int ms);
  // The program's idle moment: a preview that a tick could not render while
  // a run or an abort was under way is rendered now.
  void renderOwedPreview();
  void setDarkStyle(bool dark);
  // The texts of `table`; a shown window is shown again in them.
  void setLanguage(const LanguageTable& table);

  // --- state for the window tests ---
  QSlider* slider(int slot) const { return sliders_[slot]; }
  ClickableLabel* captionLabel(int slot) const { return captions_[slot]; }
  ClickableLabel* valueLabel(int slot) const { return values_[slot]; }
  ClickableLabel* maxIcon() const { return image4_; }
  QLineEdit* edit1() const { return edit1_; }
  EffectListBox* listBox1() const { return listBox1_; }
  EffectList& effectList() { return list_; }
  QCheckBox* softenEdges() const { return checkBox2_; }
  QCheckBox* addFrame() const { return checkBox1_; }
  QPushButton* frameButton() const { return button2_; }
  TForm5* framesWindow() const { return form5_; }
  QCheckBox* texture() const { return checkBox3_; }
  QComboBox* textureStrength() const { return comboBox2_; }
  QSpinBox* textureSpinner() const { return upDown1_; }
  QLabel* textureCaption() const { return label12_; }
  QCheckBox* addText() const { return checkBox4_; }
  QPushButton* textSettings() const { return button3_; }
  PreviewPicture* previewPicture() const { return image2_; }
  LivePreview& preview() { return preview_; }
  PlatformTimer& Timer1() { return *timer1_; }
  int previewRenders() const { return renders_; }
  bool closePending() const { return ClosePending; }
  QPushButton* manualBrushButton() const { return button4_; }
  QPushButton* scriptIcon() const { return image10_; }
  QPushButton* collapseIcon() const { return image7_; }
  QPushButton* drawButton() const { return speedButton1_; }
  QLabel* thumbnail() const { return panel1_.data(); }

 protected:
  void showEvent(QShowEvent*) override;
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // construction
  void buildChooser();
  void buildSliders();
  void buildSwitches();
  void buildButtons();
  void buildMenu();
  void applyTexts();
  // view of the model
  void refreshSliders();
  void layoutCode();
  void showListBox();
  void showChosenName();
  // handlers
  void sliderMoved(int slot, int value);
  void userChange();
  void sliderReleased();
  void armSliderPreview();
  void captionDoubleClick(int slot);
  void maxLabelClick(int slot);
  void placeMaxIcon();
  void maxIconClick();
  void raisePreviewInterval(int cap);
  void textureTicked();
  void spinnerChanged();
  bool keyDown(QKeyEvent* e);
  // preview
  void timer1Tick();
  void previewPress(QPoint p);
  void previewMove(QPoint p);
  void previewRelease();
  void timer2Tick();
  void parkFocus();
  void orderTabStops();
  void animateThumbnail(int n, int alpha);
  void setThumbnailAlpha(int alpha);
  void placeControls();
  int widestCaption() const;
  int widestTextureLabel() const;
  int maxIconLeft(int position) const;
  int fullWidth(bool brushButtons) const;

  ParameterWindowsHost& main_;
  DrawingParametersTexts texts_;
  EffectList list_;
  LivePreview preview_;
  std::unique_ptr<PlatformTimer> timer1_, timer2_;
  bool FirstActivation = true;
  bool ClosePending = false;
  bool Collapsed = false;
  QRect SavedBounds;
  QPixmap SnapshotBitmap;
  bool closingNow_ = false;
  bool placed_ = false;     // the first showing places the window over the main window
  bool thumbnail_ = false;  // the thumbnail stands for the window
  bool animating_ = false;  // the pointer entering the moving thumbnail does not count
  bool syncing_ = false;
  bool heldChange_ = false;  // a slider moved while the left button was down
  int renders_ = 0;
  int clientWidth_ = 512, brushButtonWidth_ = 120;  // from the texts of the current language

  FixedPlacement* placement_ = nullptr;  // every child placed by the window
  QMenuBar* menu_ = nullptr;
  QAction *load_ = nullptr, *save_ = nullptr, *reset_ = nullptr;
  QLabel* label10_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QPushButton* arrow_ = nullptr;
  EffectListBox* listBox1_ = nullptr;
  PreviewPicture* image2_ = nullptr;
  std::array<ClickableLabel*, kSlotCount> captions_{}, values_{};
  std::array<QSlider*, kSlotCount> sliders_{};
  ClickableLabel* image4_ = nullptr;  // the "MAX" icon
  QCheckBox *checkBox1_ = nullptr, *checkBox2_ = nullptr, *checkBox3_ = nullptr, *checkBox4_ = nullptr;
  QComboBox* comboBox2_ = nullptr;
  QPushButton* button2_ = nullptr;  // the frame settings' "..."
  TForm5* form5_ = nullptr;
  ArrowSpinner* upDown1_ = nullptr;
  QLabel* label12_ = nullptr;
  QPushButton *speedButton1_ = nullptr, *goButton_ = nullptr, *button4_ = nullptr;
  QPushButton* button3_ = nullptr;  // text settings
  QPushButton *brushLoad_ = nullptr, *brushReset_ = nullptr;
  QPushButton* image7_ = nullptr;    // the collapse icon
  QPushButton* image10_ = nullptr;   // the script icon
  QPointer<ClickableLabel> panel1_;  // the thumbnail, on the main window
};

}  // namespace ol::ui
