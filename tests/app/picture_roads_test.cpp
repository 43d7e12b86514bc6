/*
 * Tests the ways a picture enters the program: opening a file, cancelling the open dialog,
 * loading, pasting and dropping a file. The fixture writes a 60 x 40 test picture either as a JPEG
 * carrying a chosen resolution or as a PNG with no resolution. Each test checks the document's
 * source, drawing, names and resolution afterwards. It also checks the history position, which
 * starts at 2 in a new program, so each road's number of recorded entries can be seen.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/picture_input.h"
#include "platform/imageio/imageio.h"
#include "raster/jpeg_resolution.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct PictureRoads : ::testing::Test {
  Program program;
  Raster photo = test::MakeTestPicture(60, 40);

  std::string WriteJpeg(const std::string& name, int dpi) {
    std::string path = test::TempPath(name);
    // The JPEG is encoded at quality 92 and the resolution is written into the file afterwards.
    imageio::WriteFileBytes(path, imageio::EncodeJpeg(photo, 92));
    WriteJpegDensity(path, dpi);
    return path;
  }
  std::string WritePng(const std::string& name, const Raster& r) {
    std::string path = test::TempPath(name);
    imageio::WriteFileBytes(path, imageio::EncodePng(r, imageio::PngChannels::Rgb));
    return path;
  }
};

TEST_F(PictureRoads, OpeningAJpegBringsItsResolutionAndName) {
  std::string path = WriteJpeg("roads_300.jpg", 300);
  OpenPicture(program, path);
  EXPECT_EQ(program.doc.Dpi, 300);
  EXPECT_EQ(program.doc.ImageName, "roads_300.jpg");
  EXPECT_EQ(program.doc.StatusName, "roads_300.jpg");
  EXPECT_EQ(program.doc.drawing, program.doc.source);
  // From the starting position 2, opening a file records two entries.
  EXPECT_EQ(program.history.HistoryPosition(), 4);
  OpenPicture(program, WritePng("roads_any.png", photo));
  // The PNG carries no resolution, so opening it replaces 300 with 72.
  EXPECT_EQ(program.doc.Dpi, 72) << "a file without a resolution is taken at 72 dpi";
}

TEST_F(PictureRoads, CancellingTheOpenDialogKeepsResolutionAndNameButStillRecords) {
  OpenPicture(program, WriteJpeg("roads_keep.jpg", 300));
  program.doc.EffectName = "Pencil sketch 2 (b&w)";
  program.doc.ImageName = "renamed by a later road";
  Raster source = program.doc.source;
  // An empty path stands for a cancelled dialog. The image name and resolution stay and the effect
  // name is cleared. Two entries are still recorded, taking the position from 4 to 6.
  OpenPicture(program, std::nullopt);
  EXPECT_EQ(program.doc.Dpi, 300);
  EXPECT_EQ(program.doc.ImageName, "renamed by a later road");
  EXPECT_EQ(program.doc.source, source);
  EXPECT_TRUE(program.doc.EffectName.empty());
  EXPECT_EQ(program.history.HistoryPosition(), 6);
}

TEST_F(PictureRoads, APictureThatCannotBeReadChangesNothing) {
  OpenPicture(program, WriteJpeg("roads_before.jpg", 300));
  // BMP headers declaring 0 pixels and 900 million pixels.
  auto bmpOfSize = [&](const std::string& name, std::int32_t w, std::int32_t h) {
    std::vector<std::uint8_t> bytes = imageio::EncodeBmp(photo);
    // In a BMP file the 14-byte file header is followed by the info header, whose width and height
    // are 32-bit fields at bytes 18 and 22.
    std::memcpy(&bytes[18], &w, 4);
    std::memcpy(&bytes[22], &h, 4);
    std::string path = test::TempPath(name);
    imageio::WriteFileBytes(path, bytes);
    return path;
  };
  struct Case {
    std::string path, message;
  };
  for (const Case& c : {Case{bmpOfSize("roads_empty.bmp", 0, 40), "no pixels"},
                        Case{bmpOfSize("roads_huge.bmp", 30000, 30000), "too large"},
                        Case{test::TempPath("roads_missing.jpg"), "roads_missing.jpg"}}) {
    // The unary plus turns each captureless lambda into a plain function pointer, so both fit one
    // initializer list.
    for (auto road : {+[](Program& p, const std::string& f) { OpenPicture(p, f); },
                      +[](Program& p, const std::string& f) { LoadImageFile(p, f); }}) {
      try {
        road(program, c.path);
        ADD_FAILURE() << c.path << " was accepted";
      } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      }
    }
  }
  // No failed read on either road changed the name, resolution or history left by the first open.
  EXPECT_EQ(program.doc.ImageName, "roads_before.jpg");
  EXPECT_EQ(program.doc.Dpi, 300);
  EXPECT_EQ(program.history.HistoryPosition(), 4);
}

TEST_F(PictureRoads, APasteOfTheDrawingsSizeReplacesOnlyTheSource) {
  program.doc.source = photo;
  program.doc.drawing = test::MakeTestPicture(60, 40);
  program.doc.drawing.fill(kBlack);
  Raster drawing = program.doc.drawing;
  Raster same(60, 40), other(30, 20);
  // A paste of the drawing's 60 x 40 size replaces only the source. The 30 x 20 paste that follows
  // replaces the drawing as well and leaves the status unnamed.
  PastePicture(program, same);
  EXPECT_EQ(program.doc.source, same);
  EXPECT_EQ(program.doc.drawing, drawing);
  PastePicture(program, other);
  EXPECT_EQ(program.doc.drawing, other);
  EXPECT_EQ(program.doc.StatusName, kUnnamedImage);
  int before = program.history.HistoryPosition();
  // An empty paste leaves both pictures but still records two entries.
  PastePicture(program, std::nullopt);
  EXPECT_EQ(program.doc.source, other);
  EXPECT_EQ(program.history.HistoryPosition(), before + 2);
}

TEST_F(PictureRoads, ADroppedFileArrivesUnnamedAfterThreeEntries) {
  std::string path = WritePng("roads_drop.png", photo);
  program.doc.Dpi = 150;
  // A dropped file fills both pictures and leaves them unnamed, keeps the resolution already set
  // and takes the position from 2 to 5.
  DropFile(program, path);
  EXPECT_EQ(program.doc.source, photo);
  EXPECT_EQ(program.doc.drawing, photo);
  EXPECT_EQ(program.doc.ImageName, kUnnamedImage);
  EXPECT_EQ(program.doc.StatusName, kUnnamedImage);
  EXPECT_EQ(program.doc.Dpi, 150);
  EXPECT_EQ(program.history.HistoryPosition(), 5);
  // This path has an extension no reader handles, yet one more entry is recorded.
  DropFile(program, test::TempPath("notes.txt"));
  EXPECT_EQ(program.history.HistoryPosition(), 6) << "an unknown extension still records the source";
}

}  // namespace
}  // namespace ol
