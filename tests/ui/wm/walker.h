#pragma once
// The random walk: fresh windows on a small photo, one event at a time,
// each sent once the program has settled (idle, or a modal window or
// pop-up menu shown and active), and what must hold checked after it.
#include <QString>
#include <cstdint>
#include <vector>

#include "tests/ui/wm/walk_events.h"

namespace ol::ui {

struct WalkPlan {
  std::uint32_t seed = 1;
  int events = 100;                                // the walk's length, unless it runs for a time
  qint64 milliseconds = 0;                         // when not 0, walks until this time has passed
  const std::vector<WalkEvent>* replay = nullptr;  // plays these events instead of random ones
  bool log = true;                                 // each event on stderr as it is sent
  bool goOn = false;                               // a failure is recorded and the walk goes on
};

struct WalkOutcome {
  std::vector<WalkEvent> events;  // those sent, the failing one last
  QString failure;                // the first, empty when everything held
  QStringList failures;           // with goOn: each different failure once, with its event
};

WalkOutcome Walk(const WalkPlan& plan, const WalkFiles& files);

// A shorter list of events that fails the same way, found by playing the
// list again with parts left out, within `budgetMs`.
std::vector<WalkEvent> Shrink(const WalkPlan& plan, const WalkFiles& files, std::vector<WalkEvent> failing,
                              qint64 budgetMs);

}  // namespace ol::ui
