// The drawing-parameters window: construction, texts and the view of the
// parameter model.
#include "settings/ui/drawing_parameters_window.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "dialogs/ui/text_window.h"
#include "kit/ui/escape_closes.h"
#include "kit/ui/fixed_placement.h"
#include "kit/ui/guarded.h"
#include "kit/ui/window_focus.h"
#include "kit/ui/window_placement.h"
#include "settings/ui/frames_window.h"
#include "settings/ui/max_icon.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kClientWidth = 512;
constexpr int kClientHeight = 476;

}  // namespace

// The texts start from the English table. The list is given a callback that asks whether merging
// is available for the current document.
TForm4::TForm4(ParameterWindowsHost& main)
    : QWidget(&main.widget(), Qt::Tool | Qt::WindowStaysOnTopHint),
      main_(main),
      texts_(ParametersWindowTexts(EnglishTable())),
      list_(main.program().settings, [this] { return MergeAvailable(main_.program().doc); }) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kClientWidth, kClientHeight);
  // placement_ must exist before any build step, because every child is placed through it.
  placement_ = new FixedPlacement(*this);
  timer1_ = std::make_unique<PlatformTimer>([this] { timer1Tick(); });
  timer2_ = std::make_unique<PlatformTimer>([this] { timer2Tick(); });
  // The build steps run first. orderTabStops and applyTexts come after them because they touch
  // every control, and applyTexts also calls placeControls and layoutCode.
  buildMenu();
  buildChooser();
  buildSliders();
  buildSwitches();
  buildButtons();
  ApplyParamCaptions(main_.program().settings, EnglishTable());
  // These hooks let the program reach this window; the destructor clears them.
  main_.program().settings.onUserChange = [this](int) { userChange(); };
  main_.program().pipeline.recollapseParameters = [this] { recollapse(); };
  main_.program().pipeline.effectListText = [this] { return list_.text(); };
  // A change of the list's text shows the new name and switches the effect.
  list_.onTextChange = [this] {
    showChosenName();
    Edit1Change();
  };
  orderTabStops();
  applyTexts();
  form5_ = new TForm5(main);
  // This application-wide event filter is removed in the destructor.
  qApp->installEventFilter(this);
  CloseOnEscape(*this, [this] { return main_.program().flags.Processing; });
}

TForm4::~TForm4() {
  qApp->removeEventFilter(this);
  // The thumbnail belongs to the main window, not to this one, so it is deleted here. Being a
  // QPointer, it is null if the main window already destroyed it.
  delete panel1_;
  main_.program().settings.onUserChange = nullptr;
  main_.program().pipeline.recollapseParameters = nullptr;
  Pipeline& pipeline = main_.program().pipeline;
  // The pipeline's list-text hook is replaced by one that captures only the pipeline, so it stays
  // usable after this window is gone.
  pipeline.effectListText = [&pipeline] { return EffectName(pipeline.settings.EffectIndex); };
}

void TForm4::Button2Click() {
  checkBox1_->setChecked(true);
  // This window stays hidden while the frames window runs modally, and ShowOnceFocusLands brings
  // it back afterwards.
  hide();
  form5_->ShowModal();
  ShowOnceFocusLands(*this);
}

void TForm4::buildMenu() {
  menu_ = new QMenuBar(this);
  // The menu bar starts at the design width; placeControls later widens it to the client width.
  placement_->place(*menu_, {0, 0, kClientWidth, 22});
  load_ = menu_->addAction(QString());
  save_ = menu_->addAction(QString());
  reset_ = menu_->addAction(QString());
  connect(load_, &QAction::triggered, this, [this] { Guarded([&] { Loadparameters1Click(); }); });
  connect(save_, &QAction::triggered, this, [this] { Guarded([&] { Saveparameters1Click(); }); });
  connect(reset_, &QAction::triggered, this, [this] { Guarded([&] { Resetparameters1Click(); }); });
}

// These positions are design positions; placeControls replaces them from the current texts.
void TForm4::buildChooser() {
  label10_ = new QLabel(this);
  placement_->place(*label10_, {10, 28, 270, 18});
  edit1_ = new QLineEdit(this);
  edit1_->setReadOnly(true);
  edit1_->setFocusPolicy(Qt::TabFocus);
  edit1_->setCursor(Qt::PointingHandCursor);
  placement_->place(*edit1_, {10, 48, 250, 22});
  arrow_ = new QPushButton(QStringLiteral("\u25BE"), this);
  arrow_->setFocusPolicy(Qt::TabFocus);
  placement_->place(*arrow_, {260, 48, 20, 22});
  connect(arrow_, &QPushButton::clicked, this, [this] {
    Guarded([&] {
      list_.toggle();
      showListBox();
    });
  });
  // The preview picture draws preview_.picture, so preview_ must be built before this point.
  image2_ = new PreviewPicture(preview_.picture, this);
  placement_->move(*image2_, {302, 28});
  image2_->onPress = [this](QPoint p) { previewPress(p); };
  image2_->onMove = [this](QPoint p) { previewMove(p); };
  image2_->onRelease = [this] { previewRelease(); };
  listBox1_ = new EffectListBox(list_, this);
  placement_->move(*listBox1_, {10, 70});
  listBox1_->onChange = [this] { showListBox(); };
}

