// A seeded random walk through the real windows: menus, buttons, sliders,
// keys and the answers of every box, with what must always hold checked
// after each event. OL_WALK_SEED, OL_WALK_EVENTS and OL_WALK_MINUTES set
// its seed and length (scripts/walk); a failing walk prints its seed and
// the shortest list of events found that fails the same way.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "tests/ui/wm/walker.h"

namespace ol::ui {
namespace {

// A photo of the desktop's backgrounds made small, else a drawn one.
QString SmallPhoto(const QString& folder) {
  QImage photo;
  QDirIterator found(QStringLiteral("/usr/share/backgrounds"),
                     {QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (photo.isNull() && found.hasNext()) photo.load(found.next());
  if (photo.isNull()) {
    photo = QImage(320, 240, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.fillRect(photo.rect(), QLinearGradient(0, 0, 320, 240));
    painter.setBrush(Qt::darkGreen);
    painter.drawEllipse(60, 40, 180, 150);
  }
  const QString path = folder + QStringLiteral("/photo.jpg");
  photo.scaled(320, 240, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).save(path, "JPEG", 90);
  return path;
}

qint64 Setting(const char* name, qint64 otherwise) {
  bool ok = false;
  const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok ? value : otherwise;
}

QString Listed(const std::vector<WalkEvent>& events) {
  QString list;
  for (size_t i = 0; i < events.size(); ++i)
    list += QStringLiteral("  %1. %2\n").arg(i + 1).arg(events[i].describe());
  return list;
}

TEST(RandomWalk, WhatMustHoldHoldsAfterEveryEvent) {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const WalkFiles files{folder.path(), SmallPhoto(folder.path())};
  WalkPlan plan;
  plan.seed = std::uint32_t(Setting("OL_WALK_SEED", 1));
  plan.events = int(Setting("OL_WALK_EVENTS", 300));
  plan.milliseconds = Setting("OL_WALK_MINUTES", 0) * 60000;
  plan.goOn = Setting("OL_WALK_GO_ON", 0) != 0;
  std::fprintf(stderr, "random walk: seed %u\n", plan.seed);
  const WalkOutcome outcome = Walk(plan, files);
  if (outcome.failure.isEmpty()) return;
  if (plan.goOn) {
    ADD_FAILURE() << "seed " << plan.seed << ", " << outcome.events.size() << " events:\n"
                  << outcome.failures.join(QLatin1Char('\n')).toStdString();
    return;
  }
  std::fprintf(stderr, "random walk: seed %u failed after %zu events: %s\nshrinking...\n", plan.seed,
               outcome.events.size(), qPrintable(outcome.failure));
  const std::vector<WalkEvent> shortest =
      Shrink(plan, files, outcome.events, Setting("OL_WALK_SHRINK_SECONDS", 180) * 1000);
  ADD_FAILURE() << "seed " << plan.seed << ": " << outcome.failure.toStdString() << "\nafter "
                << outcome.events.size() << " events; the shortest failing list found has " << shortest.size()
                << ":\n"
                << Listed(shortest).toStdString();
}

}  // namespace
}  // namespace ol::ui
