#pragma once
// Paired timing: ours and the yardstick's runs alternate, so that a change in
// the machine's load hits both alike; the medians stand for each side.
#include <functional>
#include <string>
#include <vector>

namespace ol::photobench {

using Job = std::function<void()>;

struct Pacing {
  double minSeconds = 3;  // keep pairing until both sides ran this long...
  int maxPairs = 9;       // ...or this many pairs ran
};

struct PairTimes {
  double ours = 0, yardstick = 0;  // median seconds; 0 when the side is absent
  int pairs = 0;
};

// `prepare` runs before every timed run (outside the timing); an empty
// yardstick times ours alone.
PairTimes TimePair(const Job& prepare, const Job& ours, const Job& yardstick, const Pacing& pacing);

// One printed line of the table.
struct TableRow {
  std::string group, name, picture, yardstickName;
  PairTimes times;
  double growth = 0;  // our time over the 4 MP row's, divided by the pixel ratio; 0 when absent
};

void PrintHeader();
void PrintRow(const TableRow& row);

}  // namespace ol::photobench
