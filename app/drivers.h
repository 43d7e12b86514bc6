#pragma once
// The driver of each effect code: its working rasters and the order of its
// effect routines and toolkit operations.
namespace ol {

class Pipeline;

struct DriverSpec {
  int code;
  void (*steps)(Pipeline&);
  bool prefill;  // the drawing shows the source while the effect paints
  bool centre;   // the panes are centred before the steps
  // The effect sets the running effect while it paints; the driver clears
  // it at its very end.
  bool endsRunningEffect = false;
};

// nullptr where the effect's routines are not part of this build.
const DriverSpec* DriverFor(int code);

// The drivers of each effect family.
const DriverSpec* SketchDriver(int code);
const DriverSpec* StrokeDriver(int code);
const DriverSpec* FilterDriver(int code);
const DriverSpec* StylisedDriver(int code);

// Looks `code` up in a family's table.
template <int N>
const DriverSpec* FindDriver(const DriverSpec (&table)[N], int code) {
  for (const DriverSpec& d : table)
    if (d.code == code) return &d;
  return nullptr;
}

}  // namespace ol
