#pragma once
// Where a picture stands in its pane: size at a zoom, centring, bounding,
// panning with inertia and the soft shadow under it.
namespace ol {

struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
};

struct PaneSize {
  int width = 0, height = 0;
};

// Natural size x zoom div 100, keeping the picture's centre in place.
void Rescale(Placement& p, int naturalWidth, int naturalHeight, int zoom);
void Centre(Placement& p, PaneSize pane);
// A picture narrower than its pane stays wholly inside; a wider one keeps
// covering it. Each axis on its own.
void Bound(Placement& p, PaneSize pane);
void MoveBy(Placement& p, int dx, int dy);

// The shadow's depth, and whether one is drawn at all: not when the
// picture reaches the pane's right and bottom edges.
int ShadowDepth(int height);
bool HasShadow(const Placement& p, PaneSize pane);

struct Velocity {
  int x = 0, y = 0;
};
// A release glides on only when both components exceed the threshold.
bool StartsGlide(Velocity v, int threshold);
bool GlideEnds(Velocity v);
Velocity Decay(Velocity v);

}  // namespace ol
