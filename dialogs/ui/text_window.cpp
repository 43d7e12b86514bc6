/*
 * Runs the text-overlay window over the program's text object. Typing, font, colour, shadow,
 * position choice, bars and position boxes each update the overlay and call Edit1Change, which
 * redraws the text on the target and shows the main window's drawing while the window is open.
 * Bars and boxes mirror the overlay's XBar and YBar with their signals blocked, so writing one
 * never re-enters the other. Showing runs once per opening: it centres the window on the main
 * window, turns off typing shortcuts and activates the overlay; hiding closes the overlay and
 * turns shortcuts back on. OK applies the text and saves the drawing to history. Pointing at a bar
 * or focusing a box switches the position list to the user-defined entry.
 */
#include "dialogs/ui/text_window.h"

#include <QBoxLayout>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>

#include "app/history.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "kit/ui/raster_image.h"

namespace ol::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QFont ToQFont(const Font& f) {
  QFont q(Q(f.Name));
  // A size below 1 point is raised to 1 point.
  q.setPointSize(std::max(1, f.Size));
  q.setBold(f.Style & kFontBold);
  q.setItalic(f.Style & kFontItalic);
  q.setUnderline(f.Style & kFontUnderline);
  q.setStrikeOut(f.Style & kFontStrikeout);
  return q;
}

Font FromQFont(const QFont& q) {
  Font f;
  f.Name = q.family().toStdString();
  // A font set in pixels reports pointSize -1; its pixels are converted at 72/96, e.g. 20 px gives
  // 15 pt, and never below 1.
  f.Size = q.pointSize() > 0 ? q.pointSize() : std::max(1, q.pixelSize() * 72 / 96);
  f.Style = (q.bold() ? kFontBold : 0u) | (q.italic() ? kFontItalic : 0u) |
            (q.underline() ? kFontUnderline : 0u) | (q.strikeOut() ? kFontStrikeout : 0u);
  return f;
}

void ShowBar(QScrollBar* bar, const ScrollRange& r) {
  QSignalBlocker block(bar);
  bar->setRange(r.Min, r.Max);
  bar->setValue(r.Position);
}

void ShowBox(QLineEdit* box, int position) {
  QSignalBlocker block(box);
  box->setText(QString::number(position));
}

}  // namespace

TForm9::TForm9(EditWindowsHost& main)
    : QDialog(&main.widget()),
      main_(main),
      overlay_(main.program().text),
      texts_(TextWindowTextsFrom(EnglishTable())) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowCloseButtonHint);
  buildControls();
  applyTexts();
}

void TForm9::buildControls() {
  label1_ = new QLabel(this);
  edit1_ = new QLineEdit(this);
  edit1_->setMinimumWidth(408);
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPixelSize(15);
  edit1_->setFont(tahoma);
  edit1_->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; }"));
  // Takes the overlay's text as it is now; showEvent copies it again if it has changed since.
  edit1_->setText(Q(overlay_.Text));
  bitBtn1_ = new QPushButton(this);
  bitBtn2_ = new QPushButton(this);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setMinimumWidth(208);
  checkBox1_ = new QCheckBox(this);
  checkBox1_->setChecked(overlay_.Shadow);
  labelX_ = new QLabel(QStringLiteral("x ="), this);
  labelY_ = new QLabel(QStringLiteral("y ="), this);
  edit2_ = new QLineEdit(this);
  edit3_ = new QLineEdit(this);
  scrollBar1_ = new QScrollBar(Qt::Horizontal, this);
  scrollBar2_ = new QScrollBar(Qt::Horizontal, this);
  button1_ = new QPushButton(this);
  button3_ = new QPushButton(this);
  layOut();
  for (QPushButton* b : {bitBtn1_, bitBtn2_, button1_, button3_}) b->setAutoDefault(false);
  // The bars and the position boxes are watched for pointing and focus, which choose the
  // user-defined position.
  for (QWidget* w : {static_cast<QWidget*>(scrollBar1_), static_cast<QWidget*>(scrollBar2_),
                     static_cast<QWidget*>(edit2_), static_cast<QWidget*>(edit3_)})
    w->installEventFilter(this);
  // Mouse tracking lets the bars receive MouseMove with no button pressed.
  for (QScrollBar* bar : {scrollBar1_, scrollBar2_}) bar->setMouseTracking(true);

  // textChanged also fires on setText, so code that writes this box blocks its signals.
  connect(edit1_, &QLineEdit::textChanged, this, [this](const QString& text) {
    overlay_.Text = text.toStdString();
    Edit1Change();
  });
  connect(bitBtn1_, &QPushButton::clicked, this, [this] { Guarded([&] { BitBtn1Click(); }); });
  connect(bitBtn2_, &QPushButton::clicked, this, [this] { Guarded([&] { BitBtn2Click(); }); });
  connect(checkBox1_, &QCheckBox::toggled, this, [this](bool on) {
    overlay_.Shadow = on;
    Edit1Change();
  });
  // activated fires only for the user's choice, never for setCurrentIndex, so the code's own index
  // changes do not call ChoosePosition.
  connect(comboBox1_, &QComboBox::activated, this, [this](int index) {
    Guarded([&] {
      TextTarget t = target();
      overlay_.ChoosePosition(t, index);
      Edit1Change();
    });
  });
  connect(scrollBar1_, &QScrollBar::valueChanged, this, [this](int v) { ScrollBarChange(true, v); });
  connect(scrollBar2_, &QScrollBar::valueChanged, this, [this](int v) { ScrollBarChange(false, v); });
  // textEdited fires only for the user's typing, not for ShowBox's setText.
  connect(edit2_, &QLineEdit::textEdited, this, [this](const QString& s) { PositionBoxChange(true, s); });
  connect(edit3_, &QLineEdit::textEdited, this, [this](const QString& s) { PositionBoxChange(false, s); });
  connect(button1_, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(); }); });
  connect(button3_, &QPushButton::clicked, this, [this] { close(); });
}

