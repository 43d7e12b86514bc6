/*
 * Shows a print dialog with a page preview. A settings column on the left holds the printer,
 * orientation, placement, offsets and scale, and a scaled page picture sits on its right. Each
 * control handler updates state_ and then calls FormActivate, which redraws the preview from the
 * document's drawing through PagePictureRect and PreviewDrawingRect. OK prints with the same state
 * through PrintedRect. The printer is the default one found at construction. Without one,
 * FormActivate only calls disablePrint_, and OK does nothing. Texts are bound to language lines in
 * lined_, so setLanguage can retranslate and re-widen the column.
 */
#include "dialogs/ui/print_preview_window.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "kit/ui/fixed_placement.h"
#include "kit/ui/guarded.h"
#include "kit/ui/platform_timer.h"
#include "kit/ui/raster_image.h"
#include "dialogs/ui/printer_service.h"
#include "platform/errors.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// These are the designed window size and column width. Any extra column width becomes widening_,
// which is added to the window's width and to the page picture's x.
constexpr int kDesignWidth = 456, kDesignHeight = 329, kColumnWidth = 166;

QSpinBox* UpDown(QWidget* parent, int min, int max) {
  auto* upDown = new QSpinBox(parent);
  upDown->setRange(min, max);
  upDown->setFixedSize(20, 22);  // the arrows only; a label or box shows the value
  return upDown;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  for (QWidget* w : widgets) row->addWidget(w);
  // The trailing stretch keeps the row's widgets packed to the left.
  row->addStretch();
  return row;
}

