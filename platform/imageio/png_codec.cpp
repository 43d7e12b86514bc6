// PNG through libpng. libpng's error callback jumps back to the step that
// called the library, which then raises; no C++ exception crosses a libpng
// frame.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/imageio/codecs.h"
#include "platform/imageio/coded_data.h"
#include "platform/imageio/imageio.h"
#include "platform/imageio/png_data_check.h"

namespace ol::imageio {

namespace {

constexpr int kCompressionLevel = 3;
// Ancillary chunks that nothing here uses. The library would take the
// memory each declares before reading it (a 57-byte file can ask for a
// gigabyte), so they are skipped unread. tRNS is kept; the colour space
// chunks do not matter, as gamma 1 is forced on both sides.
constexpr png_byte kSkippedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                      "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

// Holds the last error message of a libpng struct whose error pointer it is.
struct ErrorText {
  char text[256] = "";
};

void JumpBack(png_structp png, png_const_charp message) {
  auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
  std::snprintf(error->text, sizeof error->text, "%s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}
void FlushNothing(png_structp) {}

class PngReader {
 public:
  explicit PngReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error_, JumpBack, IgnoreWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!info_) {
      png_destroy_read_struct(&png_, nullptr, nullptr);
      raiseBadPicture("Cannot read the PNG picture: out of memory");
    }
    png_set_read_fn(png_, this, ReadBytes);
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, int(sizeof kSkippedChunks / 5));
  }
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  void readHeader() {
    if (setjmp(png_jmpbuf(png_))) fail();
    png_read_info(png_, info_);
    storedRows_ = storedRows();
    askForBgrOverWhite();
  }

  // The image data must be able to inflate to the stored rows, and where the
  // picture would cost far more than the file, must be whole.
  void checkDataIsPresent() {
    std::int64_t storedBytes = 0;
    for (const PngRowRun& run : storedRows_) storedBytes += run.count * run.bytes;
    if (std::int64_t(PngImageDataBytes(bytes_)) < LeastDeflateBytes(storedBytes))
      raiseBadPicture("Cannot read the PNG picture: the picture data is missing or cut off");
    if (FarMoreThanTheFile(bytes_.size(), PictureBytes(width(), height())) &&
        !PngImageDataIsWhole(bytes_, storedRows_))
      raiseBadPicture("Cannot read the PNG picture: the picture data is damaged or cut off");
  }
  std::int64_t width() { return png_get_image_width(png_, info_); }
  std::int64_t height() { return png_get_image_height(png_, info_); }

  // Interlaced pictures too: each pass fills its pixels of the same rows.
  void readPixels(Raster& r) {
    std::vector<png_bytep> rows(std::size_t(r.height()));
    for (int y = 0; y < r.height(); ++y) rows[std::size_t(y)] = reinterpret_cast<png_bytep>(r.scanLine(y));
    if (setjmp(png_jmpbuf(png_))) fail();
    png_read_image(png_, rows.data());
    png_read_end(png_, nullptr);
  }

 private:
  // Each row with its filter byte; an interlaced picture stores its seven
  // passes one after the other, a pass of no columns not at all.
  std::vector<PngRowRun> storedRows() {
    const auto w = png_uint_32(width()), h = png_uint_32(height());
    if (png_get_interlace_type(png_, info_) == PNG_INTERLACE_NONE)
      return {{h, std::int64_t(png_get_rowbytes(png_, info_)) + 1}};
    const unsigned pixelBits = png_get_channels(png_, info_) * png_get_bit_depth(png_, info_);
    std::vector<PngRowRun> passes;
    for (int pass = 0; pass < 7; ++pass) {
      const png_uint_32 columns = PNG_PASS_COLS(w, pass);
      passes.push_back({columns ? std::int64_t(PNG_PASS_ROWS(h, pass)) : 0,
                        (std::int64_t(columns) * pixelBits + 7) / 8 + 1});
    }
    return passes;
  }

