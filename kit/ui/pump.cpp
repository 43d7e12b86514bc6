/*
 * Keeps two file-wide counters, the depth of nested PumpMessages calls and the number of live
 * IdleSuppressed objects, which PumpDepth and IdleAllowed read.
 */
#include "kit/ui/pump.h"

#include <QCoreApplication>
#include <QThread>

namespace ol::ui {

namespace {
int pumpDepth = 0;
int suppressed = 0;
}  // namespace

void PumpMessages() {
  ++pumpDepth;
  // A destructor, so the depth comes down however processEvents is left.
  struct Leave {
    ~Leave() { --pumpDepth; }
  } leave;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int PumpDepth() { return pumpDepth; }

IdleSuppressed::IdleSuppressed() { ++suppressed; }
IdleSuppressed::~IdleSuppressed() { --suppressed; }
bool IdleAllowed() { return suppressed == 0; }

void SleepMs(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

}  // namespace ol::ui