QPageLayout::Orientation PageOrientation(PrintOrientation o) {
  return o == PrintOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

TForm6::TForm6(const LanguageTable& texts, const Document& doc, std::function<void()> disablePrint,
               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      doc_(doc),
      disablePrint_(std::move(disablePrint)) {
  setStyleSheet(
      QStringLiteral("QDialog, QLabel, QGroupBox, QRadioButton { background: #ececec; color: black; }"));
  // The controls must exist before FormCreate writes the printer name into memo1_.
  buildControls(texts);
  FormCreate();
  timer1_ = std::make_unique<PlatformTimer>([this] { Timer1Timer(); }, this);
  // Only the interval is set here. Each tick runs Timer1Timer.
  timer1_->setInterval(500);
}

TForm6::~TForm6() = default;

// The settings in a column on the left, as wide as its longest text; the
// page preview takes the room to its right.
void TForm6::buildControls(const LanguageTable& texts) {
  // Records the widget with its language line and returns it, so it can be created, bound and used
  // in one expression.
  auto lined = [this](auto* widget, int line) {
    lined_.push_back({widget, line});
    return widget;
  };
  auto* column = new QWidget(this);
  auto* settings = new QVBoxLayout(column);
  settings->setContentsMargins(0, 0, 0, 0);
  settings->setSpacing(6);
  settings->addWidget(lined(new QLabel(column), 127));
  memo1_ = new QLineEdit(column);
  memo1_->setReadOnly(true);
  // The printer box is read-only. eventFilter turns its clicks and key presses into the printer
  // setup.
  memo1_->installEventFilter(this);
  auto* bitBtn1 = new QPushButton(QStringLiteral("..."), column);
  bitBtn1->setFixedWidth(24);
  connect(bitBtn1, &QPushButton::clicked, this, [this] { Guarded([&] { BitBtn1Click(); }); });
  settings->addLayout(Row({memo1_, bitBtn1}));

  auto* radioGroup1 = lined(new QGroupBox(column), 190);
  auto* orientation = new QVBoxLayout(radioGroup1);
  radioButton4_ = lined(new QRadioButton(radioGroup1), 129);
  radioButton5_ = lined(new QRadioButton(radioGroup1), 130);
  orientation->addWidget(radioButton4_);
  orientation->addWidget(radioButton5_);
  connect(radioButton4_, &QRadioButton::clicked, this, [this] { Guarded([&] { RadioButton4Click(); }); });
  connect(radioButton5_, &QRadioButton::clicked, this, [this] { Guarded([&] { RadioButton5Click(); }); });
  settings->addWidget(radioGroup1);

  auto* groupBox1 = lined(new QGroupBox(column), 131);
  auto* placement = new QVBoxLayout(groupBox1);
  radioButton1_ = lined(new QRadioButton(groupBox1), 132);
  radioButton2_ = lined(new QRadioButton(groupBox1), 133);
  radioButton2_->setChecked(true);
  radioButton3_ = lined(new QRadioButton(groupBox1), 134);
  for (QRadioButton* b : {radioButton1_, radioButton2_, radioButton3_}) placement->addWidget(b);
  connect(radioButton1_, &QRadioButton::clicked, this, [this] { Guarded([&] { RadioButton1Click(); }); });
  connect(radioButton2_, &QRadioButton::clicked, this, [this] { Guarded([&] { RadioButton2Click(); }); });

  upDown2_ = UpDown(groupBox1, kMinPrintOffset, kMaxPrintOffset);
  label3_ = new QLabel(QStringLiteral("0"), groupBox1);
  upDown3_ = UpDown(groupBox1, kMinPrintOffset, kMaxPrintOffset);
  label4_ = new QLabel(QStringLiteral("0"), groupBox1);
  // The offset spin boxes are only 20 pixels wide, so these labels show the numbers.
  for (QLabel* value : {label3_, label4_}) value->setMinimumWidth(34);
  placement->addLayout(Row({new QLabel(QStringLiteral("x"), groupBox1), upDown2_, label3_,
                            new QLabel(QStringLiteral("y"), groupBox1), upDown3_, label4_}));
  for (QSpinBox* upDown : {upDown2_, upDown3_})
    connect(upDown, &QSpinBox::valueChanged, this, [this] { Guarded([&] { UpDownOffsetClick(); }); });

  edit1_ = new QLineEdit(QStringLiteral("100%"), groupBox1);
  edit1_->setFixedWidth(48);
  upDown1_ = UpDown(groupBox1, kMinPrintScale, kMaxPrintScale);
  // The value is set before the connection below, so no handler runs during construction.
  upDown1_->setValue(100);
  placement->addLayout(Row({lined(new QLabel(groupBox1), 128), edit1_, upDown1_}));
  connect(upDown1_, &QSpinBox::valueChanged, this, [this](int v) { Guarded([&] { UpDown1Click(v); }); });
  // Spin box, text and scale form a loop: UpDown1Click writes the text, Edit1Change parses it and
  // sets the spin box with its signals blocked, which ends the loop.
  connect(edit1_, &QLineEdit::textChanged, this, [this] { Guarded([&] { Edit1Change(); }); });
  settings->addWidget(groupBox1);
  settings->addStretch();

  shape1_ = new QFrame(this);
  shape1_->setStyleSheet(QStringLiteral("background: #808080;"));
  // shape1_ is created before image1_, so the grey frame placed 7 pixels down and right stays
  // behind the page as its shadow.
  image1_ = new QLabel(this);

  auto* button2 = new QPushButton(QStringLiteral("OK"), column);
  button2->setDefault(true);
  connect(button2, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(); }); });
  auto* button3 = lined(new QPushButton(column), 137);
  connect(button3, &QPushButton::clicked, this, &QDialog::close);
  for (QPushButton* b : {button2, button3}) b->setMinimumSize(80, 28);
  settings->addLayout(Row({button2, button3}));

  // setLanguage needs column_ and placement_ to size and place the column.
  column_ = column;
  placement_ = new FixedPlacement(*this);
  setLanguage(texts);
}

// The texts in the language of `table`; the column takes the width of its
// longest text and the page preview moves beside it.
void TForm6::setLanguage(const LanguageTable& table) {
  setWindowTitle(Q(table.line(126)));
  for (auto [widget, line] : lined_) {
    const QString text = Q(table.line(line));
    // Each cast fails for other kinds, so a widget gets exactly the setter of its own kind. Radio
    // and push buttons go through QAbstractButton.
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
  }
  // The column is never narrower than designed. A size hint 190 wide gives widening_ 24 and a
  // window 480 wide, and the height is at least 329.
  const QSize need = column_->sizeHint().expandedTo(QSize(kColumnWidth, 0));
  placement_->place(*column_, {8, 8, need.width(), need.height()});
  widening_ = need.width() - kColumnWidth;
  setFixedSize(kDesignWidth + widening_, std::max(kDesignHeight, need.height() + 16));
  // A visible dialog redraws the page at its new place.
  if (isVisible()) Guarded([&] { FormActivate(); });
}