void TForm9::layOut() {
  auto* choices = new QHBoxLayout;
  for (QPushButton* b : {bitBtn1_, bitBtn2_}) {
    b->setMinimumSize(92, 26);
    choices->addWidget(b);
  }
  choices->addSpacing(4);
  choices->addWidget(comboBox1_, 1);
  auto* position = new QGridLayout;
  position->setHorizontalSpacing(6);
  for (QLineEdit* box : {edit2_, edit3_}) box->setFixedWidth(60);
  position->addWidget(labelX_, 0, 0);
  position->addWidget(edit2_, 0, 1);
  position->addWidget(scrollBar1_, 0, 2);
  position->addWidget(labelY_, 1, 0);
  position->addWidget(edit3_, 1, 1);
  position->addWidget(scrollBar2_, 1, 2);
  position->setColumnStretch(2, 1);
  auto* answers = new QHBoxLayout;
  answers->addStretch();
  for (QPushButton* b : {button1_, button3_}) {
    b->setMinimumSize(88, 26);
    answers->addWidget(b);
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 6, 12, 8);
  column->setSpacing(4);
  column->addWidget(label1_);
  column->addWidget(edit1_);
  column->addSpacing(6);
  column->addLayout(choices);
  column->addWidget(checkBox1_);
  column->addLayout(position);
  column->addLayout(answers);
  column->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm9::setLanguage(const LanguageTable& table) {
  texts_ = TextWindowTextsFrom(table);
  applyTexts();
}

void TForm9::applyTexts() {
  const TextWindowTexts& t = texts_;
  setWindowTitle(Q(t.caption));
  label1_->setText(Q(t.enterText));
  bitBtn1_->setText(Q(t.font));
  bitBtn2_->setText(Q(t.colour));
  checkBox1_->setText(Q(t.shadow));
  button1_->setText(Q(t.ok));
  button3_->setText(Q(t.cancel));
  // Blocked so rebuilding the list emits nothing; the index is put back from the overlay because
  // clear drops it.
  QSignalBlocker block(comboBox1_);
  comboBox1_->clear();
  for (const std::string& item : t.positions) comboBox1_->addItem(Q(item));
  comboBox1_->setCurrentIndex(overlay_.PositionListIndex);
}

TextTarget TForm9::target() { return main_.program().pipeline.textTarget(); }

void TForm9::showOverlay(const QLineEdit* keep) {
  {
    QSignalBlocker block(comboBox1_);
    comboBox1_->setCurrentIndex(overlay_.PositionListIndex);
  }
  ShowBar(scrollBar1_, overlay_.XBar);
  ShowBar(scrollBar2_, overlay_.YBar);
  // The box given as `keep` is not rewritten, so the number being typed there keeps its cursor.
  if (keep != edit2_) ShowBox(edit2_, overlay_.XBar.Position);
  if (keep != edit3_) ShowBox(edit3_, overlay_.YBar.Position);
}

void TForm9::Edit1Change() {
  Guarded([&] {
    // Changes that arrive before the overlay is ready or while the window is hidden only update
    // the overlay's fields.
    if (!overlay_.Ready || !open_) return;
    TextTarget t = target();
    overlay_.Redraw(t);
    // The focused position box is passed as `keep`; any other focus rewrites both boxes.
    showOverlay(focusWidget() == edit2_ || focusWidget() == edit3_ ? static_cast<QLineEdit*>(focusWidget())
                                                                   : nullptr);
    main_.showDrawing(main_.program().doc.drawing);
  });
}

void TForm9::FormActivate() {
  Guarded([&] {
    TextTarget t = target();
    overlay_.FormActivate(t);
    showOverlay();
    main_.showDrawing(main_.program().doc.drawing);
  });
}

void TForm9::Button1Click() {
  TextTarget t = target();
  overlay_.Apply(t);
  main_.showDrawing(main_.program().doc.drawing);
  main_.SaveToHistory(kHistoryDrawing);
  close();
}

void TForm9::BitBtn1Click() {
  // Cancel passes nullptr to FontDialogDone, so the overlay hears of Cancel as well as a choice,
  // and the text is redrawn either way.
  std::optional<QFont> chosen = Dialogs().chooseFont(ToQFont(overlay_.DialogFont));
  Font font;
  if (chosen) font = FromQFont(*chosen);
  overlay_.FontDialogDone(chosen ? &font : nullptr);
  Edit1Change();
}

void TForm9::BitBtn2Click() {
  std::optional<QColor> chosen = Dialogs().chooseColour(ToQColor(overlay_.DialogColor));
  // Cancelling the colour dialog changes and redraws nothing.
  if (!chosen) return;
  overlay_.ColourChosen(FromQColor(*chosen));
  Edit1Change();
}

void TForm9::ScrollBarChange(bool x, int position) {
  if (x) {
    overlay_.MoveXBar(position);
    // The box shows the overlay's position after the move, written with its signals blocked.
    ShowBox(edit2_, overlay_.XBar.Position);
  } else {
    overlay_.MoveYBar(position);
    ShowBox(edit3_, overlay_.YBar.Position);
  }
  Edit1Change();
}

void TForm9::PositionBoxChange(bool x, const QString& text) {
  // An emptied box waits for the new number.
  if (text.isEmpty()) return;
  const std::string digits = text.toStdString();
  // A rejected number puts the overlay's position back in the box; an accepted one moves the bar
  // and redraws.
  const bool accepted = x ? overlay_.AcceptXText(digits) : overlay_.AcceptYText(digits);
  if (!accepted) {
    ShowBox(x ? edit2_ : edit3_, x ? overlay_.XBar.Position : overlay_.YBar.Position);
    return;
  }
  ShowBar(x ? scrollBar1_ : scrollBar2_, x ? overlay_.XBar : overlay_.YBar);
  Edit1Change();
}

void TForm9::moveText(int x, int y) {
  overlay_.MoveXBar(x);
  overlay_.MoveYBar(y);
  showOverlay();
  Edit1Change();
}

void TForm9::chooseUserDefined() {
  // Both the listed and the used position become user-defined; the list is set with its signals
  // blocked, so ChoosePosition is not called.
  overlay_.PositionListIndex = overlay_.PositionIndex = kUserDefinedPosition;
  QSignalBlocker block(comboBox1_);
  comboBox1_->setCurrentIndex(kUserDefinedPosition);
}

// A bar is pointed at by a moving mouse: the window opening under a still
// pointer is no choice.
bool TForm9::eventFilter(QObject* watched, QEvent* event) {
  const bool bar = watched == scrollBar1_ || watched == scrollBar2_;
  // Example: the window opens with a still pointer over a bar; Enter arrives with the cursor at
  // pointerAtShow_, so nothing changes until the mouse moves.
  const bool pointed = (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) &&
                       QCursor::pos() != pointerAtShow_;
  // The position boxes choose the user-defined entry on any focus, from keyboard or mouse.
  if ((bar && pointed) || (!bar && event->type() == QEvent::FocusIn)) chooseUserDefined();
  return QDialog::eventFilter(watched, event);
}

void TForm9::FormShow() {
  main_.setTypingShortcuts(false);
  const QRect m = main_.widget().frameGeometry();
  // Example: main window at left 100 and 800 wide, dialog 400 wide: x = 100 + 400 - 200 = 300; y
  // is found the same way.
  move(m.left() + m.width() / 2 - width() / 2, m.top() + m.height() / 2 - height() / 2);
}

void TForm9::FormClose() {
  overlay_.Close(main_.program().doc.drawing);
  main_.showDrawing(main_.program().doc.drawing);
  main_.setTypingShortcuts(true);
}

void TForm9::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Recorded on every show, before the once-per-opening check, for eventFilter's comparison.
  pointerAtShow_ = QCursor::pos();
  // open_ makes the opening steps run once per show and hide cycle.
  if (open_) return;
  open_ = true;
  // The text read from the settings file after the box was made.
  if (edit1_->text().toStdString() != overlay_.Text) {
    // Blocked so Edit1Change does not run; the overlay already holds this text.
    QSignalBlocker block(edit1_);
    edit1_->setText(Q(overlay_.Text));
  }
  FormShow();
  FormActivate();
}

void TForm9::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (!open_) return;
  open_ = false;
  // FormClose runs once per opening, however the window was hidden.
  Guarded([&] { FormClose(); });
}

void TForm9::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // Coming back to the open window runs FormActivate again.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && open_) FormActivate();
}

}  // namespace ol::ui
