/*
 * Times two jobs in alternation and keeps the median of each side, then prints them as a
 * fixed-width table. Seconds runs the untimed prepare step, then measures only the job with
 * steady_clock. PrintHeader's column widths line up with PrintRow's.
 */
#include "bench/photo/paired_timer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ol::photobench {
namespace {

double Seconds(const Job& prepare, const Job& job) {
  prepare();
  const auto start = std::chrono::steady_clock::now();
  job();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  // An even count averages the two middle values: {1, 2, 3, 4} gives 2.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

PairTimes TimePair(const Job& prepare, const Job& ours, const Job& yardstick, const Pacing& pacing) {
  std::vector<double> a, b;
  double spent = 0;
  // At least one pair always runs, even when maxPairs is 0 or less. After that, pairing stops at
  // maxPairs or once spent, summed over both sides, reaches minSeconds. With the defaults, ours at
  // 0.5 s and a yardstick at 1 s, it stops after 2 pairs (3 s).
  while (static_cast<int>(a.size()) < std::max(1, pacing.maxPairs) && (a.empty() || spent < pacing.minSeconds)) {
    a.push_back(Seconds(prepare, ours));
    spent += a.back();
    if (yardstick) {
      b.push_back(Seconds(prepare, yardstick));
      spent += b.back();
    }
  }
  return PairTimes{Median(a), Median(b), static_cast<int>(a.size())};
}

void PrintHeader() {
  std::printf("%-10s %-58s %-10s %-14s %11s %11s %7s %5s %7s\n", "group", "operation", "picture", "yardstick",
              "ours ms", "yard ms", "ratio", "pairs", "growth");
}

void PrintRow(const TableRow& r) {
  const double ours = r.times.ours * 1e3, yard = r.times.yardstick * 1e3;
  // With no yardstick time, dashes stand in for its time, name and ratio.
  if (r.times.yardstick > 0)
    std::printf("%-10s %-58s %-10s %-14s %11.1f %11.1f %7.2f %5d", r.group.c_str(), r.name.c_str(),
                r.picture.c_str(), r.yardstickName.c_str(), ours, yard, ours / yard, r.times.pairs);
  else
    std::printf("%-10s %-58s %-10s %-14s %11.1f %11s %7s %5d", r.group.c_str(), r.name.c_str(),
                r.picture.c_str(), "-", ours, "-", "-", r.times.pairs);
  if (r.growth > 0) std::printf(" %7.2f", r.growth);
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace ol::photobench
