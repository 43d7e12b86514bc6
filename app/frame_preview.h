#pragma once
// The frames window's 200 x 200 preview: the top-left corner of the source
// framed in the chosen style, with a double black outline.
#include <functional>

#include "raster/resource_store.h"
#include "platform/raster.h"
#include "raster/run_context.h"
#include "settings/frame_settings.h"

namespace ol {

constexpr int kFramePreviewSize = 200;

struct FramePreviewScene {
  const Raster& source;  // at its natural size
  const FrameSettings& frames;
  Colour fill, line;
  const ResourceStore& store;
};

// Draws the preview of the scene's style into `preview` (200 x 200). The
// brushstroke style shows its plain bands first through `repaint`, then,
// below a margin of 350, paints its strokes; the brush-frame flag stays set
// afterwards, as the previews and the idle moment clear it.
void DrawFramePreview(Raster& preview, const FramePreviewScene& scene, RunContext& ctx,
                      const std::function<void()>& repaint = {});

// The two black rings along the preview's edge.
void OutlinePreview(Raster& preview);

}  // namespace ol
