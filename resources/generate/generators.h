#pragma once
// One generator per picture family. Each starts its own PictureRandom from a
// fixed seed, so a picture never depends on what was made before it.
#include "platform/raster.h"
#include "resources/picture_id.h"

namespace ol::gen {

Raster MakeBrushAtlas();       // 1250 x 2000: 40 bristle tips of 250 x 250
Raster MakeCustomBrush();      // 64 x 64: a round bristle dab
Raster MakeHatchTiles();       // 300 x 600: 9 ink hatchings of 100 x 200, dark to light
Raster MakePencilTones();      // 1280 x 410: 10 graphite tones of 256 x 205, dark to light
Raster MakePaperTextures();    // 1280 x 512: 10 paper grains of 256 x 256 around grey 128
Raster MakeOldPaper();         // 1452 x 1032: aged paper with stains and spots
Raster MakeWatercolourTexture();  // 1024 x 768: watercolour paper grain
Raster MakeImpastoTexture();   // 1024 x 768: relief of thick oil strokes
Raster MakePencilStrip();      // 512 x 166: pencil strokes, black at the left to white
Raster MakePencilStamp();      // 500 x 500: one oil pastel stroke
Raster MakeStartupPicture();   // 1024 x 683: a lake landscape
Raster MakeRetouchTip();       // 200 x 200: the retouch brush's round dab
// The frame pictures at their own sizes: a moulding around a light opening.
Raster MakeFramePicture(PictureId id);

Raster GeneratePicture(PictureId id);

}  // namespace ol::gen
