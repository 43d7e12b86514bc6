// The toolkit beside OpenCV's nearest equivalents.
#include <opencv2/imgproc.hpp>

#include <vector>

#include "bench/photo/photo_bench.h"
#include "raster/equalize.h"
#include "raster/local_contrast.h"
#include "raster/quarter_turn.h"
#include "raster/resample.h"
#include "raster/rotate.h"
#include "raster/run_context.h"
#include "raster/tone.h"
#include "tests/test_support.h"

namespace ol::photobench {
namespace {

// A view over the raster's bytes with no copy.
cv::Mat AsMat(const Raster& r) { return cv::Mat(r.height(), r.width(), CV_8UC3, const_cast<Bgr*>(r.data())); }

// For OpenCV operations that take one channel, such as equalizeHist and CLAHE: splits into planes,
// runs op on each plane and merges the results.
void PerChannel(const cv::Mat& in, cv::Mat& out, const std::function<void(const cv::Mat&, cv::Mat&)>& op) {
  std::vector<cv::Mat> planes;
  cv::split(in, planes);
  for (cv::Mat& p : planes) {
    cv::Mat q;
    op(p, q);
    // op writes into a fresh Mat q, so the plane is replaced by q before the merge.
    p = q;
  }
  cv::merge(planes, out);
}

struct ToolRow {
  std::string name, yardstickName;
  Job ours, yardstick;
};

// Each job captures work, out and mat by reference, so these must outlive the returned rows;
// ToolkitRows keeps them for its whole loop. The in-place jobs change work, which TimePair's
// prepare refills from the photo before every run.
std::vector<ToolRow> Rows(const Raster& src, Raster& work, Raster& out, cv::Mat& mat) {
  const int w = src.width(), h = src.height();
  const cv::Mat in = AsMat(src);
  // Static so it outlives Rows' return, since the rotate job uses it later.
  static test::TestRun run;  // nothing to show, nothing to pump
  const RotatedBounds b = RotatedSize(w, h, 30);
  // OpenCV rotates about the picture's centre. The added translation shifts by half the growth
  // from w x h to the rotated bounds, so the turned picture lands in the middle of the larger
  // output.
  cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(w / 2.0f, h / 2.0f), -30, 1.0);
  turn.at<double>(0, 2) += (b.width - w) / 2.0;
  turn.at<double>(1, 2) += (b.height - h) / 2.0;
  return {
      {"SmoothResize to half", "resize area", [&, w, h] { out.setSize(w / 2, h / 2), SmoothResize(src, out); },
       [&, in, w, h] { cv::resize(in, mat, cv::Size(w / 2, h / 2), 0, 0, cv::INTER_AREA); }},
      {"SmoothResize to 80 %", "resize linear",
       [&, w, h] { out.setSize(w * 4 / 5, h * 4 / 5), SmoothResize(src, out); },
       [&, in, w, h] { cv::resize(in, mat, cv::Size(w * 4 / 5, h * 4 / 5), 0, 0, cv::INTER_LINEAR); }},
      {"ResampleBilinear to half", "resize linear",
       [&, w, h] { out.setSize(w / 2, h / 2), ResampleBilinear(src, out); },
       [&, in, w, h] { cv::resize(in, mat, cv::Size(w / 2, h / 2), 0, 0, cv::INTER_LINEAR); }},
      {"RotateImageWithProgress 30 deg", "warpAffine", [&] { RotateImageWithProgress(src, out, 30, run.ctx); },
       [&, in, turn, b] {
         // Nearest-neighbour sampling with a white border, into the bounds less 2 pixels each way.
         cv::warpAffine(in, mat, turn, cv::Size(b.width - 2, b.height - 2), cv::INTER_NEAREST, cv::BORDER_CONSTANT,
                        cv::Scalar(255, 255, 255));
       }},
      {"Rotate90Into clockwise", "rotate", [&] { Rotate90Into(1, src, out); },
       [&, in] { cv::rotate(in, mat, cv::ROTATE_90_CLOCKWISE); }},
      {"ChangeBrightness 30", "convertTo", [&] { ChangeBrightness(work, 30); },
       [&, in] { in.convertTo(mat, -1, 0.7, 76.5); }},
      {"ContrastAroundLevel 128, 40", "convertTo", [&] { ContrastAroundLevel(work, 128, 40); },
       [&, in] { in.convertTo(mat, -1, 1.4, -51.2); }},
      {"EqualizeHistogram 0.23", "equalizeHist", [&] { EqualizeHistogram(work, 0.23f); },
       [&, in] { PerChannel(in, mat, [](const cv::Mat& p, cv::Mat& q) { cv::equalizeHist(p, q); }); }},
      {"EnhanceLocalContrast 25", "CLAHE", [&] { EnhanceLocalContrast(src, work, 25); },
       [&, in] {
         cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE();
         PerChannel(in, mat, [&](const cv::Mat& p, cv::Mat& q) { clahe->apply(p, q); });
       }},
  };
}

}  // namespace

void ToolkitRows(const Photo& photo, const Options& options) {
  Raster work, out;
  cv::Mat mat;
  for (const ToolRow& row : Rows(photo.picture, work, out, mat)) {
    if (!options.wantsRow(row.name)) continue;
    // The prepare step runs before both sides' runs, but only ours reads work; OpenCV's side reads
    // the untouched view of the photo.
    const PairTimes t = TimePair([&] { work = photo.picture; }, row.ours, row.yardstick, options.pacing);
    PrintRow({"toolkit", row.name, photo.label, row.yardstickName, t});
  }
}

}  // namespace ol::photobench
