/*
 * Tests imageio's codecs and file helpers: format sniffing, decoding errors, lossless BMP and PNG
 * round trips and close JPEG round trips. It also checks the exact layout each encoder writes,
 * read back by parsing headers directly or through libpng. The PictureFiles fixture gives each
 * file test an empty directory. In it, WriteFileBytes must replace whole files, report failures by
 * PlatformError kind, remove temporaries left by ended writers, keep file modes and follow
 * symbolic links.
 */
#include "platform/imageio/imageio.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/test_support.h"

namespace ol::imageio {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes AsBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Mean per-channel difference, reading both rasters as packed three-byte pixels; b must be at
// least as large as a.
double MeanAbsoluteError(const Raster& a, const Raster& b) {
  long total = 0;
  const auto* pa = reinterpret_cast<const std::uint8_t*>(a.data());
  const auto* pb = reinterpret_cast<const std::uint8_t*>(b.data());
  std::size_t n = std::size_t(a.width()) * a.height() * 3;
  for (std::size_t i = 0; i < n; ++i) total += std::abs(int(pa[i]) - int(pb[i]));
  return double(total) / double(n);
}

// Offset of the first byte after a JPEG marker, or npos.
std::size_t AfterMarker(const Bytes& jpeg, std::uint8_t marker) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i + 2;
  return std::string::npos;
}

TEST(SniffFormat, LooksOnlyAtTheFirstBytes) {
  struct Case {
    std::string bytes;
    Format format;
  } cases[] = {
      {"BM\x36\x00", Format::Bmp},       {"GIF89a", Format::Gif},          {"GIF87a", Format::Gif},
      {"\x89PNG\r\n", Format::Png},      {"xPNG", Format::Png},            {"\xFF\xD8\xFF\xE0", Format::Jpeg},
      {"<html><body>", Format::Unknown}, {"", Format::Unknown},            {"B", Format::Unknown},
      {"\xFF", Format::Unknown},         {"\x89PN", Format::Unknown},      {"GI", Format::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(SniffFormat(AsBytes(c.bytes)), c.format) << c.bytes;
}

TEST(Decode, UnrecognisedBytesRaiseBadPicture) {
  try {
    Decode(AsBytes("<html>not a picture</html>"));
    FAIL() << "decoded";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::BadPicture);
    EXPECT_STREQ(e.what(), "Unrecognized file format!");
  }
}

TEST(Decode, ChosenFormatMustMatchTheBytes) {
  Bytes png = EncodePng(test::MakeTestPicture(8, 8), PngChannels::Rgb);
  // The matching format decodes as Decode does, and every other format must refuse with BadPicture
  // rather than misread the bytes.
  EXPECT_EQ(DecodeAs(Format::Png, png), Decode(png));
  for (Format other : {Format::Jpeg, Format::Bmp, Format::Gif}) {
    try {
      DecodeAs(other, png);
      ADD_FAILURE() << "PNG bytes decoded as another format";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::BadPicture);
    }
  }
}

TEST(LosslessRoundTrip, BmpAndPngGiveBackTheSamePixels) {
  for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {33, 17}, {64, 48}}) {
    Raster picture = test::MakeTestPicture(w, h);
    EXPECT_EQ(Decode(EncodeBmp(picture)), picture) << w << "x" << h;
    EXPECT_EQ(Decode(EncodePng(picture, PngChannels::Rgb)), picture) << w << "x" << h;
    EXPECT_EQ(Decode(EncodePng(picture, PngChannels::Rgba)), picture) << w << "x" << h;
  }
}

TEST(JpegRoundTrip, KeepsTheSizeAndStaysClose) {
  for (auto [w, h] : {std::pair{1, 1}, {17, 9}, {64, 48}, {300, 200}}) {
    Raster picture = test::MakeTestPicture(w, h);
    Raster back = Decode(EncodeJpeg(picture, 90));
    ASSERT_EQ(back.width(), w);
    ASSERT_EQ(back.height(), h);
    // JPEG is lossy, so only the size is exact; colours must stay within a mean error of 8 per
    // channel.
    EXPECT_LT(MeanAbsoluteError(back, picture), 8.0) << w << "x" << h;
  }
}

TEST(JpegRoundTrip, QualityUsesTheStandardScalingOfTheBaseTables) {
  Raster picture = test::MakeTestPicture(64, 48);
  // The luminance table's first entry is 16 at quality 50; quality q scales
  // it by (200 - 2q) %, so 90 gives 3.
  for (auto [quality, first] : {std::pair{50, 16}, {90, 3}, {25, 32}}) {
    Bytes jpeg = EncodeJpeg(picture, quality);
    std::size_t dqt = AfterMarker(jpeg, 0xDB);
    ASSERT_NE(dqt, std::string::npos);
    // After the marker come two length bytes, then a byte of precision and table id, then the
    // first entry.
    EXPECT_EQ(jpeg[dqt + 2], 0) << "8-bit table 0";
    EXPECT_EQ(jpeg[dqt + 3], first) << "quality " << quality;
  }
  EXPECT_NE(AfterMarker(EncodeJpeg(picture, 90), 0xC0), std::string::npos) << "baseline frame";
  EXPECT_LT(EncodeJpeg(picture, 30).size(), EncodeJpeg(picture, 95).size());
}

