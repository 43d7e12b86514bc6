// The frames window: construction, the visibility of each style's
// controls, the handlers and the preview timer.
#include "settings/ui/frames_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolTip>

#include "app/frame_preview.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/escape_closes.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "kit/ui/raster_image.h"
#include "kit/ui/window_focus.h"
#include "kit/ui/window_placement.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A flat colour sample with a black border, set through a style sheet from the colour's hex name.
void PaintSwatch(QLabel* swatch, Colour c) {
  swatch->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid black;").arg(ToQColor(c).name()));
}

// Caps the characters that can be typed into each spin box.
constexpr int kMaxDigits = 4;

// Shown or hidden with the frame style, always taking their room, so that
// the window keeps one size.
void KeepRoom(QWidget* w) {
  QSizePolicy policy = w->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  w->setSizePolicy(policy);
}

// A caption-over-control column; the caller adds it to a parent layout, which then owns it.
QVBoxLayout* Stack(std::initializer_list<QWidget*> widgets) {
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  for (QWidget* w : widgets) column->addWidget(w);
  return column;
}

}  // namespace

// Order matters: the timer is made first because preview uses it, and every control must exist
// before layOut places it and before applyTexts and paintSwatches touch it. The texts start from
// the English table until setLanguage replaces them.
TForm5::TForm5(ParameterWindowsHost& main)
    : QWidget(&main.widget(), Qt::Tool | Qt::WindowStaysOnTopHint), main_(main), texts_(FramesTexts(EnglishTable())) {
  timer1_ = std::make_unique<PlatformTimer>([this] { Timer1Timer(); });
  buildStyleAndColours();
  buildNumbers();
  buildTints();
  image1_ = new PreviewPicture(preview_, this);
  image1_->setCursor(Qt::ArrowCursor);
  button1_ = new QPushButton(QStringLiteral("OK"), this);
  button1_->setMinimumWidth(100);
  connect(button1_, &QPushButton::clicked, this, [this] { close(); });
  layOut();
  // Until the first render, the preview is a white picture run through OutlinePreview.
  preview_.fill(kWhite);
  OutlinePreview(preview_);
  applyTexts();
  paintSwatches();
  CloseOnEscape(*this, [this] { return main_.program().flags.Processing; });
}

