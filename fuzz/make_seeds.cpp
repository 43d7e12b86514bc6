// Writes the seed corpus of every fuzz target into <folder>/<target>/:
// small, valid inputs from our own writers, one per feature a reader has.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "automation/script_file.h"
#include "platform/imageio/imageio.h"
#include "settings/preset_file.h"
#include "tests/platform/picture_files.h"

namespace {

using ol::test::Bytes;
namespace fs = std::filesystem;
namespace io = ol::imageio;

// Blue rises across the columns and green down the rows, and red is x XOR y cut to a byte, so
// neighbouring pixels differ; x * 255 / width stays under 255 because x < width.
ol::Raster Gradient(int width, int height) {
  ol::Raster r(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      r.at(x, y) = ol::Bgr{std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height), std::uint8_t(x ^ y)};
  return r;
}

// Palette indices stepping by 7 modulo colours: with 4 colours they run 0, 3, 2, 1, 0, and with 3
// colours 0, 1, 2, 0.
Bytes Indices(int count, int colours) {
  Bytes out;
  for (int i = 0; i < count; ++i) out.push_back(std::uint8_t(i * 7 % colours));
  return out;
}

// The program's own encoding, then hand-built files for the reader's variants: 1, 4, 8, 16 and 32
// bits per pixel, run-length coding of 8- and 4-bit pixels, bit-field masks with and without an
// alpha mask, a top-down picture through a negative height, and the 124-byte and 12-byte headers.
std::vector<Bytes> Bmps() {
  const ol::Raster picture = Gradient(12, 8);
  const std::vector<ol::Bgr> palette = {ol::kBlack, ol::kWhite, {0, 0, 255}, {0, 255, 0}};
  using Spec = ol::test::BmpSpec;
  return {
      io::EncodeBmp(picture),
      ol::test::BuildBmp(Spec{.width = 4, .height = 2, .bitsPerPixel = 1, .palette = {ol::kBlack, ol::kWhite},
                              .pixels = {0xA0, 0, 0, 0, 0x50, 0, 0, 0}}),
      ol::test::BuildBmp(Spec{.width = 4, .height = 3, .bitsPerPixel = 8, .compression = 1, .palette = palette,
                              .pixels = {6, 1, 0, 0, 0, 3, 2, 1, 2, 0, 1, 3, 0, 0, 0, 2, 2, 0, 2, 1, 0, 1}}),
      ol::test::BuildBmp(Spec{.width = 5, .height = 2, .bitsPerPixel = 4, .compression = 2, .palette = palette,
                              .pixels = {5, 0x12, 0, 0, 0, 5, 0x30, 0x12, 0x30, 0, 0, 1}}),
      ol::test::BuildBmp(Spec{.width = 2, .height = -1, .bitsPerPixel = 16, .compression = 3,
                              .masks = {0xF800, 0x07E0, 0x001F}, .pixels = {0x00, 0xF8, 0xE0, 0x07}}),
      ol::test::BuildBmp(Spec{.width = 2, .height = 1, .bitsPerPixel = 16, .compression = 6,
                              .masks = {0x0F00, 0x00F0, 0x000F, 0xF000}, .pixels = {0x0F, 0x8F, 0xF0, 0x00}}),
      ol::test::BuildBmp(Spec{.headerSize = 124, .width = 2, .height = 1, .bitsPerPixel = 32, .compression = 3,
                              .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
                              .pixels = {1, 2, 3, 0, 4, 5, 6, 128}}),
      ol::test::BuildBmp(Spec{.headerSize = 12, .width = 2, .height = 1, .bitsPerPixel = 8, .palette = palette,
                              .pixels = {3, 1, 0, 0}}),
  };
}

std::vector<Bytes> Pngs() {
  const ol::Raster picture = Gradient(12, 8);
  using Spec = ol::test::PngSpec;
  Bytes gray16;
  // Two bytes per 16-bit sample: 6 x 4 samples give 48 bytes.
  for (int i = 0; i < 6 * 4; ++i) gray16.insert(gray16.end(), {std::uint8_t(i * 10), std::uint8_t(i)});
  Bytes rgba;
  // Four bytes per pixel for 4 x 4 pixels, with the alpha rising 17 per pixel.
  for (int i = 0; i < 4 * 4; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 16), 80, 160, std::uint8_t(i * 17)});
  // The encoder's RGB and RGBA outputs, then an interlaced palette file whose first two entries
  // carry alpha, a 16-bit grey file with a transparent colour and a gamma, and a plain RGBA file.
  return {
      io::EncodePng(picture, io::PngChannels::Rgb),
      io::EncodePng(picture, io::PngChannels::Rgba),
      ol::test::WritePng(Spec{.width = 12, .height = 8, .colorType = PNG_COLOR_TYPE_PALETTE, .interlaced = true,
                              .rows = Indices(12 * 8, 3), .palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}},
                              .alphas = {255, 128}}),
      ol::test::WritePng(Spec{.width = 6, .height = 4, .colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 16,
                              .rows = gray16, .transparentColour = true, .transparent = {0, 0, 0, 0, 50},
                              .gamma = 0.45455}),
      ol::test::WritePng(Spec{.width = 4, .height = 4, .colorType = PNG_COLOR_TYPE_RGB_ALPHA, .rows = rgba}),
  };
}

