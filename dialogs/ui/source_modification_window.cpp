/*
 * Builds the non-modal adjustment window and drives SourceModification from it. Each slider writes
 * its value into the model at once; a pending change is marked immediately or, during a
 * left-button drag, on release, and each mark sets timer1's interval again. The timer's tick runs
 * the adjustment chain on a fresh preview crop, or on the whole source when CheckBox1 is set and a
 * change is pending. "Apply changes" sets CheckBox1 for one Proceed, saves history and closes.
 * Dragging the preview moves the crop, and the Processing flag is held while a chain runs.
 */
#include "dialogs/ui/source_modification_window.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>

#include "kit/ui/escape_closes.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "i18n/language_table.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool ByKeyboard(QEvent* focusIn) {
  // Tab and Shift+Tab count as keyboard focus; a click or any other reason does not.
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(focusIn)->reason();
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// Slider ranges for n = 1 to 5, in the same order as the fields Amount returns.
constexpr int kRanges[5][2] = {{-100, 100}, {-100, 100}, {-100, 100}, {-5, 5}, {0, 9}};

// Maps the 1-based slider number to its adjustment field; n must be 1 to 5.
int& Amount(SourceAdjustments& a, int n) {
  int* amounts[5] = {&a.Lum, &a.Con, &a.Sat, &a.Bs, &a.Med};
  return *amounts[n - 1];
}

// The busy flag for the time of a chain, cleared also when it throws.
struct BusyScope {
  RunFlags& flags;
  explicit BusyScope(RunFlags& f) : flags(f) { flags.Processing = true; }
  ~BusyScope() { flags.Processing = false; }
};

}  // namespace

TForm11::TForm11(EditWindowsHost& main)
    : QWidget(&main.widget()), main_(main), preview_(kModificationPreviewSide, kModificationPreviewSide) {
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowCloseButtonHint);
  timer1_ = std::make_unique<PlatformTimer>([this] { Timer1Timer(); }, this);
  buildControls();
  applyTexts();
  // Escape-to-close is given a check of the Processing flag, read when the key comes.
  CloseOnEscape(*this, [this] { return main_.program().flags.Processing; });
}

TForm11::~TForm11() = default;

void TForm11::buildControls() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  for (int i = 0; i < 5; ++i) {
    captions_[i] = new QLabel(this);
    values_[i] = new QLabel(QStringLiteral("0"), this);
    values_[i]->setMinimumWidth(40);
    trackBars_[i] = new QSlider(Qt::Horizontal, this);
    trackBars_[i]->setMinimumWidth(376);
    trackBars_[i]->setRange(kRanges[i][0], kRanges[i][1]);
    trackBars_[i]->installEventFilter(this);
    const int n = i + 1;
    connect(trackBars_[i], &QSlider::valueChanged, this,
            [this, n](int v) { Guarded([&] { TrackBarChange(n, v); }); });
    // Each slider takes two grid rows, its caption across both columns at row 2i and slider and
    // value at 2i + 1, so rows 0 to 9 hold all five and row 11 the preview and buttons.
    grid->addWidget(captions_[i], 2 * i, 0, 1, 2);
    grid->addWidget(trackBars_[i], 2 * i + 1, 0);
    grid->addWidget(values_[i], 2 * i + 1, 1);
    grid->setRowMinimumHeight(2 * i + 1, 22);
  }
  image1_ = new PreviewPicture(preview_, this);
  image1_->onPress = [this](QPoint p) { Image1MouseDown(p); };
  image1_->onMove = [this](QPoint p) { Image1MouseMove(p); };
  image1_->onRelease = [this] { Image1MouseUp(); };
  button3_ = new QPushButton(this);
  connect(button3_, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
  button2_ = new QPushButton(this);
  connect(button2_, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
  button1_ = new QPushButton(this);
  connect(button1_, &QPushButton::clicked, this, &QWidget::close);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {button3_, button2_, button1_}) {
    b->setMinimumSize(160, 27);
    buttons->addWidget(b);
    buttons->addSpacing(10);
  }
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(image1_, 0, Qt::AlignTop);
  bottom->addSpacing(40);
  bottom->addLayout(buttons);
  bottom->addStretch();
  grid->setRowMinimumHeight(10, 8);
  grid->addLayout(bottom, 11, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm11::applyTexts() {
  const LanguageTable& t = main_.texts();
  setWindowTitle(Q(t.line(158)));
  for (int i = 0; i < 5; ++i) captions_[i]->setText(Q(t.line(159 + i)));
  button3_->setText(Q(t.line(164)));
  button1_->setText(Q(t.line(137)));
  button2_->setText(Q(t.line(165)));
}

void TForm11::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  Guarded([this] {
    // Each showing zeroes the sliders through Button3Click; a slider already at 0 emits no
    // valueChanged and marks nothing.
    model_.FormShow();
    showRawCrop();
    Button3Click();
  });
}

bool TForm11::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // Every activation puts the focus on Reset and asks running work to stop.
    button3_->setFocus();
    main_.program().flags.AbortRequested = true;
  }
  return QWidget::event(e);
}

