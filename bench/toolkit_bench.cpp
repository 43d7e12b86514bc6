// The toolkit on a 12-megapixel picture beside OpenCV's nearest equivalents.
#include <opencv2/imgproc.hpp>

#include <vector>

#include "bench/bench_support.h"
#include "raster/equalize.h"
#include "raster/local_contrast.h"
#include "raster/quarter_turn.h"
#include "raster/resample.h"
#include "raster/rotate.h"
#include "raster/tone.h"

namespace ol::bench {
namespace {

constexpr int kW = 4000, kH = 3000;
const char* const kSize = "4000x3000";

// OpenCV's equalizeHist and CLAHE take a single 8-bit plane. The picture is therefore split, each
// plane is processed on its own and the planes are merged into out.
void PerChannel(const cv::Mat& in, cv::Mat& out, const std::function<void(const cv::Mat&, cv::Mat&)>& op) {
  std::vector<cv::Mat> planes;
  cv::split(in, planes);
  for (cv::Mat& p : planes) {
    cv::Mat q;
    op(p, q);
    // p takes the result's header so that merge sees the processed planes, and q is fresh on each
    // pass so op writes into a new matrix.
    p = q;
  }
  cv::merge(planes, out);
}

void Register() {
  RegisterPair(
      "SmoothResize to half", kSize,
      [](benchmark::State& s) {
        // Both sides shrink to 2000 x 1500.
        Raster dst(kW / 2, kH / 2);
        for (auto _ : s) SmoothResize(Picture(kW, kH), dst);
      },
      [](benchmark::State& s) {
        cv::Mat out;
        // Picture and AsMat run inside the loop on both sides, so both timings include making the
        // source.
        for (auto _ : s) cv::resize(AsMat(Picture(kW, kH)), out, cv::Size(kW / 2, kH / 2), 0, 0, cv::INTER_AREA);
      });
  RegisterPair(
      "ResampleBilinear to half", kSize,
      [](benchmark::State& s) {
        Raster dst(kW / 2, kH / 2);
        for (auto _ : s) ResampleBilinear(Picture(kW, kH), dst);
      },
      [](benchmark::State& s) {
        cv::Mat out;
        for (auto _ : s) cv::resize(AsMat(Picture(kW, kH)), out, cv::Size(kW / 2, kH / 2), 0, 0, cv::INTER_LINEAR);
      });
  RegisterPair(
      "RotateImageWithProgress 30 deg", kSize,
      [](benchmark::State& s) {
        BenchRun run;
        Raster dst;
        // RotateImageWithProgress sizes dst itself; the OpenCV side below works out the same
        // rotated bounds by hand.
        for (auto _ : s) RotateImageWithProgress(Picture(kW, kH), dst, 30, run.ctx);
      },
      [](benchmark::State& s) {
        // The matrix turns by -30 in OpenCV's convention, where a positive angle turns
        // counter-clockwise. Its translation is then shifted by half the growth of each side, so
        // the rotated picture lands centred in the rotated bounds.
        RotatedBounds b = RotatedSize(kW, kH, 30);
        cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(kW / 2.0f, kH / 2.0f), -30, 1.0);
        m.at<double>(0, 2) += (b.width - kW) / 2.0;
        m.at<double>(1, 2) += (b.height - kH) / 2.0;
        cv::Mat out;
        // The output is two pixels smaller than the bounds on each axis. Sampling is
        // nearest-neighbour, and anything outside the source is filled with white.
        for (auto _ : s)
          cv::warpAffine(AsMat(Picture(kW, kH)), out, m, cv::Size(b.width - 2, b.height - 2), cv::INTER_NEAREST,
                         cv::BORDER_CONSTANT, cv::Scalar(255, 255, 255));
      });
  RegisterPair(
      "Rotate90Into clockwise", kSize,
      [](benchmark::State& s) {
        Raster dst;
        for (auto _ : s) Rotate90Into(1, Picture(kW, kH), dst);
      },
      [](benchmark::State& s) {
        cv::Mat out;
        for (auto _ : s) cv::rotate(AsMat(Picture(kW, kH)), out, cv::ROTATE_90_CLOCKWISE);
      });
  RegisterPair(
      "ChangeBrightness 30", kSize,
      [](benchmark::State& s) {
        Raster r = Picture(kW, kH);
        // r is made once, outside the loop, and the same raster is passed to every iteration.
        for (auto _ : s) ChangeBrightness(r, 30);
      },
      [](benchmark::State& s) {
        cv::Mat in = AsMat(Picture(kW, kH)).clone(), out;
        // convertTo computes in * 0.7 + 76.5 for each channel and saturates to 8 bits; 76.5 is 0.3
        // of 255, and 0.7 is 1 - 0.3.
        for (auto _ : s) in.convertTo(out, -1, 0.7, 76.5);
      });
  RegisterPair(
      "ContrastAroundLevel 128, 40", kSize,
      [](benchmark::State& s) {
        Raster r = Picture(kW, kH);
        for (auto _ : s) ContrastAroundLevel(r, 128, 40);
      },
      [](benchmark::State& s) {
        cv::Mat in = AsMat(Picture(kW, kH)).clone(), out;
        // This is in * 1.4 - 51.2, that is 128 + 1.4 * (in - 128): a gain of 1.4 about level 128,
        // since 0.4 * 128 = 51.2.
        for (auto _ : s) in.convertTo(out, -1, 1.4, -51.2);
      });
  RegisterPair(
      "EqualizeHistogram 0.23", kSize,
      [](benchmark::State& s) {
        for (auto _ : s) {
          // Pausing keeps the making of a fresh picture out of the time, so each in-place
          // equalisation starts from an unequalised source.
          s.PauseTiming();
          Raster r = Picture(kW, kH);
          s.ResumeTiming();
          EqualizeHistogram(r, 0.23f);
        }
      },
      [](benchmark::State& s) {
        cv::Mat out;
        for (auto _ : s)
          PerChannel(AsMat(Picture(kW, kH)), out, [](const cv::Mat& p, cv::Mat& q) { cv::equalizeHist(p, q); });
      });
  RegisterPair(
      "EnhanceLocalContrast 25", kSize,
      [](benchmark::State& s) {
        Raster dst = Picture(kW, kH);
        for (auto _ : s) EnhanceLocalContrast(Picture(kW, kH), dst, 25);
      },
      [](benchmark::State& s) {
        // One CLAHE object with its default settings serves every plane and every iteration.
        cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE();
        cv::Mat out;
        for (auto _ : s)
          PerChannel(AsMat(Picture(kW, kH)), out, [&](const cv::Mat& p, cv::Mat& q) { clahe->apply(p, q); });
      });
  // The same operation with the source as its own destination; the fresh picture for each
  // iteration is made while timing is paused.
  RegisterOurs("EnhanceLocalContrast 15 in place", kSize, [](benchmark::State& s) {
    for (auto _ : s) {
      s.PauseTiming();
      Raster r = Picture(kW, kH);
      s.ResumeTiming();
      EnhanceLocalContrast(r, r, 15);
    }
  });
}

const Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
