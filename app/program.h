#pragma once
// The models of the running program, created in the main window's order:
// the pictures with their history, the effect parameters, the flags, the
// resources and the pipeline that ties them together.
#include <optional>

#include "app/document.h"
#include "app/history.h"
#include "app/pipeline.h"
#include "raster/run_flags.h"
#include "app/settings_file.h"
#include "dialogs/text_overlay.h"
#include "raster/resource_store.h"
#include "raster/manual_brush_stamp.h"
#include "raster/progress.h"
#include "raster/effect_settings.h"
#include "settings/frame_settings.h"
#include "settings/retouch_brush.h"

namespace ol {

struct Program {
  explicit Program(PaneView* view = nullptr);

  Document doc;
  // Read at start-up, written at close; values of windows not open keep
  // what was read.
  StoredSettings stored;
  History history;
  EffectSettings settings;
  FrameSettings frames;
  RunFlags flags;
  ResourceStore store;
  ProgressChannel progress;
  PaneView headlessView;
  TextOverlay text;
  Pipeline pipeline;
  // The retouch brush and, while the manual brush is on, its mask.
  RetouchBrush retouch;
  std::optional<BrushMask> ManualBrushMask;
};

}  // namespace ol
