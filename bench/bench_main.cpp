/*
 * Registers benchmarks in pairs, ours and a yardstick, named "op | size | who", takes each run's
 * real time per iteration into Rows() through RatioReporter, and after all runs prints a table
 * with the ratio of ours to the yardstick. Picture supplies cached, reproducible test images.
 */
#include <cstdio>
#include <map>
#include <vector>

#include "bench/bench_support.h"
#include "platform/random.h"

namespace ol::bench {
namespace {

// Times are milliseconds per iteration; 0 means no matching run was reported.
struct Row {
  std::string op, size;
  double ours = 0, yardstick = 0;
};

// Built on first use, so it exists whenever a registration first reaches it.
std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

// Example: Name("blur", "1000x800", "ours") gives "blur | 1000x800 | ours".
std::string Name(const std::string& op, const std::string& size, const char* who) {
  return op + " | " + size + " | " + who;
}

// Collects each run's time per iteration, then prints the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the median stands for the run; the other summaries are left out.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      std::string name = run.benchmark_name();
      for (Row& row : Rows()) {
        // A prefix match also catches names with suffixes after the registered name; a later
        // matching run overwrites an earlier one.
        if (name.rfind(Name(row.op, row.size, "ours"), 0) == 0) row.ours = run.GetAdjustedRealTime();
        if (name.rfind(Name(row.op, row.size, "yardstick"), 0) == 0)
          row.yardstick = run.GetAdjustedRealTime();
      }
    }
    // The usual console output is still printed.
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintTable() {
  std::printf("\n%-44s %-14s %12s %12s %8s\n", "operation", "picture", "ours ms", "yardstick ms", "ratio");
  for (const Row& row : Rows()) {
    if (row.ours == 0) continue;  // filtered out of this run
    // A ratio above 1 means ours is slower; example: 12.0 ms against 8.0 ms prints 1.50. Rows
    // without a yardstick time show dashes.
    if (row.yardstick > 0)
      std::printf("%-44s %-14s %12.1f %12.1f %8.2f\n", row.op.c_str(), row.size.c_str(), row.ours,
                  row.yardstick, row.ours / row.yardstick);
    else
      std::printf("%-44s %-14s %12.1f %12s %8s\n", row.op.c_str(), row.size.c_str(), row.ours, "-", "-");
  }
}

}  // namespace

void RegisterPair(const std::string& op, const std::string& size, Body ours, Body yardstick) {
  Rows().push_back({op, size});
  // Real time in milliseconds matches the units the table prints.
  benchmark::RegisterBenchmark(Name(op, size, "ours").c_str(), ours)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark(Name(op, size, "yardstick").c_str(), yardstick)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void RegisterOurs(const std::string& op, const std::string& size, Body ours) {
  Rows().push_back({op, size});
  benchmark::RegisterBenchmark(Name(op, size, "ours").c_str(), ours)->Unit(benchmark::kMillisecond)->UseRealTime();
}

const Raster& Picture(int width, int height) {
  // Each size is made once; the returned references stay valid because std::map doesn't move its
  // elements on insertion.
  static std::map<std::pair<int, int>, Raster> cache;
  auto key = std::make_pair(width, height);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Raster r(width, height);
  RandomGenerator g;
  // The fixed seed gives the same picture for a size on every run.
  g.seed = 7;
  for (int y = 0; y < height; ++y) {
    Bgr* row = r.scanLine(y);
    for (int x = 0; x < width; ++x) {
      int sky = 255 * y / height;
      int wave = ((x / 37 + y / 23) % 5) * 20;
      int noise = g.next(24);
      // Each channel is capped at 255 before narrowing to a byte.
      row[x] = Bgr{std::uint8_t(std::min(255, 200 - sky / 2 + noise)), std::uint8_t(std::min(255, 80 + wave + noise)),
                   std::uint8_t(std::min(255, 40 + sky / 2 + (x * 90) / width + noise))};
    }
  }
  return cache.emplace(key, std::move(r)).first->second;
}

}  // namespace ol::bench

int main(int argc, char** argv) {
  // Initialize takes the library's own flags, such as a filter, from the command line.
  benchmark::Initialize(&argc, argv);
  ol::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  ol::bench::PrintTable();
  benchmark::Shutdown();
  return 0;
}
