// Build-time tool: writes every generated picture as a PNG file into the
// folder given as its argument (or only the pictures named after it), each
// on its own thread.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "resources/generate/generators.h"

namespace {

// Each scan line is written as width × 3 bytes of 8-bit colour. png_set_bgr tells libpng that the
// bytes are in blue, green, red order.
bool WritePng(const ol::Raster& r, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Any libpng error after this point jumps back here. Both structures are freed and the file is
  // closed before returning false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, r.width(), r.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_bgr(png);
  png_write_info(png, info);
  for (int y = 0; y < r.height(); ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(r.scanLine(y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data reaches the disk only at close, so a failing fclose also counts as a failed
  // write.
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER [picture...]\n", argv[0]);
    return 2;
  }
  // Names after the folder limit the run to those pictures. Unknown names simply match nothing.
  std::vector<std::string> only(argv + 2, argv + argc);
  std::vector<std::future<bool>> jobs;
  for (int i = 0; i < ol::kPictureCount; ++i) {
    auto id = ol::PictureId(i);
    std::string name(ol::PictureName(id));
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    std::string path = std::string(argv[1]) + "/" + name + ".png";
    // Each picture is generated and written on its own thread. id and path are captured by value,
    // so the loop's variables can change safely.
    jobs.push_back(std::async(std::launch::async, [id, path] {
      bool written = WritePng(ol::gen::GeneratePicture(id), path);
      if (!written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return written;
    }));
  }
  bool ok = true;
  // get() comes first so every job is waited for even after a failure.
  for (auto& job : jobs) ok = job.get() && ok;
  return ok ? 0 : 1;
}
