// JPEG decode and encode of a 20-megapixel picture, ours beside OpenCV's
// codec (the same libjpeg underneath), both in memory.
#include <opencv2/imgcodecs.hpp>

#include "bench/bench_support.h"
#include "platform/imageio/imageio.h"

namespace ol::bench {
namespace {

constexpr int kWidth = 5472, kHeight = 3648;
constexpr int kQuality = 90;
const std::string kSize = "5472x3648";

const std::vector<std::uint8_t>& JpegFile() {
  static const std::vector<std::uint8_t> file = imageio::EncodeJpeg(Picture(kWidth, kHeight), kQuality);
  return file;
}

void Register() {
  RegisterPair(
      "jpeg decode", kSize,
      [](benchmark::State& state) {
        const auto& file = JpegFile();
        for (auto _ : state) benchmark::DoNotOptimize(imageio::Decode(file));
      },
      [](benchmark::State& state) {
        const cv::Mat file(1, int(JpegFile().size()), CV_8UC1, const_cast<std::uint8_t*>(JpegFile().data()));
        for (auto _ : state) benchmark::DoNotOptimize(cv::imdecode(file, cv::IMREAD_COLOR));
      });
  RegisterPair(
      "jpeg encode q90", kSize,
      [](benchmark::State& state) {
        const Raster& picture = Picture(kWidth, kHeight);
        for (auto _ : state) benchmark::DoNotOptimize(imageio::EncodeJpeg(picture, kQuality));
      },
      [](benchmark::State& state) {
        const cv::Mat picture = AsMat(Picture(kWidth, kHeight));
        std::vector<std::uint8_t> out;
        for (auto _ : state) {
          cv::imencode(".jpg", picture, out, {cv::IMWRITE_JPEG_QUALITY, kQuality});
          benchmark::DoNotOptimize(out.data());
        }
      });
}

const Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