void TForm5::layOut() {
  auto* colours = new QGridLayout;
  colours->setHorizontalSpacing(6);
  colours->setVerticalSpacing(2);
  // Row 0 holds the captions and row 1 the swatches, with the swap label between fill and line;
  // column 3 stretches to push them left.
  colours->addWidget(label3_, 0, 0, 1, 2);
  colours->addWidget(shape1_, 1, 0);
  colours->addWidget(image2_, 1, 1);
  colours->addWidget(label4_, 0, 2);
  colours->addWidget(shape2_, 1, 2);
  colours->setColumnStretch(3, 1);
  // Only the line-colour parts hide with the style, so only they need to keep their room.
  for (QWidget* w :
       {static_cast<QWidget*>(label4_), static_cast<QWidget*>(shape2_), static_cast<QWidget*>(image2_)})
    KeepRoom(w);
  shape1_->setFixedSize(40, 24);
  shape2_->setFixedSize(40, 24);
  image2_->setFixedSize(28, 24);

  auto* numbers = new QGridLayout;
  numbers->setHorizontalSpacing(10);
  numbers->setVerticalSpacing(2);
  numbers->addWidget(label2_, 0, 0);
  numbers->addWidget(upDown1_, 1, 0);
  numbers->addWidget(label5_, 0, 1);
  // All four count boxes share one cell; applyVisibility shows at most one of those it manages for
  // each style, so they overlap rather than widen the grid.
  for (QSpinBox* box : {upDown2_, upDown3_, upDown4_, upDown5_}) numbers->addWidget(box, 1, 1);
  numbers->setColumnStretch(2, 1);
  KeepRoom(label5_);

  auto* left = new QVBoxLayout;
  left->setSpacing(8);
  left->addLayout(Stack({label1_, comboBox1_}));
  left->addLayout(colours);
  left->addLayout(numbers);
  // One tint row per channel: a colour square and a slider that takes the spare width.
  for (int c = 0; c < 3; ++c) {
    auto* row = new QHBoxLayout;
    squares_[c]->setFixedSize(12, 12);
    row->addWidget(squares_[c]);
    row->addWidget(trackBars_[c], 1);
    for (QWidget* w : {static_cast<QWidget*>(squares_[c]), static_cast<QWidget*>(trackBars_[c])}) KeepRoom(w);
    left->addLayout(row);
  }
  left->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(image1_);
  right->addStretch();
  right->addWidget(button1_, 0, Qt::AlignRight);

  auto* window = new QHBoxLayout(this);
  window->setContentsMargins(10, 8, 10, 10);
  window->setSpacing(20);
  window->addLayout(left, 1);
  window->addLayout(right);
  // The window takes its layout's size and cannot be resized; since hidden widgets keep their
  // room, that size stays the same for every style.
  window->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm5::buildStyleAndColours() {
  label1_ = new QLabel(this);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setMinimumWidth(200);
  comboBox1_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // activated fires only on a user's choice, not on setCurrentIndex, so applyTexts and
  // FormActivate select styles without reaching this handler.
  connect(comboBox1_, &QComboBox::activated, this,
          [this](int style) { Guarded([&] { ComboBox1Change(style); }); });
  label3_ = new QLabel(this);
  shape1_ = new ClickableLabel(this);
  shape1_->onClick = [this] { Guarded([&] { Shape1Click(); }); };
  image2_ = new ClickableLabel(QStringLiteral("\u21C4"), this);
  image2_->setAlignment(Qt::AlignCenter);
  image2_->setCursor(Qt::PointingHandCursor);
  image2_->onClick = [this] { Guarded([&] { Image2Click(); }); };
  label4_ = new QLabel(this);
  shape2_ = new ClickableLabel(this);
  shape2_->onClick = [this] { Guarded([&] { Shape2Click(); }); };
}

QSpinBox* TForm5::spinner(int min, int max, int value) {
  auto* box = new QSpinBox(this);
  box->setRange(min, max);
  box->setValue(value);
  box->setFixedWidth(80);
  // The window filters each spin box's events to catch mouse releases and key presses in
  // eventFilter.
  box->installEventFilter(this);
  // The cap goes on the spin box's inner line edit; if none is found, typing is left uncapped.
  if (auto* edit = box->findChild<QLineEdit*>()) edit->setMaxLength(kMaxDigits);
  return box;
}

void TForm5::buildNumbers() {
  const FrameSettings& f = main_.program().frames;
  label2_ = new QLabel(this);
  // The boxes take the stored values before their valueChanged connections exist, so these first
  // values write nothing back and schedule no preview.
  upDown1_ = spinner(0, kMaxMargin, f.Margin);
  upDown2_ = spinner(1, kRealisticFrames, f.RealisticNumber);
  upDown3_ = spinner(1, kColouredFrames, f.ColouredNumber);
  upDown4_ = spinner(1, kColouredFrames, f.SpareNumber);
  // The spare count box is built and wired but starts hidden, and applyVisibility leaves it alone.
  upDown4_->hide();
  label5_ = new QLabel(this);
  upDown5_ = spinner(0, kMaxPanelSpacing, f.PanelSpacing);
  FrameSettings& frames = main_.program().frames;
  connect(upDown1_, &QSpinBox::valueChanged, this, [this](int v) { Guarded([&] { UpDown1Changing(v); }); });
  // The count and spacing boxes write straight into the frame settings and set a 300 ms preview
  // delay on every change.
  connect(upDown2_, &QSpinBox::valueChanged, this, [this, &frames](int v) {
    frames.RealisticNumber = v;
    preview(300);
  });
  connect(upDown3_, &QSpinBox::valueChanged, this, [this, &frames](int v) {
    frames.ColouredNumber = v;
    preview(300);
  });
  connect(upDown4_, &QSpinBox::valueChanged, this, [this, &frames](int v) {
    frames.SpareNumber = v;
    preview(300);
  });
  connect(upDown5_, &QSpinBox::valueChanged, this, [this, &frames](int v) {
    frames.PanelSpacing = v;
    preview(300);
  });
}

void TForm5::buildTints() {
  const FrameTint& t = main_.program().frames.Tint;
  const int values[3] = {t.red, t.green, t.blue};
  // Style sheet colour names, so each square shows the pure channel colour its slider tints.
  const char* colours[3] = {"red", "lime", "blue"};
  for (int c = 0; c < 3; ++c) {
    squares_[c] = new QLabel(this);
    squares_[c]->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colours[c])));
    trackBars_[c] = new QSlider(Qt::Horizontal, this);
    // Tint runs from -kMaxTint to kMaxTint, with zero in the middle.
    trackBars_[c]->setRange(-kMaxTint, kMaxTint);
    trackBars_[c]->setValue(values[c]);
    trackBars_[c]->setTickPosition(QSlider::NoTicks);
    connect(trackBars_[c], &QSlider::valueChanged, this,
            [this, c](int v) { Guarded([&] { TrackBarChange(c, v); }); });
  }
}

