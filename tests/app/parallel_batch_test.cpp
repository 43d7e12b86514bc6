// The README's recipe for many pictures: the silent conversion under GNU
// parallel, one process per core.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/imageio/imageio.h"
#include "tests/test_support.h"

namespace ol {
namespace {

namespace fs = std::filesystem;

// Runs the built executable under GNU parallel, as in the recipe: one silent conversion per PNG,
// with quality argument 1, into sketches/{/.}, the input's base name without its extension. Each
// of the six photos has a space in its name and a different width. Each must give a JPEG of the
// same size, and no conversion may write anything to the error file.
TEST(ParallelBatch, EveryPhotoGivesItsSketch) {
  // A missing GNU parallel fails the test here instead of letting it pass silently.
  ASSERT_EQ(std::system("command -v parallel > /dev/null"), 0) << "GNU parallel is not installed";
  const std::string dir = test::TempPath("parallel-batch");
  fs::remove_all(dir);
  fs::create_directories(dir + "/photos");
  fs::create_directories(dir + "/sketches");
  const int kPhotos = 6;
  for (int i = 0; i < kPhotos; ++i)
    imageio::WriteFileBytes(dir + "/photos/photo " + std::to_string(i) + ".png",
                            imageio::EncodePng(test::MakeTestPicture(40 + i, 30), imageio::PngChannels::Rgb));
  const std::string recipe = "cd '" + dir + "' && find photos -name '*.png' | parallel --will-cite '" +
                             std::string(OL_EXECUTABLE) + "' -silent {} sketches/{/.} 1 2> errors.txt";
  ASSERT_EQ(std::system(recipe.c_str()), 0);
  for (int i = 0; i < kPhotos; ++i) {
    const std::string sketch = dir + "/sketches/photo " + std::to_string(i) + ".jpg";
    ASSERT_TRUE(fs::exists(sketch)) << sketch;
    const Raster r = imageio::DecodeAs(imageio::Format::Jpeg, imageio::ReadFileBytes(sketch));
    EXPECT_EQ(r.width(), 40 + i);
    EXPECT_EQ(r.height(), 30);
  }
  EXPECT_EQ(fs::file_size(dir + "/errors.txt"), 0u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ol
