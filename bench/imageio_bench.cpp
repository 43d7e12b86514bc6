// JPEG decode and encode of a 20-megapixel picture, ours beside OpenCV's
// codec (the same libjpeg underneath), both in memory; the save command's
// PNG (8-bit RGBA, deflate level 3) of a 24-megapixel picture, in memory and
// written to a file, beside OpenCV's of the same picture at the same level.
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "app/picture_output.h"
#include "bench/bench_support.h"
#include "platform/imageio/imageio.h"

namespace ol::bench {
namespace {

// 5472 x 3648 is 19,961,856 pixels, the 20-megapixel picture.
constexpr int kWidth = 5472, kHeight = 3648;
constexpr int kQuality = 90;
const std::string kSize = "5472x3648";

// 6000 x 4000 is 24,000,000 pixels; kPngLevel is passed only to OpenCV's encoder.
constexpr int kPngWidth = 6000, kPngHeight = 4000, kPngLevel = 3;
const std::string kPngSize = "6000x4000";

// BGR to BGRA conversion adds an opaque alpha channel, so OpenCV encodes four channels like the
// save command's RGBA PNG. Both yardsticks convert before their loops, so the conversion is not
// timed.
cv::Mat OpaqueBgra(const Raster& picture) {
  cv::Mat bgra;
  cv::cvtColor(AsMat(picture), bgra, cv::COLOR_BGR2BGRA);
  return bgra;
}

// Encoded once on the first call, at quality 90, and shared by both decode sides so they read
// identical bytes.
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
        // Wraps the shared encoded bytes as a one-row 8-bit Mat without copying; the const_cast is
        // needed only because the Mat constructor takes a non-const pointer.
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
        // The output vector lives outside the loop and is reused across iterations.
        std::vector<std::uint8_t> out;
        for (auto _ : state) {
          cv::imencode(".jpg", picture, out, {cv::IMWRITE_JPEG_QUALITY, kQuality});
          benchmark::DoNotOptimize(out.data());
        }
      });
  RegisterPair(
      "png encode rgba level 3", kPngSize,
      [](benchmark::State& state) {
        const Raster& picture = Picture(kPngWidth, kPngHeight);
        for (auto _ : state) benchmark::DoNotOptimize(EncodeForSave(picture, SaveFormat::Png, 96));
      },
      [](benchmark::State& state) {
        const cv::Mat picture = OpaqueBgra(Picture(kPngWidth, kPngHeight));
        std::vector<std::uint8_t> out;
        for (auto _ : state) {
          cv::imencode(".png", picture, out, {cv::IMWRITE_PNG_COMPRESSION, kPngLevel});
          benchmark::DoNotOptimize(out.data());
        }
      });
  RegisterPair(
      "png save rgba level 3", kPngSize,
      [](benchmark::State& state) {
        const Raster& picture = Picture(kPngWidth, kPngHeight);
        // Each iteration rewrites the same file, so the time includes writing to disk. The two
        // sides use different paths so neither overwrites the other's file.
        for (auto _ : state) SaveDrawing(picture, "/tmp/olbench-save.png", SaveFormat::Png, 96);
      },
      [](benchmark::State& state) {
        const cv::Mat picture = OpaqueBgra(Picture(kPngWidth, kPngHeight));
        for (auto _ : state)
          cv::imwrite("/tmp/olbench-imwrite.png", picture, {cv::IMWRITE_PNG_COMPRESSION, kPngLevel});
      });
}

const Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