void TForm4::buildSliders() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The sliders start at y 244 in rows 32 apart, so slot 2 sits at 308. placeControls re-spaces
    // them by rows.sliderStep.
    const int y = 244 + slot * 32;
    captions_[slot] = new ClickableLabel(this);
    placement_->place(*captions_[slot], {10, y, 150, 20});
    captions_[slot]->onDoubleClick = [this, slot] { captionDoubleClick(slot); };
    sliders_[slot] = new QSlider(Qt::Horizontal, this);
    placement_->place(*sliders_[slot], {165, y, 270, 22});
    sliders_[slot]->setFocusPolicy(Qt::TabFocus);  // Tab reaches it; a click leaves the focus parked
    sliders_[slot]->setPageStep(1);
    sliders_[slot]->setTickPosition(QSlider::TicksBelow);
    connect(sliders_[slot], &QSlider::valueChanged, this, [this, slot](int v) {
      // syncing_ keeps refreshSliders' programmatic ranges and values from counting as user moves.
      if (!syncing_) Guarded([&] { sliderMoved(slot, v); });
    });
    values_[slot] = new ClickableLabel(this);
    placement_->place(*values_[slot], {440, y, 50, 20});
    values_[slot]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A double click on the value label runs the same handler as a single click.
    values_[slot]->onClick = [this, slot] { maxLabelClick(slot); };
    values_[slot]->onDoubleClick = values_[slot]->onClick;
  }
  image4_ = new ClickableLabel(this);
  image4_->setPixmap(MaxIconPixmap());
  // The icon is sized to its pixmap and stays hidden until placeMaxIcon finds a slot that can show
  // MAX.
  image4_->resize(image4_->pixmap().size());
  image4_->setCursor(Qt::PointingHandCursor);
  image4_->onClick = [this] { maxIconClick(); };
  image4_->onDoubleClick = image4_->onClick;
  image4_->hide();
}

void TForm4::buildSwitches() {
  EffectSettings& s = main_.program().settings;
  auto box = [this](int y) {
    auto* b = new QCheckBox(this);
    b->setFocusPolicy(Qt::TabFocus);  // reached by Tab with its focus mark, never by a click
    placement_->place(*b, {10, y, 105, 22});
    return b;
  };
  checkBox2_ = box(84);
  checkBox3_ = box(110);
  checkBox1_ = box(162);
  checkBox4_ = box(188);
  comboBox2_ = new QComboBox(this);
  comboBox2_->setFocusPolicy(Qt::TabFocus);
  placement_->place(*comboBox2_, {120, 110, 160, 22});
  label12_ = new QLabel(this);
  placement_->place(*label12_, {28, 136, 90, 22});
  upDown1_ = new ArrowSpinner(this);
  upDown1_->setFocusPolicy(Qt::TabFocus);
  // The range 0..9 shows as "Texture 1" to "Texture 10", the widest label that widestTextureLabel
  // measures.
  upDown1_->setRange(0, 9);
  placement_->place(*upDown1_, {120, 136, 24, 22});
  connect(checkBox2_, &QCheckBox::toggled, this, [this, &s](bool on) {
    s.SoftenEdges = on;
    raisePreviewInterval(500);
  });
  connect(checkBox3_, &QCheckBox::toggled, this, [this](bool) { textureTicked(); });
  // activated fires only on the user's choice, so applyTexts refilling the box and FormActivate
  // setting the index neither tick the texture nor re-arm the preview.
  connect(comboBox2_, &QComboBox::activated, this, [this, &s](int item) {
    checkBox3_->setChecked(true);
    s.TextureStrength = s.TextureStrengthItem = item;
    raisePreviewInterval(500);
  });
  connect(upDown1_, &QSpinBox::valueChanged, this, [this](int) { Guarded([&] { spinnerChanged(); }); });
  // The frame and text switches only set their flags; they do not touch the preview timer.
  connect(checkBox1_, &QCheckBox::toggled, this, [&s](bool on) { s.AddFrame = on; });
  button2_ = new QPushButton(QStringLiteral("..."), this);
  button2_->setFocusPolicy(Qt::TabFocus);
  placement_->place(*button2_, {118, 162, 28, 22});
  connect(button2_, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(); }); });
  connect(checkBox4_, &QCheckBox::toggled, this, [&s](bool on) { s.AddText = on; });
  button3_ = new QPushButton(QStringLiteral("..."), this);
  button3_->setFocusPolicy(Qt::TabFocus);
  placement_->place(*button3_, {120, 188, 28, 22});
  connect(button3_, &QPushButton::clicked, this, [this] { Guarded([&] { Button3Click(); }); });
}

