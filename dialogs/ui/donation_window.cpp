/*
 * Shows the donation dialog: a read-only letter in the chosen language, seven amounts and a
 * painted Donate picture in dollars or euros. Clicking the visible picture opens the URL built
 * from the currency and the selected amount row. The constructor builds every control and then
 * calls FormShow, which fills the letter and picks the currency once.
 */
#include "dialogs/ui/donation_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

#include "kit/ui/desktop_services.h"
#include "kit/ui/fixed_placement.h"
#include "kit/ui/guarded.h"
#include "app/web_links.h"
#include "i18n/letters.h"
#include "kit/ui/clickable_label.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A rounded gold button with the currency sign and "Donate".
QPixmap DonateButton(QChar currency) {
  QPixmap picture(140, 44);
  // The transparent fill lets the corners outside the rounded shape show the dialog behind.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gold(0, 0, 0, 44);
  gold.setColorAt(0, QColor(255, 226, 130));
  gold.setColorAt(1, QColor(242, 170, 40));
  QPainterPath shape;
  // The shape is inset by one pixel so the 1.5-pixel outline stays inside the 140 x 44 picture.
  shape.addRoundedRect(QRectF(1, 1, 138, 42), 20, 20);
  p.fillPath(shape, gold);
  p.setPen(QPen(QColor(190, 120, 20), 1.5));
  p.drawPath(shape);
  p.setPen(QColor(20, 50, 110));
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(17);
  p.setFont(font);
  // The text is centred on the whole picture, the currency sign first.
  p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("%1  Donate").arg(currency));
  return picture;
}

}  // namespace

TForm8::TForm8(const LanguageTable& texts, const std::string& languageName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      languageName_(languageName) {
  setWindowTitle(Q(texts.line(135)));
  // 20 pixels taller than designed: room for an amount over two lines.
  setFixedSize(491, 406);
  // Light grey whatever the window style.
  setStyleSheet(
      QStringLiteral("QDialog, QLabel, QPlainTextEdit { background: #ececec; color: black; }"
                     "QListWidget { background: white; color: black; border: 1px solid #a0a0a0; }"
                     "QListWidget::item:selected { background: #3875d7; color: white; }"));
  auto* placement = new FixedPlacement(*this);

  memo2_ = new QPlainTextEdit(this);
  placement->place(*memo2_, {8, 8, 466, 226});
  memo2_->setReadOnly(true);
  memo2_->setFrameShape(QFrame::NoFrame);
  // Together with NoTextInteraction, the letter cannot be selected or edited.
  memo2_->setFocusPolicy(Qt::NoFocus);  // no caret in the letter
  memo2_->setTextInteractionFlags(Qt::NoTextInteraction);

  auto* label1 = new QLabel(Q(texts.line(136)), this);
  placement->place(*label1, {8, 244, 466, 18});
  label1->setStyleSheet(QStringLiteral("background: transparent;"));
  listBox2_ = new QListWidget(this);
  placement->place(*listBox2_, {8, 264, 310, 132});
  listBox2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // An amount longer than the list is wide goes on over a second line.
  listBox2_->setWordWrap(true);
  listBox2_->setTextElideMode(Qt::ElideNone);
  listBox2_->setResizeMode(QListView::Adjust);
  // Seven consecutive language lines give the amounts.
  for (int line = 183; line <= 189; ++line) listBox2_->addItem(Q(texts.line(line)));
  // Row 1, the second amount, starts selected.
  listBox2_->setCurrentRow(1);

  image1_ = new ClickableLabel(this);
  image2_ = new ClickableLabel(this);
  // Both pictures share one spot. FormShow makes exactly one of them visible.
  for (auto [button, currency] : {std::pair{image1_, QChar(u'$')}, std::pair{image2_, QChar(u'€')}}) {
    button->setPixmap(DonateButton(currency));
    placement->place(*button, {326, 272, 140, 44});
    button->setCursor(Qt::PointingHandCursor);
  }
  // The dollar picture passes false and the euro picture true.
  image1_->onClick = [this] { Guarded([&] { donate(false); }); };
  image2_->onClick = [this] { Guarded([&] { donate(true); }); };

  auto* button1 = new QPushButton(Q(texts.line(137)), this);
  placement->place(*button1, {346, 340, 100, 28});
  connect(button1, &QPushButton::clicked, this, &QDialog::reject);
  FormShow();
}

void TForm8::FormShow() {
  // The letter is read as UTF-8 with an explicit length rather than up to a terminating zero.
  memo2_->setPlainText(QString::fromUtf8(DonationLetter(languageName_).data(),
                                         qsizetype(DonationLetter(languageName_).size())));
  // Euros only when the language name is exactly "French". Every other name shows dollars.
  const bool euros = languageName_ == "French";
  image2_->setVisible(euros);
  image1_->setVisible(!euros);
}

// The current row is passed as is. QListWidget gives -1 when no row is current.
void TForm8::donate(bool euros) { Desktop().openUrl(DonationUrl(euros, listBox2_->currentRow())); }

}  // namespace ol::ui