// A slider that takes the keyboard focus from a click hands it to "Apply
// changes" (Tab leaves it there, for the arrow keys); the release of the
// mouse on one makes the change that the held button kept back.
bool TForm11::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && qobject_cast<QSlider*>(watched) && !ByKeyboard(event))
    button2_->setFocus();
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < 5; ++i)
      if (watched == trackBars_[i]) Guarded([&] { TBMouseUp(i + 1); });
  }
  return QWidget::eventFilter(watched, event);
}

// While the left button is held only the label follows; the release of
// the drag makes the change.
void TForm11::TrackBarChange(int n, int value) {
  values_[n - 1]->setText(QString::number(value));
  Amount(model_.values, n) = value;
  // With the button up (keyboard, wheel, Reset) the change is marked at once; during a drag
  // TBMouseUp marks it on release.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) markPending(n);
}

void TForm11::TBMouseUp(int n) {
  markPending(n);
  button2_->setFocus();
}

void TForm11::markPending(int n) {
  // Only the number of the last changed slider is kept.
  model_.PendingChange = n;
  timer1_->setInterval(0);
  timer1_->setInterval(kModificationDelay);
}

void TForm11::Timer1Timer() {
  // Processing is set before the chain starts; BusyScope in Proceed clears it when the chain ends
  // or throws.
  main_.program().flags.Processing = true;
  timer1_->setInterval(0);
  Proceed();
}

void TForm11::Proceed() {
  BusyScope busy(main_.program().flags);
  // Example: CheckBox1 true with PendingChange 3 runs on the source; CheckBox1 false, or
  // PendingChange -1, only redraws the preview.
  if (CheckBox1 && model_.PendingChange != -1)
    proceedOnSource();
  else
    proceedOnPreview();
}

void TForm11::proceedOnSource() {
  Program& p = main_.program();
  RunContext ctx{false,      p.settings,     p.flags,      p.store, p.doc.average,
                 p.progress, globalRandom(), PumpMessages, {},      {}};
  ApplySourceAdjustments(p.doc.source, model_.values, ctx);
  showRawCrop();
  // Clearing the mark makes a later Proceed fall back to the preview instead of running on the
  // source again.
  model_.PendingChange = -1;
  main_.sourceModified();
}

void TForm11::proceedOnPreview() {
  // The preview is cut fresh from the source first, so adjustments never stack on an already
  // adjusted preview.
  showRawCrop();
  Program& p = main_.program();
  RunContext ctx{true,       p.settings,     p.flags,      p.store, p.doc.average,
                 p.progress, globalRandom(), PumpMessages, {},      {}};
  ApplySourceAdjustments(preview_, model_.values, ctx);
  DrawPreviewBorder(preview_);
  image1_->repaint();
}

void TForm11::showRawCrop() {
  preview_ = PreviewCrop(main_.program().doc.source, model_.PreviewX, model_.PreviewY);
  image1_->repaint();
}

void TForm11::Button2Click() {
  // CheckBox1 is true for this one Proceed only; with no pending change the chain still runs only
  // on the preview.
  CheckBox1 = true;
  Proceed();
  CheckBox1 = false;
  main_.SaveToHistory(1);
  // Closes only a shown window, so calling Apply on a hidden one leaves it hidden.
  if (isVisible()) close();
}

void TForm11::Button3Click() {
  for (QSlider* bar : trackBars_) bar->setValue(0);
}

void TForm11::Image1MouseDown(QPoint p) { model_.beginDrag(p.x(), p.y()); }

void TForm11::Image1MouseMove(QPoint p) {
  if (!model_.Dragging) return;
  // The crop follows the pointer only while the model reports a drag; during the move the raw crop
  // is shown.
  model_.dragTo(p.x(), p.y(), main_.program().doc.source);
  showRawCrop();
}

void TForm11::Image1MouseUp() {
  model_.endDrag();
  // After the drag the timer runs the chain again, so the preview shows the adjustments on the new
  // crop.
  timer1_->setInterval(kModificationDelay);
}

}  // namespace ol::ui