void TForm5::setLanguage(const LanguageTable& table) {
  texts_ = FramesTexts(table);
  applyTexts();
}

void TForm5::applyTexts() {
  setWindowTitle(Q(texts_.caption));
  label1_->setText(Q(texts_.frameStyle));
  label2_->setText(Q(texts_.marginSize));
  label3_->setText(Q(texts_.fillColor));
  label4_->setText(Q(texts_.lineColor));
  label5_->setText(Q(texts_.panelSpacing));
  // Signals stay blocked while the items are rebuilt in the new language and the stored style is
  // reselected by index.
  QSignalBlocker block(comboBox1_);
  comboBox1_->clear();
  for (const std::string& style : texts_.styles) comboBox1_->addItem(Q(style));
  comboBox1_->setCurrentIndex(main_.program().frames.FrameStyle);
}

// Each style-specific control shows only for its style; the fill colour, the margin and their
// captions show for every style.
void TForm5::applyVisibility(int style) {
  label4_->setVisible(style == kLinedFrame);
  shape2_->setVisible(style == kLinedFrame);
  image2_->setVisible(style == kLinedFrame);
  upDown2_->setVisible(style == kRealisticFrame);
  upDown3_->setVisible(style == kColouredFrame);
  for (int c = 0; c < 3; ++c) {
    trackBars_[c]->setVisible(style == kColouredFrame);
    squares_[c]->setVisible(style == kColouredFrame);
  }
  label5_->setVisible(style == kTriptychFrame);
  upDown5_->setVisible(style == kTriptychFrame);
}

void TForm5::paintSwatches() {
  const EffectSettings& s = main_.program().settings;
  PaintSwatch(shape1_, s.FrameFillColor);
  PaintSwatch(shape2_, s.FrameLineColor);
}

// Runs a local event loop until hideEvent quits it, so this returns once the window hides;
// modalLoop_ is how hideEvent reaches the loop, and it is cleared after.
void TForm5::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  PlaceOver(*this, main_.widget());
  ShowOnceFocusLands(*this);
  raise();
  ActivateQuietly(*this);
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec();
  modalLoop_ = nullptr;
}

// The controls take the stored settings, without running their handlers.
void TForm5::syncControls() {
  const FrameSettings& f = main_.program().frames;
  const std::pair<QSpinBox*, int> numbers[] = {{upDown1_, f.Margin},
                                               {upDown2_, f.RealisticNumber},
                                               {upDown3_, f.ColouredNumber},
                                               {upDown4_, f.SpareNumber},
                                               {upDown5_, f.PanelSpacing}};
  for (auto [box, value] : numbers) {
    // Each blocker lasts one iteration, so the stored values reach the controls without
    // re-entering the handlers.
    const QSignalBlocker quiet(box);
    box->setValue(value);
  }
  const int tints[3] = {f.Tint.red, f.Tint.green, f.Tint.blue};
  for (int c = 0; c < 3; ++c) {
    const QSignalBlocker quiet(trackBars_[c]);
    trackBars_[c]->setValue(tints[c]);
    trackBars_[c]->setToolTip(QString::number(tints[c]));
  }
}

void TForm5::FormActivate() {
  syncControls();
  const int style = main_.program().frames.FrameStyle;
  // setCurrentIndex emits no activated, so the style handler is called directly to show the right
  // controls and schedule a preview.
  comboBox1_->setCurrentIndex(style);
  ComboBox1Change(style);
}

void TForm5::ComboBox1Change(int style) {
  main_.program().frames.FrameStyle = style;
  applyVisibility(style);
  preview(200);
}

void TForm5::chooseColour(Colour& colour) {
  // A cancelled dialog leaves the colour unchanged; the swatches are still repainted and a preview
  // asked for either way.
  if (std::optional<QColor> chosen = Dialogs().chooseColour(ToQColor(colour))) colour = FromQColor(*chosen);
  paintSwatches();
  preview(200);
}

