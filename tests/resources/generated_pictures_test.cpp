#include <gtest/gtest.h>

#include "platform/imageio/imageio.h"
#include "resources/embedded_pictures.h"
#include "resources/generate/generators.h"

namespace ol {
namespace {

struct PictureCase {
  PictureId id;
  int width, height;
};

class GeneratedPicture : public testing::TestWithParam<PictureCase> {};

// A fresh generation in this process must give the very bytes the build
// tool embedded: the generators are deterministic and the embedded files
// are up to date.
TEST_P(GeneratedPicture, EmbeddedFileMatchesAFreshGeneration) {
  PictureCase c = GetParam();
  Raster embedded = imageio::Decode(EmbeddedPicture(c.id));
  EXPECT_EQ(embedded.width(), c.width);
  EXPECT_EQ(embedded.height(), c.height);
  EXPECT_TRUE(embedded == gen::GeneratePicture(c.id)) << PictureName(c.id);
}

INSTANTIATE_TEST_SUITE_P(
    AllPictures, GeneratedPicture,
    testing::Values(PictureCase{PictureId::BrushAtlas, 1250, 2000}, PictureCase{PictureId::HatchTiles, 300, 600},
                    PictureCase{PictureId::PencilTones, 1280, 410}, PictureCase{PictureId::PaperTextures, 1280, 512},
                    PictureCase{PictureId::OldPaper, 1452, 1032}, PictureCase{PictureId::CustomBrush, 64, 64},
                    PictureCase{PictureId::WatercolourTexture, 1024, 768},
                    PictureCase{PictureId::ImpastoTexture, 1024, 768}, PictureCase{PictureId::PencilStrip, 512, 166},
                    PictureCase{PictureId::PencilStamp, 500, 500}, PictureCase{PictureId::StartupPicture, 1024, 683},
                    PictureCase{PictureId::RetouchTip, 200, 200}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(PictureName(info.param.id)); });

}  // namespace
}  // namespace ol
