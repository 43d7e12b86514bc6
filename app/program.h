#pragma once
// The models of the running program, created in the main window's order:
// the pictures with their history, the effect parameters, the flags, the
// resources and the pipeline that ties them together.
#include "app/document.h"
#include "app/history.h"
#include "app/pipeline.h"
#include "app/run_flags.h"
#include "i18n/resource_store.h"
#include "raster/progress.h"
#include "settings/effect_settings.h"
#include "settings/frame_settings.h"

namespace ol {

struct Program {
  explicit Program(PaneView* view = nullptr);

  Document doc;
  History history;
  EffectSettings settings;
  FrameSettings frames;
  RunFlags flags;
  ResourceStore store;
  ProgressChannel progress;
  PaneView headlessView;
  Pipeline pipeline;
};

}  // namespace ol
