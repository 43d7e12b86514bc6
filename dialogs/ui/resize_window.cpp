/*
 * Lays out the resize window and keeps it in step with its ResizeModel. Typed keys, bar moves and
 * ticks go into the model, and refresh writes the model's values back with the bars' signals
 * blocked, so writing causes no second change. Showing the window asks running work to stop,
 * closes the source-modification window and any shown parameters window, then loads the source's
 * size. OK copies the pixel boxes into the model, asks it for the final size, has the main window
 * resize the source and saves history. Closing by any path shows the parameters window again.
 */
#include "dialogs/ui/resize_window.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>

#include "app/status_line.h"
#include "i18n/language_table.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "kit/ui/title_room.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The width box, its percentage box and the sign, in a row.
QHBoxLayout* SizeRow(QLineEdit* pixels, QLineEdit* percent, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  pixels->setFixedWidth(70);
  percent->setFixedWidth(50);
  row->addWidget(pixels);
  row->addSpacing(6);
  row->addWidget(percent);
  row->addWidget(new QLabel(QStringLiteral("%"), parent));
  row->addStretch();
  return row;
}

}  // namespace

TForm10::TForm10(EditWindowsHost& main) : QDialog(&main.widget()), main_(main) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowCloseButtonHint);
  // Read only when the second box is ticked, not at construction, so the screen's size at that
  // moment is used.
  desktopSize = [] { return QGuiApplication::primaryScreen()->geometry().size(); };
  buildControls();
  applyTexts();
}

void TForm10::buildControls() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 4, 8, 8);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  // SetFixedSize gives the dialog exactly the layout's size hint, so the column minimum widths set
  // later also widen the window.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  label1_ = new QLabel(this);
  label2_ = new QLabel(this);
  grid->addWidget(label1_, 0, 0);
  grid->addWidget(label2_, 0, 1);
  // Column `side` holds the pixel box edits_[side] and its percentage box edits_[side + 2]; the
  // model numbers the boxes 1 to 4 in the same order.
  for (int side = 0; side < 2; ++side) {
    edits_[side] = new QLineEdit(this);
    edits_[side + 2] = new QLineEdit(this);
    grid->addLayout(SizeRow(edits_[side], edits_[side + 2], this), 1, side);
  }
  // Key releases, not textChanged, drive the model, so refresh's own setText calls never reach it.
  for (QLineEdit* box : edits_) box->installEventFilter(this);
  scrollBar1_ = new QScrollBar(Qt::Horizontal, this);
  scrollBar2_ = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar* bar : {scrollBar1_, scrollBar2_}) {
    // A minimum of 1 keeps a bar from offering a zero size; each maximum comes from the model in
    // refresh.
    bar->setMinimum(1);
    bar->setMinimumWidth(160);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int v) { scrollBarChange(bar, v); });
  }
  grid->addWidget(scrollBar1_, 2, 0);
  grid->addWidget(scrollBar2_, 2, 1);
  checkBox1_ = new QCheckBox(this);
  connect(checkBox1_, &QCheckBox::clicked, this, [this](bool on) { Guarded([&] { CheckBox1Click(on); }); });
  checkBox2_ = new QCheckBox(this);
  connect(checkBox2_, &QCheckBox::clicked, this, [this](bool on) { Guarded([&] { CheckBox2Click(on); }); });
  grid->addWidget(checkBox1_, 3, 0);
  grid->addWidget(checkBox2_, 3, 1);
  button1_ = new QPushButton(QStringLiteral("OK"), this);
  // Not auto-default, so Return reaches keyPressEvent, which runs OK itself.
  button1_->setAutoDefault(false);
  connect(button1_, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  button2_ = new QPushButton(this);
  button2_->setAutoDefault(false);
  connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
  grid->setRowMinimumHeight(4, 6);
  grid->addWidget(button1_, 5, 0, Qt::AlignRight);
  grid->addWidget(button2_, 5, 1, Qt::AlignLeft);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
}

void TForm10::applyTexts() {
  const LanguageTable& t = main_.texts();
  setWindowTitle(Q(t.line(153)));
  // Both columns widen alike when the title needs more room than the controls.
  auto* grid = static_cast<QGridLayout*>(layout());
  const QMargins m = grid->contentsMargins();
  // Example: title room 300, margins 8 + 8, spacing 8: (300 - 8 - 8 - 8 + 1) / 2 = 138 per column,
  // and 2 * 138 + 8 + 16 = 300 covers the title; the + 1 rounds an odd remainder up.
  const int column = (TitleRoom(*this) - m.left() - m.right() - grid->horizontalSpacing() + 1) / 2;
  for (int c = 0; c < 2; ++c) grid->setColumnMinimumWidth(c, column);
  label1_->setText(Q(t.line(154)));
  label2_->setText(Q(t.line(155)));
  checkBox1_->setText(Q(t.line(156)));
  checkBox2_->setText(Q(t.line(157)));
  button2_->setText(Q(t.line(137)));
}

void TForm10::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Guarded([this] { FormActivate(); });
}