QRadioButton* TForm6::orientationButton(PrintOrientation o) const {
  return o == PrintOrientation::Landscape ? radioButton5_ : radioButton4_;
}

// UserDefined and any value not listed fall to the third button.
QRadioButton* TForm6::placementButton(PrintPlacement p) const {
  switch (p) {
    case PrintPlacement::FullPage:
      return radioButton1_;
    case PrintPlacement::Center:
      return radioButton2_;
    case PrintPlacement::UserDefined:
      break;
  }
  return radioButton3_;
}

void TForm6::FormCreate() {
  printer_ = Printers().defaultPrinter();
  // NoPrinter is decided once, here, and every handler below checks it.
  state_.NoPrinter = printer_ == nullptr;
  if (printer_) memo1_->setText(printer_->printerName());
}

void TForm6::FormShow() {
  if (state_.NoPrinter) return;
  // The orientation is chosen from the drawing's shape. The checked button follows what the
  // printer reports back, not the request.
  setOrientation(OrientationForDrawing(doc_.ResultWidth, doc_.ResultHeight));
  const bool landscape = printer_->pageLayout().orientation() == QPageLayout::Landscape;
  orientationButton(landscape ? PrintOrientation::Landscape : PrintOrientation::Portrait)->setChecked(true);
}

void TForm6::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Guarded([&] {
    // FormShow runs first, so the preview is drawn with the new orientation.
    FormShow();
    FormActivate();
  });
}

void TForm6::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // The preview is redrawn each time the dialog becomes the active window.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Guarded([&] { FormActivate(); });
}

