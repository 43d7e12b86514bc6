/*
 * Tests how save names are formed and how the drawing is written as JPEG, PNG or BMP. The naming
 * tests run tables of cases through DefaultSaveName, WorkInProgressName, SaveTargetName and
 * DialogSaveName. The file tests write into the test temporary folder and read the results back
 * with the image reader, with libpng for the alpha channel and with the JPEG density reader. The
 * failure test checks that a save which cannot finish leaves the earlier file in place and leaves
 * no temporary file behind.
 */
#include "app/picture_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <png.h>

#include "platform/imageio/imageio.h"
#include "raster/jpeg_resolution.h"
#include "tests/test_support.h"

namespace ol {
namespace {

TEST(SaveNames, ProposedNames) {
  struct Case {
    std::string image, save, progress;
  };
  // An empty name gives the same names as the default image name. Other names lose any extension
  // and get a suffix, or for a work in progress have the number 45 placed before them.
  for (const Case& c : {Case{"Ombrelucidor image", "Ombrelucidor image.jpg", "Ombrelucidor image 45.jpg"},
                        Case{"", "Ombrelucidor image.jpg", "Ombrelucidor image 45.jpg"},
                        Case{"holiday.png", "holiday_Ombrelucidor.jpg", "Ombrelucidor 45 holiday.jpg"},
                        Case{"scan", "scan_Ombrelucidor.jpg", "Ombrelucidor 45 scan.jpg"}}) {
    EXPECT_EQ(DefaultSaveName(c.image), c.save);
    EXPECT_EQ(WorkInProgressName(c.image, 45), c.progress);
  }
}

TEST(SaveNames, ExtensionRulesOfTheChosenName) {
  struct Case {
    std::string chosen;
    SaveFormat format;
    std::string target;
  };
  // Case matters only in part: "a.JPG" and "out.PNG" are kept as given. "a.jpeg" saved as JPEG
  // gets ".jpg" added, "pic.jpg" saved as BMP is kept, and only a name with no extension gets the
  // format's one.
  for (const Case& c : {Case{"a.jpeg", SaveFormat::Jpeg, "a.jpeg.jpg"}, Case{"a.JPG", SaveFormat::Jpeg, "a.JPG"},
                        Case{"out.PNG", SaveFormat::Png, "out.PNG"}, Case{"out", SaveFormat::Png, "out.png"},
                        Case{"pic.jpg", SaveFormat::Bmp, "pic.jpg"}})
    EXPECT_EQ(SaveTargetName(c.chosen, c.format), c.target) << c.chosen;
}

TEST(SaveNames, TheDialogGivesATypedNameWithoutExtensionTheChosenTypes) {
  struct Case {
    std::string typed;
    SaveFormat format;
    std::string returned;
  };
  // The dot in the folder "a.b" is not taken as an extension; only the last path component's
  // extension counts.
  for (const Case& c : {Case{"/d/draw2", SaveFormat::Bmp, "/d/draw2.bmp"}, Case{"/d/draw2", SaveFormat::Png, "/d/draw2.png"},
                        Case{"/d/draw2", SaveFormat::Jpeg, "/d/draw2.jpg"}, Case{"/d/a.b/draw2", SaveFormat::Bmp, "/d/a.b/draw2.bmp"},
                        Case{"/d/pic.jpg", SaveFormat::Bmp, "/d/pic.jpg"}, Case{"/d/out.PNG", SaveFormat::Png, "/d/out.PNG"}}) {
    const std::string returned = DialogSaveName(c.typed, c.format);
    EXPECT_EQ(returned, c.returned) << c.typed;
    // Running the dialog's result through SaveTargetName must leave it unchanged, so the two steps
    // never add a second extension.
    EXPECT_EQ(SaveTargetName(returned, c.format), c.returned) << "the command keeps what the dialog gave";
  }
}

// The alpha values of an RGBA PNG, read with libpng.
std::vector<int> PngAlphas(const std::string& path) {
  png_image image{};
  // libpng's simplified reading API needs the version set before the header is read.
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, PNG_FORMAT_FLAG_ALPHA);
  // Asking for RGBA output gives four bytes per pixel, so alpha sits at every offset 3 modulo 4.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
  std::vector<int> alphas;
  for (std::size_t i = 3; i < rgba.size(); i += 4) alphas.push_back(rgba[i]);
  return alphas;
}

TEST(SaveDrawing, EachFormatReadsBack) {
  Raster drawing = test::MakeTestPicture(33, 17);
  std::string jpg = test::TempPath("save.jpg"), png = test::TempPath("save.png"), bmp = test::TempPath("save.bmp");
  SaveDrawing(drawing, jpg, SaveFormat::Jpeg, 300);
  SaveDrawing(drawing, png, SaveFormat::Png, 300);
  SaveDrawing(drawing, bmp, SaveFormat::Bmp, 300);
  EXPECT_EQ(ReadJpegDensity(jpg), 300);
  // JPEG is lossy, so only the width is compared; PNG and BMP must read back exactly.
  EXPECT_EQ(imageio::ReadPicture(jpg).width(), 33);
  EXPECT_EQ(imageio::ReadPicture(png), drawing);
  EXPECT_EQ(imageio::ReadPicture(bmp), drawing);
  std::vector<int> alphas = PngAlphas(png);
  EXPECT_EQ(alphas.size(), 33u * 17u);
  // The PNG is written with an alpha channel, and every pixel must be fully opaque.
  EXPECT_TRUE(std::all_of(alphas.begin(), alphas.end(), [](int a) { return a == 255; }));
}

TEST(SaveDrawing, AFailedSaveSaysSoAndKeepsTheOldFile) {
  std::string path = test::TempPath("save_keep.png");
  Raster old = test::MakeTestPicture(8, 8);
  SaveDrawing(old, path, SaveFormat::Png, 72);
  // An empty raster cannot be saved, and the earlier PNG must still read back unchanged.
  EXPECT_THROW(SaveDrawing(Raster(), path, SaveFormat::Png, 72), PlatformError);
  EXPECT_EQ(imageio::ReadPicture(path), old);
  // A folder of that name cannot be replaced by the finished file.
  std::string folder = test::TempPath("save_folder.bmp");
  // A file inside the folder keeps it non-empty, so a finished file can never take its place.
  std::filesystem::create_directories(folder + "/inside");
  try {
    SaveDrawing(old, folder, SaveFormat::Bmp, 72);
    ADD_FAILURE();
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot write"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
  // Neither failure may leave a file with ".tmp-" in its name in the temporary folder.
  for (const auto& entry : std::filesystem::directory_iterator(test::TempPath("")))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "leftover " << entry.path();
}

}  // namespace
}  // namespace ol
