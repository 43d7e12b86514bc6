#pragma once
// The driver of each effect code: its working rasters and the order of its
// effect routines and toolkit operations.
namespace ol {

class Pipeline;

struct DriverSpec {
  void (*steps)(Pipeline&);
  bool prefill;  // the drawing shows the source while the effect paints
  bool centre;   // the panes are centred before the steps
};

// nullptr where the effect's routines are not part of this build.
const DriverSpec* DriverFor(int code);

}  // namespace ol
