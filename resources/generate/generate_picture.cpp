/*
 * Sends each picture id to the generator of its family. Each named id has its own maker, and every
 * other id, the frames among them, goes to MakeFramePicture.
 */
#include "resources/generate/generators.h"

namespace ol::gen {

Raster GeneratePicture(PictureId id) {
  switch (id) {
    case PictureId::BrushAtlas: return MakeBrushAtlas();
    case PictureId::HatchTiles: return MakeHatchTiles();
    case PictureId::PencilTones: return MakePencilTones();
    case PictureId::PaperTextures: return MakePaperTextures();
    case PictureId::OldPaper: return MakeOldPaper();
    case PictureId::CustomBrush: return MakeCustomBrush();
    case PictureId::WatercolourTexture: return MakeWatercolourTexture();
    case PictureId::ImpastoTexture: return MakeImpastoTexture();
    case PictureId::PencilStrip: return MakePencilStrip();
    case PictureId::PencilStamp: return MakePencilStamp();
    case PictureId::StartupPicture: return MakeStartupPicture();
    case PictureId::RetouchTip: return MakeRetouchTip();
    // LookOf in the frame generator gives an id it does not list the default look: 1800 x 1466,
    // espresso wood, cove profile.
    default: return MakeFramePicture(id);
  }
  raiseRange();
}

}  // namespace ol::gen