std::vector<Bytes> Gifs() {
  const std::vector<GifColorType> colours = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  using Frame = ol::test::GifFrame;
  // A plain and an interlaced 12 x 8 frame, then a two-frame file whose first 6 x 4 frame sits at
  // (2, 1) on a 6 x 4 screen with index 2 transparent.
  return {
      ol::test::WriteGif(12, 8, colours, {Frame{.width = 12, .height = 8, .indices = Indices(96, 4)}}),
      ol::test::WriteGif(12, 8, colours,
                         {Frame{.width = 12, .height = 8, .interlaced = true, .indices = Indices(96, 4)}}),
      ol::test::WriteGif(6, 4, colours,
                         {Frame{.left = 2, .top = 1, .width = 6, .height = 4, .transparent = 2,
                                .indices = Indices(24, 4)},
                          Frame{.width = 2, .height = 2, .indices = Indices(4, 4)}}),
  };
}

std::vector<Bytes> Jpegs() {
  // 24 x 16 covers whole 8 x 8 blocks and more than one block in each direction.
  const ol::Raster picture = Gradient(24, 16);
  Bytes rgb, cmyk, gray;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      ol::Bgr p = picture.at(x, y);
      rgb.insert(rgb.end(), {p.r, p.g, p.b});
      // The fourth channel rises with x: 0, 10, ... 230.
      cmyk.insert(cmyk.end(), {p.r, p.g, p.b, std::uint8_t(x * 10)});
      gray.push_back(p.g);
    }
  // The encoder's output at quality 90, then RGB, CMYK written as YCCK, and greyscale files, all
  // from the same gradient.
  return {
      io::EncodeJpeg(picture, 90),
      ol::test::WriteJpeg(24, 16, 3, JCS_RGB, rgb, true),
      ol::test::WriteJpeg(24, 16, 4, JCS_CMYK, cmyk, false, JCS_YCCK),
      ol::test::WriteJpeg(24, 16, 1, JCS_GRAYSCALE, gray),
  };
}

std::vector<Bytes> Texts(const std::vector<std::string>& texts) {
  std::vector<Bytes> out;
  // Each string is copied byte by byte into one seed.
  for (const std::string& t : texts) out.emplace_back(t.begin(), t.end());
  return out;
}

// The default preset and one with a negative parameter and another selected row.
std::vector<Bytes> Presets() {
  ol::EffectSettings settings;
  std::string standard = ol::FormatPreset(settings);
  settings.EffectParams[3][2] = -7;
  settings.selectRow(12);
  return Texts({standard, ol::FormatPreset(settings)});
}

// An empty script, then one holding an effect, a resize, a swap on row 3 and an inserted line.
std::vector<Bytes> Scripts() {
  ol::ScriptGrid grid;
  std::string empty = ol::FormatScript(grid);
  grid.addEffect("Pencil sketch", {25, 100, 80, 160, 25}, 0);
  grid.writeResize("Resize left image", ol::kResizeSourceStep, 640, 480);
  grid.Row = 3;
  grid.writeOperation("Swap left and right images", ol::kSwapStep);
  grid.insertLine();
  return Texts({empty, ol::FormatScript(grid)});
}

// Defaults, then values with a large window position, accented text, a font and a style string
// with a trailing space.
std::vector<Bytes> Settings() {
  ol::StoredSettings values;
  std::string standard = ol::FormatSettings(values);
  values.left = 2500, values.top = 40, values.width = 1200, values.height = 800;
  values.OpenDirectory = "/home/someone/Pictures/", values.text = "Fête d'été";
  values.fontName = "DejaVu Sans", values.TextSize = 24, values.fontStyle = "Bold Underline ";
  values.TextureIndex = 9, values.TextureStrength = 2;
  return Texts({standard, ol::FormatSettings(values)});
}

// Writes one binary file seed-<i> per seed into <folder>/<target>; create_directories makes any
// missing folders, and an existing file of the same name is overwritten.
void Write(const fs::path& folder, const std::string& target, const std::vector<Bytes>& seeds) {
  fs::create_directories(folder / target);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(folder / target / ("seed-" + std::to_string(i)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(seeds[i].data()), std::streamsize(seeds[i].size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count prints the usage and exits with 2, writing nothing.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  std::vector<Bytes> pictures;
  // The picture seeds of all four formats are pooled, because the sniffing decoder and the custom
  // brush target each accept any format.
  for (auto make : {Bmps, Pngs, Gifs, Jpegs}) {
    std::vector<Bytes> some = make();
    pictures.insert(pictures.end(), some.begin(), some.end());
  }
  Write(folder, "bmp", Bmps());
  Write(folder, "png", Pngs());
  Write(folder, "gif", Gifs());
  Write(folder, "jpeg", Jpegs());
  Write(folder, "sniff", pictures);
  Write(folder, "custom_brush", pictures);
  Write(folder, "preset", Presets());
  Write(folder, "script", Scripts());
  Write(folder, "settings", Settings());
  return 0;
}