struct PngLayout {
  int colorType, bitDepth;
  bool allOpaque;
  int zlibLevel;  // deflate's FLEVEL: 1 covers levels 2 to 5
};

PngLayout ReadPngLayout(const Bytes& file) {
  PngLayout layout{};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
  image.format = PNG_FORMAT_RGBA;
  // The pixels are decoded as RGBA whatever the stored colour type, so alpha reads 255 wherever
  // the file has none.
  Bytes pixels(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  layout.allOpaque = true;
  for (std::size_t i = 3; i < pixels.size(); i += 4) layout.allOpaque &= pixels[i] == 255;
  // The 8-byte signature and IHDR's length, type, width and height take 24 bytes, so bit depth is
  // at 24 and colour type at 25.
  layout.bitDepth = file[24];
  layout.colorType = file[25];
  // The first IDAT's zlib header: its second byte carries the level.
  for (std::size_t i = 8; i + 12 < file.size();) {
    std::size_t length = std::size_t(file[i]) << 24 | file[i + 1] << 16 | file[i + 2] << 8 | file[i + 3];
    if (std::memcmp(&file[i + 4], "IDAT", 4) == 0) {
      layout.zlibLevel = file[i + 9] >> 6;
      break;
    }
    i += 12 + length;
  }
  return layout;
}

TEST(PngWriter, WritesEightBitRgbaAllOpaqueOrRgbAtLevelThree) {
  Raster picture = test::MakeTestPicture(40, 30);
  PngLayout rgba = ReadPngLayout(EncodePng(picture, PngChannels::Rgba));
  EXPECT_EQ(rgba.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
  EXPECT_EQ(rgba.bitDepth, 8);
  EXPECT_TRUE(rgba.allOpaque);
  PngLayout rgb = ReadPngLayout(EncodePng(picture, PngChannels::Rgb));
  EXPECT_EQ(rgb.colorType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(rgb.bitDepth, 8);
  EXPECT_EQ(rgba.zlibLevel, 1);
  EXPECT_EQ(rgb.zlibLevel, 1);
}

TEST(BmpWriter, WritesTwentyFourBitsBottomUpWithPaddedRows) {
  Raster picture = test::MakeTestPicture(5, 3);
  Bytes bmp = EncodeBmp(picture);
  auto u32 = [&](std::size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24; };
  constexpr int kStride = 16;  // 15 bytes of pixels and one of padding
  // The 54 header bytes are the 14-byte file header and the 40-byte info header. The fields read
  // are file size at 2, pixel offset at 10, height at 22, bits per pixel at 28 and compression at
  // 30.
  EXPECT_EQ(bmp.size(), 54u + 3 * kStride);
  EXPECT_EQ(u32(2), int(bmp.size()));
  EXPECT_EQ(u32(10), 54);
  EXPECT_EQ(u32(22), 3) << "positive height: bottom-up";
  EXPECT_EQ(bmp[28], 24);
  EXPECT_EQ(u32(30), 0) << "uncompressed";
  Bgr firstStored{bmp[54], bmp[55], bmp[56]};
  // Bottom-up storage puts the last row, y = 2, first.
  EXPECT_EQ(firstStored, picture.at(0, 2));
}

TEST(Encoders, RefuseAnEmptyPicture) {
  Raster empty;
  EXPECT_THROW(EncodeJpeg(empty, 90), PlatformError);
  EXPECT_THROW(EncodePng(empty, PngChannels::Rgb), PlatformError);
  EXPECT_THROW(EncodeBmp(empty), PlatformError);
}

class PictureFiles : public ::testing::Test {
 protected:
  std::string dir = test::TempPath("imageio-files");
  // Each test starts from an empty directory, so entries() lists only what that test wrote, hidden
  // temporaries included.
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    return names;
  }
};

// Runs f and returns the kind of the PlatformError it throws, or Failure when it throws none.
ErrorKind KindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const PlatformError& e) {
    return e.kind();
  }
  return ErrorKind::Failure;
}

TEST_F(PictureFiles, WrittenFilesReadBackInEveryFormat) {
  Raster picture = test::MakeTestPicture(21, 13);
  WriteFileBytes(dir + "/a.bmp", EncodeBmp(picture));
  WriteFileBytes(dir + "/a.png", EncodePng(picture, PngChannels::Rgba));
  WriteFileBytes(dir + "/a.jpg", EncodeJpeg(picture, 92));
  EXPECT_EQ(ReadPicture(dir + "/a.bmp"), picture);
  EXPECT_EQ(ReadPicture(dir + "/a.png"), picture);
  EXPECT_EQ(ReadPicture(dir + "/a.jpg").width(), 21);
  EXPECT_EQ(entries().size(), 3u) << "no temporary files left";
}

