/*
 * Hooks the main thread's event dispatcher. Each time the dispatcher is about to block waiting for
 * events, the callback runs guarded, unless a pump is going, idle is not allowed, or the callback
 * is already running.
 */
#include "kit/ui/idle_handler.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"

namespace ol::ui {

IdleHandler::IdleHandler(std::function<void()> onIdle, QObject* parent)
    : QObject(parent), onIdle_(std::move(onIdle)) {
  auto* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
  connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleHandler::aboutToBlock);
}

void IdleHandler::aboutToBlock() {
  if (running_ || PumpDepth() != 0 || !IdleAllowed()) return;
  running_ = true;
  Guarded(onIdle_);
  running_ = false;
}

}  // namespace ol::ui
