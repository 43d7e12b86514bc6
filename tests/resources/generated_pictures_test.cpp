/*
 * Checks each embedded picture resource against a fresh run of its generator, with one
 * parameterised test per picture id. Each PictureCase pairs an id with the size its embedded file
 * must decode to. The test decodes the embedded bytes, checks the width and height, then compares
 * the whole raster with gen::GeneratePicture for the same id. The instantiation names each case
 * after PictureName, so a failure shows which picture differs.
 */
#include <gtest/gtest.h>

#include "platform/imageio/imageio.h"
#include "resources/embedded_pictures.h"
#include "resources/generate/generators.h"

namespace ol {
namespace {

struct PictureCase {
  PictureId id;
  // The size the embedded file must decode to, in pixels.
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
  // The raster comparison gives no detail of where two pictures differ, so the picture's name is
  // streamed as the failure message.
  EXPECT_TRUE(embedded == gen::GeneratePicture(c.id)) << PictureName(c.id);
}

// The name generator makes each case's test name its picture name, so every name in the list must
// be unique and a valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    AllPictures, GeneratedPicture,
    testing::Values(
        PictureCase{PictureId::BrushAtlas, 1250, 2000}, PictureCase{PictureId::HatchTiles, 300, 600},
        PictureCase{PictureId::PencilTones, 1280, 410}, PictureCase{PictureId::PaperTextures, 1280, 512},
        PictureCase{PictureId::OldPaper, 1452, 1032}, PictureCase{PictureId::CustomBrush, 64, 64},
        PictureCase{PictureId::WatercolourTexture, 1024, 768},
        PictureCase{PictureId::ImpastoTexture, 1024, 768}, PictureCase{PictureId::PencilStrip, 512, 166},
        PictureCase{PictureId::PencilStamp, 500, 500}, PictureCase{PictureId::StartupPicture, 1024, 683},
        PictureCase{PictureId::RetouchTip, 200, 200},
        PictureCase{PictureId::Frame1, 1500, 1125}, PictureCase{PictureId::Frame2, 1500, 1125},
        PictureCase{PictureId::Frame3, 1500, 1125}, PictureCase{PictureId::Frame4, 1500, 1125},
        PictureCase{PictureId::Frame5, 1500, 1125}, PictureCase{PictureId::Frame6, 2551, 1945},
        PictureCase{PictureId::Frame7, 892, 600}, PictureCase{PictureId::Frame8, 799, 598},
        PictureCase{PictureId::Frame10, 1800, 1453}, PictureCase{PictureId::Frame11, 1796, 1496},
        PictureCase{PictureId::Frame12, 1800, 1475}, PictureCase{PictureId::Frame13, 1800, 1514},
        PictureCase{PictureId::Frame14, 1800, 1466}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(PictureName(info.param.id)); });

}  // namespace
}  // namespace ol