  // Every colour type and depth becomes 8-bit BGR, alpha and tRNS composited
  // over white, so rows land in the raster as they are. Gamma 1 on both sides
  // keeps a gAMA or sRGB chunk from moving the blend into linear light.
  void askForBgrOverWhite() {
    png_set_gamma(png_, 1.0, 1.0);
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    png_color_16 white{0, 255, 255, 255, 255};
    png_set_background(png_, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    png_set_bgr(png_);
    png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    if (png_get_channels(png_, info_) != 3 || png_get_bit_depth(png_, info_) != 8 ||
        png_get_rowbytes(png_, info_) != std::size_t(width()) * 3)
      png_error(png_, "unsupported pixel layout");
  }

  static void ReadBytes(png_structp png, png_bytep out, std::size_t count) {
    auto* self = static_cast<PngReader*>(png_get_io_ptr(png));
    if (count > self->bytes_.size() - self->at_) png_error(png, "the file ends early");
    if (count > 0) std::memcpy(out, self->bytes_.data() + self->at_, count);
    self->at_ += count;
  }

  [[noreturn]] void fail() { raiseBadPicture(std::string("Cannot read the PNG picture: ") + error_.text); }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::vector<PngRowRun> storedRows_;
  ErrorText error_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

bool Append(std::vector<std::uint8_t>& out, const png_byte* data, std::size_t count) noexcept {
  try {
    out.insert(out.end(), data, data + count);
    return true;
  } catch (...) {
    return false;
  }
}

class PngWriter {
 public:
  PngWriter() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error_, JumpBack, IgnoreWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!info_) {
      png_destroy_write_struct(&png_, nullptr);
      raiseFailure("Cannot write the PNG picture: out of memory");
    }
    png_set_write_fn(png_, &out_, WriteBytes, FlushNothing);
  }
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  std::vector<std::uint8_t> encode(const Raster& r, PngChannels channels) {
    bool rgba = channels == PngChannels::Rgba;
    std::vector<png_byte> rgbaRow(rgba ? std::size_t(r.width()) * 4 : 0);
    if (setjmp(png_jmpbuf(png_))) raiseFailure(std::string("Cannot write the PNG picture: ") + error_.text);
    png_set_IHDR(png_, info_, png_uint_32(r.width()), png_uint_32(r.height()), 8,
                 rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png_, kCompressionLevel);
    png_write_info(png_, info_);
    if (!rgba) png_set_bgr(png_);
    for (int y = 0; y < r.height(); ++y) {
      const Bgr* row = r.scanLine(y);
      if (rgba) {
        OpaqueRgba(row, rgbaRow.data(), r.width());
        png_write_row(png_, rgbaRow.data());
      } else {
        png_write_row(png_, reinterpret_cast<png_const_bytep>(row));
      }
    }
    png_write_end(png_, nullptr);
    return std::move(out_);
  }

 private:
  static void OpaqueRgba(const Bgr* row, png_byte* out, int width) {
    for (int x = 0; x < width; ++x, out += 4) {
      out[0] = row[x].r;
      out[1] = row[x].g;
      out[2] = row[x].b;
      out[3] = 255;
    }
  }

  static void WriteBytes(png_structp png, png_bytep data, std::size_t count) {
    if (!Append(*static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png)), data, count))
      png_error(png, "out of memory");
  }

  ErrorText error_;
  std::vector<std::uint8_t> out_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace

Raster DecodePng(std::span<const std::uint8_t> bytes) {
  PngReader reader(bytes);
  reader.readHeader();
  CheckDeclaredSize("PNG", reader.width(), reader.height());
  reader.checkDataIsPresent();
  Raster r = PictureToFill(reader.width(), reader.height());
  reader.readPixels(r);
  return r;
}

std::vector<std::uint8_t> EncodePng(const Raster& r, PngChannels channels) {
  if (r.empty()) raiseFailure("Cannot write an empty picture as PNG");
  return PngWriter().encode(r, channels);
}

}  // namespace ol::imageio