void TForm10::FormActivate() {
  Program& p = main_.program();
  // The abort request and the event pump come before the other windows close and the source size
  // is read, so running work can react first.
  p.flags.AbortRequested = true;
  PumpMessages();
  main_.closeSourceModificationWindow();
  if (TForm4* form4 = main_.parametersWindow(); form4 && form4->isShown()) form4->close();
  // The model starts from the source's current width and height.
  model_.FormActivate(p.doc.source.width(), p.doc.source.height());
  refresh();
  // The first percentage box gets the focus with its text selected, so typing replaces it at once.
  edits_[2]->setFocus();
  edits_[2]->selectAll();
}

// The boxes, bars and switches show the model; code changes fire nothing.
void TForm10::refresh() {
  const std::string* texts[4] = {&model_.Edit1, &model_.Edit2, &model_.Edit3, &model_.Edit4};
  // Only boxes whose text differs are written, so the box being typed in keeps its cursor.
  for (int i = 0; i < 4; ++i)
    if (edits_[i]->text() != Q(*texts[i])) edits_[i]->setText(Q(*texts[i]));
  // Without blocking, setMaximum and setValue would call scrollBarChange and feed the model's own
  // values back into it.
  QSignalBlocker b1(scrollBar1_), b2(scrollBar2_);
  scrollBar1_->setMaximum(model_.MaxWidth());
  scrollBar2_->setMaximum(model_.MaxHeight());
  scrollBar1_->setValue(model_.ScrollBar1);
  scrollBar2_->setValue(model_.ScrollBar2);
  checkBox1_->setChecked(model_.CheckBox1);
  checkBox2_->setChecked(model_.CheckBox2);
}

bool TForm10::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    for (int i = 0; i < 4; ++i)
      if (watched == edits_[i]) Guarded([&] { editKeyUp(i + 1); });
  }
  return QDialog::eventFilter(watched, event);
}

// A key that changed nothing in the box (Tab, Shift, an arrow) recomputes
// nothing: the release of the Tab that left one box reaches the next.
void TForm10::editKeyUp(int n) {
  std::string* texts[4] = {&model_.Edit1, &model_.Edit2, &model_.Edit3, &model_.Edit4};
  const std::string typed = edits_[n - 1]->text().toStdString();
  if (typed == *texts[n - 1]) return;
  *texts[n - 1] = typed;
  // Box n calls the model's matching handler: n = 3 runs Edit3KeyUp through keyUp[2].
  void (ResizeModel::*keyUp[4])() = {&ResizeModel::Edit1KeyUp, &ResizeModel::Edit2KeyUp,
                                     &ResizeModel::Edit3KeyUp, &ResizeModel::Edit4KeyUp};
  (model_.*keyUp[n - 1])();
  // The model may have changed the other boxes and the bars, so all are shown again.
  refresh();
}

// The view's own updates block the bars' signals, so only the user's moves
// arrive here.
void TForm10::scrollBarChange(QScrollBar* bar, int position) {
  Guarded([&] {
    if (bar == scrollBar1_)
      model_.ScrollBar1Change(position);
    else
      model_.ScrollBar2Change(position);
    refresh();
  });
}

void TForm10::CheckBox1Click(bool ticked) {
  model_.CheckBox1 = ticked;
  // Unticking only records the state; ticking moves the focus to the first bar and lets the model
  // apply the kept ratio.
  if (!ticked) return;
  scrollBar1_->setFocus();
  model_.KeepRatioTicked();
  refresh();
}

void TForm10::CheckBox2Click(bool ticked) {
  model_.CheckBox2 = ticked;
  if (!ticked) return;
  const QSize desktop = desktopSize();
  model_.DesktopSizeTicked(desktop.width(), desktop.height());
  refresh();
}

void TForm10::keyPressEvent(QKeyEvent* e) {
  // Return and Enter run OK directly instead of QDialog's default-button handling.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Guarded([this] { Button1Click(); });
    return;
  }
  QDialog::keyPressEvent(e);
}

void TForm10::Button1Click() {
  // The pixel boxes are taken as they stand, even if no key release has passed their text to the
  // model yet.
  for (int i = 0; i < 2; ++i) {
    std::string& text = i == 0 ? model_.Edit1 : model_.Edit2;
    text = edits_[i]->text().toStdString();
  }
  int width = 0, height = 0;
  model_.OkSize(width, height);
  refresh();
  main_.setZoom(100);
  main_.centerImages();
  SleepMs(200);
  main_.resizesource(width, height);
  // accept() goes through the overridden done(), so the parameters window is shown again before
  // its preview is recentred.
  accept();
  refreshParametersPreview();
  // The status line is changed only for sizes of at least 2 x 2; history is saved either way.
  if (width >= 2 && height >= 2)
    main_.setStatusText(SizeStatusLine(main_.program().doc.ImageName, width, height));
  main_.SaveToHistory(1);
  main_.SaveToHistory(2);
}

// The drawing-parameters preview centred on the new source.
void TForm10::refreshParametersPreview() {
  TForm4* form4 = main_.parametersWindow();
  if (!form4) return;
  form4->preview().recentre(main_.program().doc.source);
  form4->previewPicture()->repaint();
  form4->Timer1().setInterval(0);
  form4->Timer1().setInterval(300);
}

// Closing, whichever way, shows the drawing-parameters window again.
void TForm10::done(int result) {
  QDialog::done(result);
  if (TForm4* form4 = main_.parametersWindow()) form4->show();
}

}  // namespace ol::ui
