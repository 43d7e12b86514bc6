#pragma once
// Side-by-side timing: each operation is registered twice, ours and the
// yardstick's, and the report prints their ratio.
#include <benchmark/benchmark.h>

#include <functional>
#include <opencv2/core.hpp>
#include <string>

#include "platform/raster.h"

namespace ol::bench {

using Body = std::function<void(benchmark::State&)>;

// Registers "op" on a picture of the named size, ours and the yardstick's.
void RegisterPair(const std::string& op, const std::string& size, Body ours, Body yardstick);
// Registers an operation of ours that has no yardstick.
void RegisterOurs(const std::string& op, const std::string& size, Body ours);

// A photograph-like picture of the given size, the same every run.
const Raster& Picture(int width, int height);
// OpenCV's view of a raster: same bytes, no copy.
inline cv::Mat AsMat(Raster& r) { return cv::Mat(r.height(), r.width(), CV_8UC3, r.data()); }
inline cv::Mat AsMat(const Raster& r) {
  return cv::Mat(r.height(), r.width(), CV_8UC3, const_cast<Bgr*>(r.data()));
}

// Runs a registration function at static-initialisation time.
struct Registrar {
  explicit Registrar(void (*fn)()) { fn(); }
};

}  // namespace ol::bench