void TForm4::Button3Click() {
  checkBox4_->setChecked(true);
  TForm9* text = main_.textWindow();
  // Without a text window, only the tick is applied.
  if (!text) return;
  // Outside batch mode the text window is shown modelessly. Otherwise this window hides while the
  // text window runs modally, then comes back.
  if (!main_.program().pipeline.batchVisible()) {
    text->show();
    text->raise();
    return;
  }
  hide();
  text->raise();
  text->exec();
  ShowOnceFocusLands(*this);
}

void TForm4::buildButtons() {
  speedButton1_ = new QPushButton(this);
  QFont bold = speedButton1_->font();
  bold.setBold(true);
  speedButton1_->setFont(bold);
  speedButton1_->setFocusPolicy(Qt::TabFocus);
  placement_->place(*speedButton1_, {10, 412, 280, 44});
  connect(speedButton1_, &QPushButton::clicked, this, [this] { Guarded([&] { Draw(); }); });
  goButton_ = new QPushButton(this);
  // This button sits outside the window, so it is never seen but holds the parked focus. Its
  // clicked signal runs Draw like "Draw!" does.
  goButton_->setGeometry(-60, -60, 20, 20);
  goButton_->setFocusPolicy(Qt::NoFocus);  // it holds the parked focus; Tab goes on to a control in sight
  connect(goButton_, &QPushButton::clicked, this, [this] { Guarded([&] { Draw(); }); });
  button4_ = new QPushButton(this);
  button4_->setFocusPolicy(Qt::TabFocus);
  placement_->place(*button4_, {302, 412, 200, 44});
  connect(button4_, &QPushButton::clicked, this, [this] { Guarded([&] { Button4Click(); }); });
  brushLoad_ = new QPushButton(this);
  brushReset_ = new QPushButton(this);
  // The brush buttons stack 34 pixels apart from y 28; placeControls sets their x to the client
  // width.
  int y = 28;
  for (QPushButton* b : {brushLoad_, brushReset_}) {
    b->setFocusPolicy(Qt::TabFocus);
    placement_->move(*b, {0, y});
    b->hide();
    y += 34;
  }
  image7_ = new QPushButton(QStringLiteral("\u2198"), this);
  image7_->setFocusPolicy(Qt::TabFocus);
  // The collapse icon starts at the bottom-right corner; layoutCode moves it when the width
  // changes.
  placement_->place(*image7_, {kClientWidth - 28, kClientHeight - 28, 22, 22});
  connect(image7_, &QPushButton::clicked, this, [this] { Guarded([&] { Image7Click(); }); });
  image10_ = new QPushButton(QStringLiteral("\u2261"), this);
  image10_->setFocusPolicy(Qt::TabFocus);
  placement_->place(*image10_, {6, kClientHeight - 28, 22, 22});
  connect(image10_, &QPushButton::clicked, this, [this] {
    Guarded([&] {
      main_.Sketchit1Click();
      main_.Script1Click();
    });
  });
  // The thumbnail is a child of the main window, so it can stand in for this window there. Its
  // opacity effect is created once at this point.
  panel1_ = new ClickableLabel(&main_.widget());
  panel1_->setScaledContents(true);
  panel1_->setGraphicsEffect(new QGraphicsOpacityEffect(panel1_));
  panel1_->hide();
  connect(brushLoad_, &QPushButton::clicked, this, [this] { Guarded([&] { loadCustomBrush(); }); });
  connect(brushReset_, &QPushButton::clicked, this, [this] { Guarded([&] { resetCustomBrush(); }); });
}

void TForm4::applyTexts() {
  const DrawingParametersTexts& t = texts_;
  setWindowTitle(Q(t.caption));
  load_->setText(Q(t.loadParameters));
  save_->setText(Q(t.saveParameters));
  reset_->setText(Q(t.resetParameters));
  label10_->setText(Q(t.drawingStyle));
  checkBox2_->setText(Q(t.softenEdges));
  checkBox3_->setText(Q(t.texture));
  checkBox1_->setText(Q(t.addFrame));
  checkBox4_->setText(Q(t.addText));
  // The strengths are cleared and re-added in the current language; the placeholder shows while no
  // item is current.
  comboBox2_->clear();
  for (const std::string& item : t.strengths) comboBox2_->addItem(Q(item));
  comboBox2_->setPlaceholderText(Q(t.strengthPrompt));
  speedButton1_->setText(Q(t.draw));
  button4_->setText(Q(t.manualBrush));
  image10_->setToolTip(Q(t.scriptHint));
  brushLoad_->setText(Q(t.loadBrush));
  brushReset_->setText(Q(t.resetBrush));
  // Texts are set before measurement: the list rows are copied first, then the effect and name are
  // refreshed. placeControls measures the new texts, and layoutCode then sets the window width
  // from them.
  for (int row = 0; row < kEffectRows; ++row) list_.items[row] = t.listItems[row];
  Edit1Change();
  list_.takeSelectedText();
  showChosenName();
  placeControls();
  layoutCode();
}

