/*
 * Each embedded picture is decoded once, on first request, behind its slot's once_flag, so
 * concurrent callers wait for that one decode; the working brush is built lazily from the atlas.
 */
#include "raster/resource_store.h"

#include "platform/imageio/imageio.h"
#include "resources/embedded_pictures.h"

namespace ol {

const Raster& ResourceStore::picture(PictureId id) const {
  Slot& slot = slots_[int(id)];
  std::call_once(slot.decoded, [&] { slot.raster = imageio::Decode(EmbeddedPicture(id)); });
  return slot.raster;
}

Raster& ResourceStore::brushImage() {
  if (!brushImage_) {
    brushImage_.emplace(250, 250);
    CopyAtlasCell(brushAtlas(), *brushImage_, 250, 250, 0, 0);
  }
  return *brushImage_;
}

void ResourceStore::LoadPaintTextures(const std::function<void()>& pump) {
  FillPaintTextureTable(watercolourTexture(), WatercolourTable, pump);
  // The pump runs once more after each table is filled.
  if (pump) pump();
  FillPaintTextureTable(impastoTexture(), ImpastoTable, pump);
  if (pump) pump();
}

}  // namespace ol
