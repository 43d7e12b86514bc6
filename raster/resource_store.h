#pragma once
// The pictures and tables the effects read: the store window's atlases and
// tiles (TRepository in the running program), and the main window's hidden
// pictures and paint texture tables. Pictures are decoded from the
// executable on first use; cells are cut with CopyAtlasCell.
#include <array>
#include <functional>
#include <mutex>
#include <optional>

#include "raster/paint_texture_table.h"
#include "platform/raster.h"
#include "resources/picture_id.h"

namespace ol {

class ResourceStore {
 public:
  ResourceStore() = default;
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  // --- the store window ---
  // 1250 x 2000: 40 brush tips of 250 x 250, tip n at (n mod 5, n div 5).
  const Raster& brushAtlas() const { return picture(PictureId::BrushAtlas); }
  // 300 x 600: nine hatchings of 100 x 200, tile k at (k mod 3, k div 3), 0 darkest.
  const Raster& hatchTiles() const { return picture(PictureId::HatchTiles); }
  // 1280 x 410: ten pencil tones of 256 x 205, tone n at (n mod 5, n div 5), 0 darkest.
  const Raster& pencilTones() const { return picture(PictureId::PencilTones); }
  // 1280 x 512: ten paper textures of 256 x 256, texture n at (n mod 5, n div 5).
  const Raster& paperTextures() const { return picture(PictureId::PaperTextures); }
  // 1452 x 1032: the old-paper sheet.
  const Raster& oldPaper() const { return picture(PictureId::OldPaper); }
  // 64 x 64 until the user loads a brush picture.
  const Raster& customBrush() const { return loadedBrush_ ? *loadedBrush_ : picture(PictureId::CustomBrush); }
  void setCustomBrush(Raster tip) { loadedBrush_ = std::move(tip); }

  // --- the main window's hidden pictures ---
  const Raster& watercolourTexture() const { return picture(PictureId::WatercolourTexture); }  // 1024 x 768
  const Raster& impastoTexture() const { return picture(PictureId::ImpastoTexture); }          // 1024 x 768
  const Raster& pencilStrip() const { return picture(PictureId::PencilStrip); }                // 512 x 166
  const Raster& pencilStamp() const { return picture(PictureId::PencilStamp); }                // 500 x 500
  // A frame picture of the frames window: a frame around a light opening.
  const Raster& framePicture(PictureId id) const { return picture(id); }
  // The start-up picture of both panes, 1024 x 683.
  const Raster& startupPicture() const { return picture(PictureId::StartupPicture); }
  // 200 x 200: the retouch brush's tip, dark where it paints.
  const Raster& retouchTip() const { return picture(PictureId::RetouchTip); }
  // The paper-texture tile, copied from the chosen texture.
  Raster paperTile{256, 256};
  // The working brush the stroke painters load their tips into; it starts
  // as a copy of atlas tip 0.
  Raster& brushImage();

  // --- paint texture tables ---
  PaintTextureTable WatercolourTable;
  PaintTextureTable ImpastoTable;
  // Fills both tables from the two textures; `pump` runs before every row.
  void LoadPaintTextures(const std::function<void()>& pump = {});

 private:
  struct Slot {
    std::once_flag decoded;
    Raster raster;
  };
  const Raster& picture(PictureId id) const;

  mutable std::array<Slot, kPictureCount> slots_;
  std::optional<Raster> loadedBrush_;
  std::optional<Raster> brushImage_;
};

}  // namespace ol