void TForm4::setLanguage(const LanguageTable& table) {
  texts_ = ParametersWindowTexts(table);
  ApplyParamCaptions(main_.program().settings, table);
  applyTexts();
  form5_->setLanguage(table);
  // A shown window is hidden and shown again, so showEvent re-runs its activation and placement in
  // the new texts.
  if (isVisible()) {
    hide();
    show();
  }
}

void TForm4::setDarkStyle(bool dark) {
  listBox1_->darkStyle = dark;
  listBox1_->update();
}

void TForm4::refreshSliders() {
  const EffectSettings& s = main_.program().settings;
  syncing_ = true;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SliderRange r = s.range(slot);
    sliders_[slot]->setRange(r.min, r.max);
    sliders_[slot]->setTickInterval(r.tick);
    sliders_[slot]->setValue(s.param(slot));
    // Only slots 1 and 2 can read MAX, through P2Max and P3Max.
    const bool max = (slot == 1 && s.P2Max) || (slot == 2 && s.P3Max);
    values_[slot]->setText(max ? QStringLiteral("MAX") : QString::number(s.param(slot)));
    // An unknown effect index leaves every caption empty instead of indexing ParamCaptions.
    captions_[slot]->setText(s.knownEffect() ? Q(s.ParamCaptions[s.EffectIndex][slot]) : QString());
  }
  syncing_ = false;
  placeMaxIcon();
}

void TForm4::placeMaxIcon() {
  const EffectSettings& s = main_.program().settings;
  // A negative slot means the effect has no MAX icon. Otherwise the icon's x follows the slot's
  // value through maxIconLeft, and it is raised kMaxIconRise above the value label.
  const int slot = MaxSlot(s.EffectIndex);
  image4_->setVisible(slot >= 0 && SlotShown(s.EffectIndex, slot));
  if (slot < 0) return;
  placement_->move(*image4_, {maxIconLeft(s.param(slot)), values_[slot]->y() - kMaxIconRise});
}

void TForm4::layoutCode() {
  const int code = main_.program().settings.EffectIndex;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const bool shown = SlotShown(code, slot);
    captions_[slot]->setVisible(shown);
    sliders_[slot]->setVisible(shown);
    values_[slot]->setVisible(shown);
    // Only the value label of the slot that can show MAX gets the pointing cursor.
    values_[slot]->setCursor(MaxSlot(code) == slot ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  const bool brush = BrushButtonsShown(code);
  brushLoad_->setVisible(brush);
  brushReset_->setVisible(brush);
  const QSize before = size();
  // With brush buttons, the width grows by brushButtonWidth_ + 8 beside the usual client width.
  setFixedWidth(fullWidth(brush));
  if (isVisible() && size() != before) KeepOnScreen(*this);  // a wider window may reach past the edge
  // Both icons follow the bottom corners of the possibly new width.
  placement_->move(*image7_, {width() - 28, height() - 28});
  placement_->move(*image10_, {6, height() - 28});
  refreshSliders();
}

void TForm4::showListBox() {
  showChosenName();
  listBox1_->setVisible(list_.isOpen());
  if (list_.isOpen()) listBox1_->raise();
  listBox1_->keepSelectedInSight();
  listBox1_->update();
}

// The start of the name stays in sight, whatever its length and trailing blanks.
void TForm4::showChosenName() {
  edit1_->setText(Q(list_.text()));
  // Position 0 keeps the start of the name in view after setText.
  edit1_->setCursorPosition(0);
}

void TForm4::parkFocus() { goButton_->setFocus(); }

// Tab runs from the parked focus down the window as it reads: the chooser,
// the switches, the sliders, then the buttons. A click focuses none of them.
void TForm4::orderTabStops() {
  // goButton_ comes first, so Tab from the parked focus lands on the chooser.
  std::vector<QWidget*> order{goButton_, edit1_,     arrow_,   checkBox2_, checkBox3_, comboBox2_,
                              upDown1_,  checkBox1_, button2_, checkBox4_, button3_};
  order.insert(order.end(), sliders_.begin(), sliders_.end());
  order.insert(order.end(), {brushLoad_, brushReset_, speedButton1_, button4_, image10_, image7_});
  // Each control is chained to the one before it in the list.
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace ol::ui