void TForm5::Shape1Click() { chooseColour(main_.program().settings.FrameFillColor); }
void TForm5::Shape2Click() { chooseColour(main_.program().settings.FrameLineColor); }

void TForm5::Image2Click() {
  EffectSettings& s = main_.program().settings;
  std::swap(s.FrameFillColor, s.FrameLineColor);
  paintSwatches();
  // The swap sets the shortest delay of any handler here, 50 ms.
  preview(50);
}

void TForm5::TrackBarChange(int channel, int value) {
  FrameTint& t = main_.program().frames.Tint;
  (channel == 0 ? t.red : channel == 1 ? t.green : t.blue) = value;
  trackBars_[channel]->setToolTip(QString::number(value));
  // While the window shows, the value also pops up at the cursor as the slider moves.
  if (isVisible()) QToolTip::showText(QCursor::pos(), QString::number(value), trackBars_[channel]);
  PumpMessages();
  preview(200);
}

void TForm5::UpDown1Changing(int margin) {
  main_.program().frames.Margin = margin;
  // With the brushstroke style nothing is scheduled while the margin changes; UpDown1MouseUp
  // schedules it on release, after 100 ms.
  if (main_.program().frames.FrameStyle != kBrushstrokeFrame) preview(300);
}

void TForm5::UpDown1MouseUp() {
  if (main_.program().frames.FrameStyle == kBrushstrokeFrame) preview(100);
}

void TForm5::UpDown2MouseUp() {
  // Only under the realistic style does its combo item get the count appended, as the message text
  // followed by " 3" for a count of 3.
  if (main_.program().frames.FrameStyle != kRealisticFrame) return;
  comboBox1_->setItemText(
      kRealisticFrame, Q(main_.messages().TextRealisticFrame) + QStringLiteral(" %1").arg(upDown2_->value()));
}

void TForm5::UpDown3MouseUp() {
  if (main_.program().frames.FrameStyle != kColouredFrame) return;
  // Same as the realistic case, for the coloured style and its count box.
  comboBox1_->setItemText(
      kColouredFrame, Q(main_.messages().TextColoredFrame) + QStringLiteral(" %1").arg(upDown3_->value()));
}

void TForm5::Timer1Timer() {
  // Sets the interval to 0 first, the same value hideEvent and closeEvent use.
  preview(0);
  paintSwatches();
  Program& p = main_.program();
  // The context is aggregate-initialised in field order from the program's settings, flags, store,
  // document average and progress, the shared random source and PumpMessages.
  RunContext ctx{false,      p.settings,     p.flags,      p.store, p.doc.average,
                 p.progress, globalRandom(), PumpMessages, {},      {}};
  const FramePreviewScene scene{p.doc.source, p.frames, p.settings.FrameFillColor, p.settings.FrameLineColor,
                                p.store};
  // The callback repaints the picture synchronously during drawing; update afterwards schedules
  // one more paint, and renders_ counts finished renders for the tests.
  DrawFramePreview(preview_, scene, ctx, [this] { image1_->repaint(); });
  ++renders_;
  image1_->update();
}

void TForm5::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Every show reloads the controls from the stored settings before asking for a preview after 200
  // ms.
  Guarded([&] { FormActivate(); });
  preview(200);
}

void TForm5::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  preview(0);
  // Ending the loop here makes ShowModal return however the window hides, whether by OK, Escape or
  // the title bar.
  if (modalLoop_) modalLoop_->quit();
}

void TForm5::closeEvent(QCloseEvent* e) {
  preview(0);
  e->accept();
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // Releases on the margin and the realistic and coloured count boxes run their release
    // handlers; a release on upDown4 sets a preview delay directly.
    if (watched == upDown1_) Guarded([&] { UpDown1MouseUp(); });
    if (watched == upDown2_) Guarded([&] { UpDown2MouseUp(); });
    if (watched == upDown3_) Guarded([&] { UpDown3MouseUp(); });
    if (watched == upDown4_) preview(300);
  }
  // In the margin and spacing boxes any key sets a 500 ms preview delay; Return or Enter also
  // closes the window and is consumed, so the box does not handle it too.
  if (event->type() == QEvent::KeyPress && (watched == upDown1_ || watched == upDown5_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    preview(500);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ol::ui
