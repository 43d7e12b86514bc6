/*
 * The start-up window, centred on the primary screen, paints its own gradient, hatching, title and
 * tagline, and has labels for the version and a percentage. A file-wide pointer lets current()
 * reach it while it exists. fadeInVersion and fadeOut animate in blocking loops that pump events
 * themselves.
 */
#include "app/ui/splash_window.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScreen>

#include "kit/ui/pump.h"
#include "kit/ui/window_alpha.h"
#include "kit/ui/window_system.h"

namespace ol::ui {

namespace {
// Set by the constructor and cleared by the destructor, so it is null when no splash exists.
TSplashForm* splash = nullptr;
constexpr int kWidth = 560, kHeight = 320;
}  // namespace

TSplashForm::TSplashForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  splash = this;
  setFixedSize(kWidth, kHeight);
  label1_ = new QLabel(QStringLiteral("Version 2.70"), this);
  label1_->setGeometry(40, 212, 300, 22);
  QFont f = label1_->font();
  f.setPointSize(11);
  label1_->setFont(f);
  // Stays hidden until fadeInVersion shows it.
  label1_->hide();
  label2_ = new QLabel(this);
  label2_->setGeometry(kWidth - 120, kHeight - 40, 90, 20);
  label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label2_->setStyleSheet(QStringLiteral("color: #9aa3ab;"));
  QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  move(screen.center() - rect().center());
}

TSplashForm::~TSplashForm() { splash = nullptr; }

TSplashForm* TSplashForm::current() { return splash; }

void TSplashForm::setPercent(const QString& text) {
  label2_->setText(text);
  // repaint draws at once rather than at the next turn of the event loop.
  repaint();
}

void TSplashForm::fadeInVersion() {
  label1_->show();
  // The stylesheet changes every 89 steps (230 shades), events are pumped every 35 steps, and
  // there is a 1 ms sleep every 155 steps, 133 sleeps in all.
  for (int i = 0; i <= 20460; ++i) {
    // From $191919 the low byte (red) climbs to $FE.
    int red = 0x19 + i / 89;
    if (i % 89 == 0) label1_->setStyleSheet(QStringLiteral("color: rgb(%1, 25, 25);").arg(red));
    if (i % 35 == 0) PumpMessages();
    if (i % 155 == 0) SleepMs(1);
  }
}

void TSplashForm::fadeOut() {
  // CanBlendWindows is checked before each pass; without it the window is hidden at once. Pass one
  // steps alpha from 250 to 100 and pass two from 100 to 10, each step sleeping 25 + a/10 ms (50
  // ms at 250, 26 ms at 10).
  for (int pass = 0; pass < 2 && CanBlendWindows(); ++pass) {
    for (int a = pass == 0 ? 250 : 100; a >= (pass == 0 ? 100 : 10); a -= 10) {
      SetWindowAlpha(this, a);
      PumpMessages();
      SleepMs(25 + a / 10);
    }
    PumpMessages();
  }
  hide();
}

void TSplashForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, kWidth, kHeight);
  bg.setColorAt(0, QColor(54, 60, 66));
  bg.setColorAt(1, QColor(26, 29, 33));
  p.fillRect(rect(), bg);
  // Pencil hatching down the right side, as a sketch would have it.
  QRandomGenerator rng(1969);
  for (int i = 0; i < 260; ++i) {
    double x = 330 + rng.bounded(200.0), y = 30 + rng.bounded(230.0), len = 18 + rng.bounded(30.0);
    QColor c(220, 224, 228, 18 + int(rng.bounded(40)));
    p.setPen(QPen(c, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x + len * 0.6, y - len));
  }
  QPainterPath stroke;
  stroke.moveTo(40, 178);
  stroke.cubicTo(160, 168, 300, 190, 420, 174);
  p.setPen(QPen(QColor(200, 80, 70), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(stroke);
  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(54);
  title.setItalic(true);
  p.setFont(title);
  p.setPen(QColor(238, 240, 242));
  p.drawText(QRect(36, 90, 500, 80), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Ombrelucidor"));
  QFont small = font();
  small.setPixelSize(14);
  p.setFont(small);
  p.setPen(QColor(170, 178, 186));
  p.drawText(QRect(40, 186, 480, 22), Qt::AlignLeft, QStringLiteral("Photographs into drawings and paintings"));
  p.setPen(QColor(90, 98, 106));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ol::ui
