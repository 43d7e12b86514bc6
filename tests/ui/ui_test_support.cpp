/*
 * Spins a local event loop, polling `done` every 5 ms until it holds or the timeout passes, then
 * reports `done` once more.
 */
#include "tests/ui/ui_test_support.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace ol::ui {

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() > timeoutMs) loop.quit();
  });
  poll.start(5);
  loop.exec();
  return done();
}

}  // namespace ol::ui