bool TForm6::eventFilter(QObject* watched, QEvent* e) {
  if (watched == memo1_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)) {
    Guarded([&] { BitBtn1Click(); });
    // Returning true keeps the read-only box from handling the press itself.
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

PrinterPage TForm6::page() const {
  // The printer's page in its own units, with dots per screen pixel from the printer's and this
  // dialog's logical DPI on each axis.
  return {printer_->width(), printer_->height(), DotsPerPixel(printer_->logicalDpiX(), logicalDpiX()),
          DotsPerPixel(printer_->logicalDpiY(), logicalDpiY())};
}

void TForm6::FormActivate() {
  if (state_.NoPrinter) {
    if (disablePrint_) disablePrint_();
    return;
  }
  if (!isVisible()) return;  // nothing to see; showing draws it
  try {
    // A failing printer query or a zero size throws a std::exception, which is caught below.
    drawPreview();
  } catch (const std::exception&) {
    // a printer query or a zero size: the preview stays as it is
  }
}

Rect TForm6::pagePictureRect() const {
  const bool landscape = printer_->pageLayout().orientation() == QPageLayout::Landscape;
  // The page keeps its design place beside a column that long texts widened.
  Rect r = PagePictureRect(page(), landscape ? PrintOrientation::Landscape : PrintOrientation::Portrait,
                           width() - widening_, height());
  r.left += widening_;
  r.right += widening_;
  return r;
}

void TForm6::drawPreview() {
  const PrinterPage p = page();
  const Rect r = pagePictureRect();
  placement_->place(*image1_, {r.left, r.top, r.width(), r.height()});
  placement_->place(*shape1_, {r.left + 7, r.top + 7, r.width(), r.height()});
  Raster picture(r.width(), r.height());
  image1_->setPixmap(QPixmap::fromImage(ToQImage(picture)));
  // The drawing's rectangle inside the page picture follows the scale and offsets. CopyRect
  // stretches the whole drawing into it.
  const Rect d = PreviewDrawingRect(p, r.width(), r.height(), doc_.ResultWidth, doc_.ResultHeight,
                                    state_.Scale, state_.OffsetX, state_.OffsetY);
  // Nearest-pixel stretching touches only the page picture's pixels, so a
  // large drawing costs no more than a small one on each refresh.
  CopyRect(picture, d, doc_.drawing, {0, 0, doc_.drawing.width(), doc_.drawing.height()});
  image1_->setPixmap(QPixmap::fromImage(ToQImage(picture)));
}

void TForm6::Timer1Timer() {
  // With full-page placement the scale is recomputed from the current page before the redraw.
  if (radioButton1_->isChecked() && !state_.NoPrinter) RadioButton1Click();
  FormActivate();
}

void TForm6::BitBtn1Click() {
  if (state_.NoPrinter) return;
  // After the setup dialog, the printer name and the preview are refreshed.
  Printers().setup(*printer_, this);
  memo1_->setText(printer_->printerName());
  FormActivate();
}

void TForm6::setOffsets(int x, int y) {
  state_.OffsetX = x;
  state_.OffsetY = y;
  label3_->setText(QString::number(x));
  label4_->setText(QString::number(y));
  // Blocking matters: RadioButton1Click sets 0, 0 here, and an unblocked valueChanged would run
  // UpDownOffsetClick and switch back to user-defined.
  const QSignalBlocker bx(upDown2_), by(upDown3_);
  upDown2_->setValue(x);
  upDown3_->setValue(y);
}

void TForm6::choosePlacement(PrintPlacement p) {
  state_.Placement = p;
  // setChecked does not emit clicked, so this starts no handler.
  placementButton(p)->setChecked(true);
}

void TForm6::RadioButton1Click() {
  choosePlacement(PrintPlacement::FullPage);
  setOffsets(0, 0);
  if (state_.NoPrinter) return;
  // An empty drawing keeps the scale it has.
  if (auto scale = FullPageScale(page(), doc_.ResultWidth, doc_.ResultHeight))
    edit1_->setText(QString::number(*scale) + QLatin1Char('%'));
}

void TForm6::RadioButton2Click() {
  choosePlacement(PrintPlacement::Center);
  setOffsets(0, 0);
  FormActivate();
}

void TForm6::UpDownOffsetClick() {
  choosePlacement(PrintPlacement::UserDefined);
  setOffsets(upDown2_->value(), upDown3_->value());
  FormActivate();
}

void TForm6::UpDown1Click(int position) {
  choosePlacement(PrintPlacement::UserDefined);
  // Writing the text runs Edit1Change: position 150 becomes "150%" and then scale 150.
  edit1_->setText(QString::number(position) + QLatin1Char('%'));
}

void TForm6::Edit1Change() {
  state_.Scale = ScaleFromText(edit1_->text().toStdString());
  // Blocked, so typing a scale does not run UpDown1Click, switch placement or rewrite the text.
  const QSignalBlocker blocker(upDown1_);
  upDown1_->setValue(state_.Scale);
  FormActivate();
}

void TForm6::setOrientation(PrintOrientation o) {
  if (printer_) printer_->setPageOrientation(PageOrientation(o));
}

void TForm6::RadioButton4Click() {
  setOrientation(PrintOrientation::Portrait);
  FormActivate();
}

void TForm6::RadioButton5Click() {
  setOrientation(PrintOrientation::Landscape);
  FormActivate();
}

void TForm6::Button2Click() {
  // If printDrawing throws, close is not reached and the dialog stays open.
  if (state_.NoPrinter) return;
  printDrawing();
  close();
}

void TForm6::printDrawing() {
  QPainter painter;
  if (!painter.begin(printer_.get())) raiseFailure("The printer cannot start the job.");
  try {
    // Maps the page picture's drawing rectangle to printer coordinates with the same scale and
    // offsets as the preview.
    const Rect r = PrintedRect(page(), pagePictureRect(), doc_.drawing.width(), doc_.drawing.height(),
                               state_.Scale, state_.OffsetX, state_.OffsetY);
    const QRect target(r.left, r.top, r.width(), r.height());
    painter.fillRect(target, Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, ToQImage(doc_.drawing));
  } catch (...) {
    // The painter is ended before rethrowing, so no started job is left open.
    painter.end();
    throw;
  }
  if (!painter.end()) raiseFailure("The printer cannot finish the job.");
}

}  // namespace ol::ui
