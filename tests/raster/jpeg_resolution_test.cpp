/*
 * Tests reading and writing the resolution stored in a JPEG's JFIF header. JfifFile builds fake
 * files with the signature at a chosen offset, and the fixture writes them to a temporary path,
 * calls ReadJpegDensity and reads the bytes back. Cases cover the limits on the value read, where
 * the signature may lie, headers cut short, exactly which bytes a write patches, files too short
 * to patch, read-only and missing files, and a JPEG made by the real encoder.
 */
#include "raster/jpeg_resolution.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/imageio/imageio.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file whose JFIF signature starts at `at`: filler before it, then the
// signature, version 1.01, units and densities, and filler up to `length`
// (a shorter length cuts the header).
Bytes JfifFile(std::size_t at, int units, int x, int y, std::size_t length = 80) {
  Bytes b(at, 'x');
  // With room, the first four bytes are the JPEG start-of-image and APP0 markers; with less, only
  // filler precedes the signature.
  if (at >= 4) b[0] = 0xFF, b[1] = 0xD8, b[2] = 0xFF, b[3] = 0xE0;
  // The 5-byte signature "JFIF\0", version bytes 1 and 1, units, then X and Y density high byte
  // first, then two zero thumbnail sizes.
  const std::uint8_t header[] = {'J', 'F', 'I', 'F', 0, 1, 1, std::uint8_t(units), std::uint8_t(x >> 8),
                                 std::uint8_t(x), std::uint8_t(y >> 8), std::uint8_t(y), 0, 0};
  b.insert(b.end(), std::begin(header), std::end(header));
  // Pads with zeros up to length, or cuts the header when length is shorter.
  b.resize(length, 0);
  return b;
}

class JpegDensity : public ::testing::Test {
 protected:
  std::string path = test::TempPath("density.jpg");
  void write(const Bytes& b) { imageio::WriteFileBytes(path, b); }
  Bytes contents() const { return imageio::ReadFileBytes(path); }
  int read(const Bytes& b) {
    write(b);
    return ReadJpegDensity(path);
  }
};

TEST_F(JpegDensity, ReadsTheXDensityLimitedWhateverTheUnits) {
  struct Case {
    int units, x, y, expected;
  } cases[] = {
      {1, 300, 300, 300}, {2, 96, 96, 96},      {0, 0, 0, 72},     {1, 50, 50, 72},
      {1, 4800, 4800, 2400}, {1, 300, 100, 300}, {1, 2400, 1, 2400}, {1, 72, 600, 72},
  };
  // Only the X density counts, limited to 72..2400: 50 and 0 read 72, 4800 reads 2400, and Y or
  // units never matter.
  for (const Case& c : cases)
    EXPECT_EQ(read(JfifFile(6, c.units, c.x, c.y)), c.expected) << c.units << " " << c.x << " " << c.y;
}

TEST_F(JpegDensity, SignatureMustLieWhollyInTheFirstFiftyBytes) {
  // At 45 the signature fills bytes 45 to 49; at 46 its zero byte falls at 50, past the searched
  // bytes, and the default 72 comes back.
  EXPECT_EQ(read(JfifFile(45, 1, 300, 300)), 300) << "bytes 45 to 49";
  EXPECT_EQ(read(JfifFile(46, 1, 300, 300)), 72) << "its zero byte at 50";
  Bytes noSignature(200, 'x');
  EXPECT_EQ(read(noSignature), 72);
  EXPECT_EQ(read({}), 72) << "empty file";
}

TEST_F(JpegDensity, HeaderCutBeforeTheXDensityReads72) {
  // With the signature at 20, X density fills bytes 28 and 29, so a 29-byte file holds only its
  // high byte.
  EXPECT_EQ(read(JfifFile(20, 1, 300, 300, 20 + 9)), 72) << "half the X density";
  EXPECT_EQ(read(JfifFile(20, 1, 300, 300, 20 + 10)), 300) << "the X density whole";
}

TEST_F(JpegDensity, WritingPatchesFiveBytesInPlace) {
  Bytes before = JfifFile(6, 0, 1, 1);
  write(before);
  WriteJpegDensity(path, 300);
  Bytes after = contents();
  ASSERT_EQ(after.size(), before.size());
  // With the signature at 6, units sit at 13 and the densities at 14 to 17; writing 300 sets units
  // 1 and both densities to 0x012C.
  EXPECT_EQ(Bytes(after.begin() + 13, after.begin() + 18), (Bytes{0x01, 0x01, 0x2C, 0x01, 0x2C}));
  std::copy(before.begin() + 13, before.begin() + 18, after.begin() + 13);
  EXPECT_EQ(after, before) << "nothing else changes";
  EXPECT_EQ(ReadJpegDensity(path), 300);
  // Values above 16 bits are not limited on write: 70000 is 0x11170.
  WriteJpegDensity(path, 70000);  // low 16 bits: 0x1170
  EXPECT_EQ(contents()[14], 0x11);
  EXPECT_EQ(contents()[15], 0x70);
}

TEST_F(JpegDensity, WritingLeavesFilesWithoutAWholeHeaderAlone) {
  // Each of these files lacks a whole header: no signature, a signature past byte 50, or a file of
  // 41 bytes that cuts the Y density, which reading would not need.
  for (const Bytes& b : {Bytes(200, 'x'), JfifFile(46, 1, 72, 72), JfifFile(30, 1, 72, 72, 30 + 11)}) {
    write(b);
    WriteJpegDensity(path, 300);
    EXPECT_EQ(contents(), b);
  }
}

TEST_F(JpegDensity, ReadOnlyFilesAreReadAndMissingOnesRaiseFileIO) {
  write(JfifFile(6, 1, 150, 150));
  // The file is made read-only to show that reading needs no write access.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(ReadJpegDensity(path), 150);
  ::chmod(path.c_str(), 0644);
  std::string missing = test::TempPath("no-such.jpg");
  // Both functions must raise a FileIO error whose message contains the missing path.
  for (auto call : {+[](const std::string& p) { ReadJpegDensity(p); },
                    +[](const std::string& p) { WriteJpegDensity(p, 300); }}) {
    try {
      call(missing);
      ADD_FAILURE() << "opened a missing file";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::FileIO);
      EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
  }
}

TEST_F(JpegDensity, SavedJpegsCarryTheResolutionAndStillDecode) {
  Raster picture = test::MakeTestPicture(30, 20);
  write(imageio::EncodeJpeg(picture, 92));
  // A freshly encoded JPEG reads 72; after patching, the file still decodes at its full width.
  EXPECT_EQ(ReadJpegDensity(path), 72);
  WriteJpegDensity(path, 300);
  EXPECT_EQ(ReadJpegDensity(path), 300);
  EXPECT_EQ(imageio::ReadPicture(path).width(), 30);
}

}  // namespace
}  // namespace ol
