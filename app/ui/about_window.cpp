#include "app/ui/about_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <cmath>

#include "kit/ui/desktop_services.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "app/ui/notice_window.h"
#include "kit/ui/platform_timer.h"
#include "kit/ui/pump.h"
#include "kit/ui/title_room.h"
#include "kit/ui/window_alpha.h"
#include "app/web_links.h"
#include "kit/ui/clickable_label.h"

namespace ol::ui {

namespace {

constexpr int kBannerWidth = 1225, kBannerHeight = 110, kViewWidth = 235;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The splash window's picture, as a strip: dark slate with pencil hatching
// and the program's name.
void DrawSplashStrip(QPainter& p, QRect area) {
  QLinearGradient bg(area.topLeft(), area.bottomRight());
  bg.setColorAt(0, QColor(54, 60, 66));
  bg.setColorAt(1, QColor(26, 29, 33));
  p.fillRect(area, bg);
  // A fixed seed gives the same hatching every time the banner is built.
  QRandomGenerator rng(1969);
  for (int i = 0; i < 140; ++i) {
    // The strokes start in the strip's top 90 pixels, each running 14 right and 20 down.
    const double x = area.left() + rng.bounded(double(area.width())), y = area.top() + rng.bounded(90.0);
    p.setPen(QPen(QColor(220, 224, 228, 20 + int(rng.bounded(40))), 1.0));
    p.drawLine(QPointF(x, y), QPointF(x + 14, y + 20));
  }
  QFont title(QStringLiteral("Serif"));
  title.setPixelSize(34);
  title.setItalic(true);
  p.setFont(title);
  p.setPen(QColor(236, 238, 240));
  p.drawText(area.adjusted(24, 8, 0, -40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ombrelucidor"));
}

QImage BuildBanner() {
  QImage banner(kBannerWidth, kBannerHeight, QImage::Format_RGB32);
  banner.fill(Qt::white);
  QPainter p(&banner);
  p.setRenderHint(QPainter::Antialiasing);
  // The strip covers banner columns 250 to 635; the version and the tag line are drawn to its
  // right.
  DrawSplashStrip(p, QRect(250, 0, 385, kBannerHeight));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(11);
  p.setFont(font);
  p.setPen(Qt::red);
  p.drawText(535, 82 + p.fontMetrics().ascent(), QStringLiteral("Version " OL_VERSION));
  font.setPointSize(15);
  p.setFont(font);
  p.setPen(QColor(128, 128, 128));
  p.drawText(640, 40 + p.fontMetrics().ascent(), QStringLiteral("Drawings from light and shadow"));
  return banner;
}

const std::array<int, 361>& CylinderTable() {
  static const std::array<int, 361> table = [] {
    std::array<int, 361> c{};
    // k·0.008726646 is k·π/360 radians, so k = 0..360 spans a half turn: c[0] = 112, c[180] = 0
    // and c[360] = -112.
    for (int k = 0; k <= 360; ++k) c[k] = int(std::floor(112 * std::cos(k * 0.008726646)));
    return c;
  }();
  return table;
}

}  // namespace

TForm3::TForm3(const LanguageTable& texts, const std::string& languageName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      french_(languageName == "French"),
      banner_(BuildBanner()),
      timer1_(std::make_unique<PlatformTimer>([this] { Timer1Timer(); })) {
  setWindowTitle(Q(texts.line(23)));
  auto* panel = new QWidget(this);
  panel->setFixedHeight(kBannerHeight + 2);
  panel->setStyleSheet(QStringLiteral("background: white;"));
  image2_ = new QLabel(panel);
  image2_->setFixedSize(kViewWidth, kBannerHeight);

  auto* name = new QLabel(QStringLiteral("Ombrelucidor"), this);
  QFont bold = name->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  name->setFont(bold);
  auto* version = new QLabel(QStringLiteral("Version " OL_VERSION), this);
  label1_ = new ClickableLabel(Q(texts.line(40)), this);
  label1_->setToolTip(Q(texts.line(41)));
  label1_->setCursor(Qt::PointingHandCursor);
  label1_->setStyleSheet(QStringLiteral("color: #5b9cff; text-decoration: underline;"));
  label1_->onClick = [this] {
    Guarded([&] {
      Desktop().openUrl(MakerPage(kHomePath));
      close();
    });
  };
  label2_ = new ClickableLabel(QStringLiteral("COPYRIGHT NOTICE AND DISCLAIMER"), this);
  label3_ = new ClickableLabel(QStringLiteral("NOTE LEGALE ET COPYRIGHT"), this);
  for (ClickableLabel* label : {label2_, label3_}) {
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: #a8b0b8; font-size: 10px;"));
    label->onClick = [this] { Guarded([&] { Label3Click(); }); };
  }
  layOut(panel, {name, version, label1_, label2_, label3_});
  label2_->setVisible(!french_);
  label3_->setVisible(french_);
}

// The banner centred on its white panel, the texts centred under it; the
// window is wide enough for its title.
void TForm3::layOut(QWidget* panel, std::initializer_list<QLabel*> texts) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 10);
  column->setSpacing(4);
  column->addWidget(panel);
  column->addSpacing(6);
  for (QLabel* text : texts) {
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
  }
  column->setSizeConstraint(QLayout::SetFixedSize);
  // The panel is as wide as the widest of the view plus 40, the room the title needs and the
  // layout's natural width.
  panel->setFixedWidth(std::max({kViewWidth + 40, TitleRoom(*this), column->sizeHint().width()}));
  // Centres the view horizontally in the panel, 1 pixel from its top.
  image2_->move((panel->width() - kViewWidth) / 2, 1);
}

TForm3::~TForm3() = default;

void TForm3::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Reset on every show, so a dialog closed once can animate again.
  Closing = false;
  frame_ = QImage(kViewWidth, kBannerHeight, QImage::Format_RGB32);
  frame_.fill(Qt::white);
  image2_->setPixmap(QPixmap::fromImage(frame_));
  // Started from a zero timer so the loop begins after showEvent returns; animating_ keeps a
  // second show from starting a second loop.
  if (!animating_) QTimer::singleShot(0, this, [this] { Guarded([&] { RotateCylinder(); }); });
}

// 361 banner columns laid around a half cylinder, one column further at
// each frame, until a close is asked.
void TForm3::RotateCylinder() {
  animating_ = true;
  while (!Closing) {
    // offset runs from 0 to 1224 and restarts at 0, so the banner scrolls around the cylinder
    // until Closing is set.
    for (int offset = 0; offset < kBannerWidth && !Closing; ++offset) {
      drawFrame(offset);
      if (Closing) break;
      SleepMs(1);
    }
  }
  animating_ = false;
  PumpMessages();
  // Only after the loop ends does the timer get its 300 interval; Timer1Timer then accepts the
  // dialog.
  timer1_->setInterval(300);
}

void TForm3::drawFrame(int offset) {
  const auto& c = CylinderTable();
  for (int y = 0; y < kBannerHeight; ++y) {
    // Events are pumped once per row, so a close request is seen in the middle of a frame.
    PumpMessages();
    if (Closing) return;
    const QRgb* source = reinterpret_cast<const QRgb*>(banner_.constScanLine(y));
    QRgb* target = reinterpret_cast<QRgb*>(frame_.scanLine(y));
    for (int k = 0; k <= 360; ++k) {
      const int e = c[360 - k], d = std::abs(e) / 2;
      // offset + k wraps by the banner width, so the strip scrolls without end.
      const QRgb pixel = source[(offset + k) % kBannerWidth];
      // Target columns run from 117 - 112 = 5 to 117 + 112 = 229 inside the 235-wide view. Columns
      // near the edges are darkened by up to 56: at k = 0, e = -112 gives column 5 with d = 56,
      // while k = 180 gives column 117 with d = 0. Several k fall on the same edge column, and the
      // later k overwrites the earlier.
      target[117 + e] =
          qRgb(std::max(qRed(pixel) - d, 0), std::max(qGreen(pixel) - d, 0), std::max(qBlue(pixel) - d, 0));
    }
  }
  image2_->setPixmap(QPixmap::fromImage(frame_));
  image2_->repaint();
  ++frames_;
  PumpMessages();
}

// The first request only stops the animation; the timer closes.
void TForm3::closeEvent(QCloseEvent* e) {
  if (Closing) {
    e->accept();
    return;
  }
  Closing = true;
  e->ignore();
  // When no animation loop is running, nothing else would arm the timer, so it is armed here.
  if (!animating_) timer1_->setInterval(300);
}

void TForm3::Timer1Timer() {
  timer1_->setInterval(0);
  accept();
  PumpMessages();
}

void TForm3::Label3Click() {
  // The dialog is fully transparent while the notice runs modally; the notice is destroyed at the
  // end of its scope, before the alpha goes back to 255.
  SetWindowAlpha(this, 0);
  {
    TCopyright notice(french_, this);
    Dialogs().runModal(notice);
  }
  SetWindowAlpha(this, 255);
}

}  // namespace ol::ui
