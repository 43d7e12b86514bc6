/*
 * Each writer fills a Bytes vector. The PNG, JPEG and GIF writers pass the library's output,
 * through a callback or a memory destination, into the vector. BuildBmp lays out the headers at
 * fixed offsets. The spec structs carry data as it is stored, without checks, so tests can build
 * both valid and damaged files.
 */
#pragma once
// Small picture files built in the tests: PNG, JPEG and GIF through their
// libraries' writers, BMP byte by byte.
#include <gif_lib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/raster.h"

namespace ol::test {

using Bytes = std::vector<std::uint8_t>;

// WritePng maps these fields to the IHDR, PLTE, tRNS and gAMA chunks.
struct PngSpec {
  int width = 0, height = 0, colorType = PNG_COLOR_TYPE_RGB, bitDepth = 8;
  bool interlaced = false;
  Bytes rows = {};  // as stored, big-endian samples, rows packed to whole bytes
  std::vector<png_color> palette = {};
  Bytes alphas = {};  // tRNS for a palette
  bool transparentColour = false;
  png_color_16 transparent{};  // tRNS for gray or RGB
  double gamma = 0;            // a gAMA chunk when not 0
};

inline Bytes WritePng(const PngSpec& s) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // The write callback appends each block to `out` through the io pointer; the flush callback does
  // nothing.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, std::size_t n) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The palette and the alphas are written only when they are non-empty.
  if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
  if (!s.alphas.empty()) png_set_tRNS(png, info, s.alphas.data(), int(s.alphas.size()), nullptr);
  if (s.transparentColour) png_set_tRNS(png, info, nullptr, 0, &s.transparent);
  if (s.gamma != 0) png_set_gAMA(png, info, s.gamma);
  png_write_info(png, info);
  // Every row is taken to have the same length; for example, a 32768-wide 1-bit gray picture of
  // 2048 rows gives 4096 bytes a row.
  std::size_t stride = s.rows.size() / std::size_t(s.height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < s.height; ++y) rows.push_back(const_cast<png_bytep>(s.rows.data() + y * stride));
  // png_write_image writes every row, and writes the Adam7 passes itself when interlacing is set.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// samples: width x height x components, in the given colour space; stored
// in the library's default colour space unless one is given, by the scans
// of the script when one is given.
inline Bytes WriteJpeg(int width, int height, int components, J_COLOR_SPACE space, const Bytes& samples,
                       bool progressive = false, J_COLOR_SPACE stored = JCS_UNKNOWN,
                       const std::vector<jpeg_scan_info>& script = {}) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  // jpeg_mem_dest allocates the buffer; its bytes are copied out and then released with std::free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  // This runs after jpeg_set_defaults, which picks the stored colour space from the input space;
  // `stored` overrides that choice.
  if (stored != JCS_UNKNOWN) jpeg_set_colorspace(&info, stored);
  if (progressive) jpeg_simple_progression(&info);
  // When both are given, the script replaces the scans set by simple progression; only its pointer
  // is kept, and it stays alive until compression finishes.
  if (!script.empty()) info.scan_info = script.data(), info.num_scans = int(script.size());
  jpeg_start_compress(&info, TRUE);
  for (int y = 0; y < height; ++y) {
    // Row y starts at y * width * components in the packed samples.
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + std::size_t(y) * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  // A value of -1 writes no graphics control extension, so no index is transparent.
  int transparent = -1;
  Bytes indices = {};  // row by row, top to bottom
};

// A GIF89a with a global colour table and the given frames.
inline Bytes WriteGif(int width, int height, const std::vector<GifColorType>& colours,
                      const std::vector<GifFrame>& frames) {
  Bytes out;
  int error = 0;
  // The callback returns n to report that every byte was written.
  GifFileType* gif = EGifOpen(&out, [](GifFileType* g, const GifByteType* data, int n) {
    auto* o = static_cast<Bytes*>(g->UserData);
    o->insert(o->end(), data, data + n);
    return n;
  }, &error);
  // Asks for GIF89a, which the graphics control extension needs.
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
  // Colour resolution 8 and background index 0.
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  for (const GifFrame& f : frames) {
    if (f.transparent >= 0) {
      GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, f.transparent};
      GifByteType extension[4];
      EGifGCBToExtension(&control, extension);
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
    // Interlaced rows go out in four passes. For a height of 10, pass 0 writes rows 0 and 8, pass
    // 1 writes row 4, pass 2 writes rows 2 and 6, and pass 3 writes rows 1, 3, 5, 7 and 9.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (f.interlaced ? 4 : 1); ++pass)
      for (int y = f.interlaced ? kStart[pass] : 0; y < f.height; y += f.interlaced ? kStep[pass] : 1)
        EGifPutLine(gif, const_cast<GifPixelType*>(f.indices.data() + y * f.width), f.width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

struct BmpSpec {
  int headerSize = 40;  // 12 for the OS/2 core header
  int width = 0, height = 0;  // a negative height stores rows top-down
  int bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::vector<Bgr> palette = {};
  std::vector<std::uint32_t> masks = {};  // after a 40-byte header, or inside a longer one
  Bytes pixels = {};  // as stored
};

// Writes the low `size` bytes of v, little-endian, at `at`; b must already reach that far.
inline void PutLE(Bytes& b, std::size_t at, std::uint64_t v, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

inline Bytes BuildBmp(const BmpSpec& s) {
  // The 12-byte core header uses 16-bit size fields and 3-byte palette entries.
  bool core = s.headerSize == 12;
  std::size_t entry = core ? 3 : 4;
  // After a 40-byte header the masks sit between the header and the palette, so they count toward
  // the pixel offset. With a longer header they lie inside it, from byte 54.
  std::size_t masksOutside = s.headerSize == 40 ? s.masks.size() * 4 : 0;
  // For example, a 40-byte header with two palette entries gives 14 + 40 + 0 + 8 = 62.
  std::size_t offset = 14 + s.headerSize + masksOutside + s.palette.size() * entry;
  Bytes b(offset);
  b[0] = 'B', b[1] = 'M';
  PutLE(b, 2, offset + s.pixels.size(), 4);
  PutLE(b, 10, offset, 4);
  PutLE(b, 14, std::uint32_t(s.headerSize), 4);
  if (core) {
    PutLE(b, 18, std::uint32_t(s.width), 2);
    PutLE(b, 20, std::uint32_t(s.height), 2);
    PutLE(b, 22, 1, 2);
    PutLE(b, 24, std::uint32_t(s.bitsPerPixel), 2);
  } else {
    PutLE(b, 18, std::uint32_t(s.width), 4);
    PutLE(b, 22, std::uint32_t(s.height), 4);
    PutLE(b, 26, 1, 2);
    PutLE(b, 28, std::uint32_t(s.bitsPerPixel), 2);
    PutLE(b, 30, s.compression, 4);
    // The image size field takes the stored pixel byte count, and 46 holds the number of palette
    // colours.
    PutLE(b, 34, s.pixels.size(), 4);
    PutLE(b, 46, s.palette.size(), 4);
    for (std::size_t i = 0; i < s.masks.size(); ++i) PutLE(b, 54 + 4 * i, s.masks[i], 4);
  }
  std::size_t at = 14 + s.headerSize + masksOutside;
  for (Bgr c : s.palette) {
    // The fourth byte of each 4-byte entry stays zero from the zero-filled header.
    b[at] = c.b, b[at + 1] = c.g, b[at + 2] = c.r;
    at += entry;
  }
  b.insert(b.end(), s.pixels.begin(), s.pixels.end());
  return b;
}

}  // namespace ol::test
