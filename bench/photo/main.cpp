// scripts/bench: our times beside the yardstick's on real photographs. The
// growth column of the larger photos' effect rows is our time over the same
// row's on the 18 MP photo scaled to 4 MP (or on the 4 MP photo when that
// did not run), divided by the ratio of their pixels: 1 when the time grows
// as the picture does. Each effect row runs once untimed before its pairs,
// so that no time holds the first touch of memory a size asks for.
//   --groups=toolkit,effect,heavy,threads,preview   (default: all)
//   --sizes=4MP,18MP@4MP,18MP,24MP,512x480,1024x768,200x200  (default: all);
//                      18MP@4MP and 24MP are the 18 MP photo scaled to
//                      2667 x 1500 and 6000 x 4000 (Lanczos)
//   --rows=TEXT        only operations whose name holds TEXT, or one of the
//                      texts between "|" ("Painting 3|Merge")
//   --min-time=S --max-pairs=N   pairing of the alternating runs (3 s, 9)
//   --threads=N        the many-thread side of the thread pairs (8)
//   --every-yardstick  run the effects' yardstick beside every row; otherwise
//                      rows marked "*" reuse the first row's yardstick time
//   --photo-4mp=FILE --photo-18mp=FILE
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "bench/photo/photo_bench.h"
#include "platform/canvas.h"
#include "platform/imageio/imageio.h"

namespace ol::photobench {
namespace {

bool Listed(const std::vector<std::string>& list, const std::string& item) {
  if (list.empty()) return true;
  for (const std::string& s : list)
    if (s == item) return true;
  return false;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

struct Files {
  std::string photo4 = "/usr/share/backgrounds/mate/nature/Garden.jpg";
  std::string photo18 = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";
};

bool Parse(int argc, char** argv, Options& o, Files& f) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    const std::string key = arg.substr(0, eq), value = eq == std::string::npos ? "" : arg.substr(eq + 1);
    if (key == "--groups") o.groups = Split(value);
    else if (key == "--sizes") o.sizes = Split(value);
    else if (key == "--rows") o.rows = value;
    else if (key == "--min-time") o.pacing.minSeconds = std::atof(value.c_str());
    else if (key == "--max-pairs") o.pacing.maxPairs = std::atoi(value.c_str());
    else if (key == "--threads") o.threads = std::atoi(value.c_str());
    else if (key == "--every-yardstick") o.everyYardstick = true;
    else if (key == "--photo-4mp") f.photo4 = value;
    else if (key == "--photo-18mp") f.photo18 = value;
    else {
      std::fprintf(stderr, "unknown argument %s (see bench/photo/main.cpp)\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// The middle of the picture at the given size.
Raster CentreCrop(const Raster& r, int w, int h) {
  Raster crop(w, h);
  const int x = (r.width() - w) / 2, y = (r.height() - h) / 2;
  CopyRect(crop, Rect{0, 0, w, h}, r, Rect{x, y, x + w, y + h});
  return crop;
}

// The photo at another size, through a sharp filter.
Raster Rescaled(const Raster& r, int w, int h) {
  const cv::Mat in(r.height(), r.width(), CV_8UC3, const_cast<Bgr*>(r.data()));
  Raster out(w, h);
  cv::Mat resized(h, w, CV_8UC3, out.data());
  cv::resize(in, resized, resized.size(), 0, 0, cv::INTER_LANCZOS4);
  return out;
}

// A photo file, decoded the first time a size asks for it.
class PhotoFile {
 public:
  explicit PhotoFile(std::string file) : file_(std::move(file)) {}
  const Raster& picture() {
    if (!picture_) picture_ = imageio::ReadPicture(file_);
    return *picture_;
  }

 private:
  std::string file_;
  std::optional<Raster> picture_;
};

void RunPhoto(const std::string& label, PhotoFile& file, const Options& o, int w = 0, int h = 0) {
  if (!o.wantsSize(label)) return;
  const Photo photo{label, w ? Rescaled(file.picture(), w, h) : file.picture()};
  if (o.wants("toolkit")) ToolkitRows(photo, o);
  if (o.wants("effect")) EffectRows(photo, o);
  if (o.wants("heavy")) HeavyRows(photo, o);
}

void Run(const Options& o, const Files& f) {
  PrintHeader();
  PhotoFile photo4(f.photo4), photo18(f.photo18);
  RunPhoto("4MP", photo4, o);
  RunPhoto("18MP@4MP", photo18, o, 2667, 1500);
  RunPhoto("18MP", photo18, o);
  RunPhoto("24MP", photo18, o, 6000, 4000);
  if (!o.wants("threads") && !o.wants("preview")) return;
  const Photo garden{"4MP", photo4.picture()};
  for (auto [w, h] : {std::pair{512, 480}, std::pair{1024, 768}}) {
    const std::string label = std::to_string(w) + "x" + std::to_string(h);
    if (o.wants("threads") && o.wantsSize(label)) ThreadRows(CentreCrop(garden.picture, w, h), label, o);
  }
  if (o.wants("preview") && o.wantsSize("200x200")) PreviewRows(garden, o);
}

}  // namespace

bool Options::wants(const std::string& group) const { return Listed(groups, group); }
bool Options::wantsSize(const std::string& label) const { return Listed(sizes, label); }
bool Options::wantsRow(const std::string& name) const {
  if (rows.empty()) return true;
  std::stringstream in(rows);
  for (std::string text; std::getline(in, text, '|');)
    if (!text.empty() && name.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace ol::photobench

int main(int argc, char** argv) {
  ol::photobench::Options options;
  ol::photobench::Files files;
  if (!ol::photobench::Parse(argc, argv, options, files)) return 2;
  try {
    ol::photobench::Run(options, files);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "photobench: %s\n", e.what());
    return 1;
  }
  return 0;
}