TEST_F(PictureFiles, WritingReplacesTheWholeFile) {
  WriteFileBytes(dir + "/f", AsBytes("a long first content"));
  WriteFileBytes(dir + "/f", AsBytes("short"));
  EXPECT_EQ(ReadFileBytes(dir + "/f"), AsBytes("short"));
}

TEST_F(PictureFiles, MissingFileRaisesFileNotFound) {
  EXPECT_EQ(KindOf([&] { ReadPicture(dir + "/missing.png"); }), ErrorKind::FileNotFound);
  EXPECT_EQ(KindOf([&] { ReadFileBytes(dir + "/no/such/folder.png"); }), ErrorKind::FileNotFound);
  EXPECT_EQ(KindOf([&] { ReadFileBytes(dir); }), ErrorKind::FileIO) << "a folder is not a file";
}

TEST_F(PictureFiles, FailedWriteRaisesFileIOWithThePathAndLeavesNothing) {
  std::string intoMissingFolder = dir + "/missing/out.png";
  try {
    WriteFileBytes(intoMissingFolder, AsBytes("x"));
    FAIL() << "written";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::FileIO);
    EXPECT_NE(std::string(e.what()).find(intoMissingFolder), std::string::npos) << e.what();
  }
  // A folder in the way: the rename fails and the temporary goes away.
  std::filesystem::create_directories(dir + "/taken/inside");
  EXPECT_EQ(KindOf([&] { WriteFileBytes(dir + "/taken", AsBytes("x")); }), ErrorKind::FileIO);
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/taken/inside"));
  // Only the folder remains: the failed write left no temporary behind.
  EXPECT_EQ(entries(), std::vector<std::string>{"taken"});
}

// The id of a process that has ended.
pid_t EndedProcess() {
  // The child exits at once and waitpid reaps it, so the id belongs to no running child of this
  // test.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(PictureFiles, AWriteRemovesTheTemporariesThatEndedWritesOfTheNameLeft) {
  namespace fs = std::filesystem;
  const std::string ended = std::to_string(EndedProcess()), own = std::to_string(::getpid());
  // Temporaries are named .<name>.tmp-<pid>-<n>. Writing f may remove only the first one: the
  // second belongs to this running process, the third to another name, and the fourth has no
  // numeric process id.
  for (const std::string& name : {".f.tmp-" + ended + "-0", ".f.tmp-" + own + "-7", ".g.tmp-" + ended + "-0",
                                  std::string(".f.tmp-x-0")})
    std::ofstream(dir + "/" + name) << "partial";
  WriteFileBytes(dir + "/f", AsBytes("whole"));
  std::vector<std::string> names = entries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".f.tmp-" + own + "-7", ".f.tmp-x-0", ".g.tmp-" + ended + "-0", "f"}));
}

TEST_F(PictureFiles, AReplacedFileKeepsItsModeAndALinkIsFollowed) {
  namespace fs = std::filesystem;
  WriteFileBytes(dir + "/private", AsBytes("old"));
  // Mode 0600 must survive the replacement.
  fs::permissions(dir + "/private", fs::perms::owner_read | fs::perms::owner_write);
  WriteFileBytes(dir + "/private", AsBytes("new"));
  EXPECT_EQ(fs::status(dir + "/private").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  fs::create_directories(dir + "/real");
  WriteFileBytes(dir + "/real/target.png", AsBytes("old"));
  // link2.png points to link.png, which points to real/target.png. Writing through the chain must
  // change the target and leave both links as links.
  fs::create_symlink("real/target.png", dir + "/link.png");
  fs::create_symlink("link.png", dir + "/link2.png");
  WriteFileBytes(dir + "/link2.png", AsBytes("new"));
  EXPECT_TRUE(fs::is_symlink(dir + "/link.png"));
  EXPECT_TRUE(fs::is_symlink(dir + "/link2.png"));
  EXPECT_EQ(ReadFileBytes(dir + "/real/target.png"), AsBytes("new"));
  EXPECT_EQ(fs::directory_iterator(dir + "/real")->path().filename(), "target.png") << "no temporary left";

  // A link to itself cannot be resolved, so the write fails with FileIO and the link stays.
  fs::create_symlink("loop", dir + "/loop");
  EXPECT_EQ(KindOf([&] { WriteFileBytes(dir + "/loop", AsBytes("x")); }), ErrorKind::FileIO);
  EXPECT_TRUE(fs::is_symlink(dir + "/loop"));
}

}  // namespace
}  // namespace ol::imageio
