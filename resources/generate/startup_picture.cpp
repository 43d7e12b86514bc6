// The picture both panes show at start-up, 1024 x 683: a lake under a
// clouded sky with a low sun, hazy mountains, forest, a meadow with flowers
// and rocks, and a tree in front. Soft gradients, fine foliage and hard
// edges give every effect something to work on.
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"

namespace ol::gen {

namespace {

// The horizon sits at row 341.5 and the sun at about (717, 137); the sky, the lake's mirror and
// the sun's glitter all depend on these.
constexpr int kW = 1024, kH = 683;
constexpr double kHorizon = kH * 0.5;
constexpr double kSunX = kW * 0.7, kSunY = kH * 0.2;

struct Rgb {
  double r, g, b;
};
// t is clamped, so callers may pass unbounded blends such as 0.5 + noise.
Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
// With e0 above e1 the step runs backwards: it is 1 below e1 and 0 above e0.
double Smooth(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

struct Image {
  Field r{kW, kH}, g{kW, kH}, b{kW, kH};
  Rgb at(int x, int y) const { return {r.at(x, y), g.at(x, y), b.at(x, y)}; }
  void set(int x, int y, Rgb c) { r.at(x, y) = float(c.r), g.at(x, y) = float(c.g), b.at(x, y) = float(c.b); }
};

// Members are built in declaration order from one generator, so reordering or adding a field
// changes every later draw and the whole picture. ridges has only 64 rows; each row read is a
// separate profile along x.
struct Noises {
  explicit Noises(PictureRandom& rng)
      : clouds(Fractal(kW, kH, 420, 150, 6, 0.55, rng)),
        ridges(Fractal(kW, 64, 260, 64, 6, 0.5, rng)),
        canopy(Fractal(kW, kH, 24, 24, 4, 0.6, rng)),
        ripples(Fractal(kW, kH, 160, 6, 3, 0.5, rng)),
        meadow(Fractal(kW, kH, 60, 30, 5, 0.6, rng)),
        fine(Fractal(kW, kH, 4, 4, 2, 0.5, rng)) {}
  Field clouds, ridges, canopy, ripples, meadow, fine;
};

// t runs from 0 at the top to 1 at the horizon; d is the distance from the sun as a share of the
// width, stretched vertically so the glow is slightly flattened.
Rgb Sky(const Noises& n, int x, int y) {
  double t = y / kHorizon;
  Rgb sky = Mix({48, 98, 172}, {196, 212, 224}, std::pow(t, 1.6));
  double d = std::hypot(x - kSunX, (y - kSunY) * 1.2) / kW;
  sky = Mix(sky, {255, 226, 178}, 0.9 * std::exp(-d / 0.07));
  double c = n.clouds.at(x, y) + 0.15 - 0.3 * t;
  double cover = Smooth(0.05, 0.45, c);
  // Compares the cloud noise six rows higher with the noise here, brightening a cloud where the
  // noise above is denser; the row is clamped so the top rows read row 0.
  double lit = std::clamp(0.55 + 3 * (n.clouds.at(x, std::max(0, y - 6)) - n.clouds.at(x, y)), 0.0, 1.0);
  Rgb cloud = Mix({150, 156, 176}, {252, 246, 236}, lit);
  cloud = Mix(cloud, {255, 214, 160}, 0.5 * std::exp(-d / 0.12));
  Rgb out = Mix(sky, cloud, cover);
  // The sun's disc: full within a d of 0.012 (about 12 pixels) and gone by 0.018.
  return Mix(out, {255, 250, 235}, Smooth(0.018, 0.012, d));
}

double RidgeTop(const Noises& n, int x, int row, double base, double height) {
  return kHorizon - base - height * n.ridges.at(x, row);
}

// Far ridge, near forest and pines are tested in turn, each replacing the colour outright, so
// nearer land hides farther land. Snow lies only within 30 rows below a peak and only where that
// peak rises between 0.3 and 0.36 of the height above the horizon; the far ridge keeps 22% of the
// sky behind it as haze.
Rgb Land(const Noises& n, int x, int y, Rgb behind) {
  Rgb c = behind;
  double far = RidgeTop(n, x, 10, kH * 0.2, kH * 0.22);
  if (y >= far) {
    double snow = Smooth(far + 30, far + 6, y) * Smooth(kH * 0.3, kH * 0.36, kHorizon - far);
    Rgb rock = Mix({84, 100, 132}, {140, 152, 178}, 0.5 + 1.5 * n.canopy.at(x, y) + 0.004 * (far - y));
    c = Mix(Mix(rock, {236, 240, 248}, snow), behind, 0.22);
  }
  double near = RidgeTop(n, x, 40, kH * 0.06, kH * 0.09);
  if (y >= near) {
    double leaves = n.canopy.at(x, y), shade = Smooth(near, kHorizon, y);
    Rgb forest = Mix({58, 92, 52}, {26, 52, 32}, shade + 0.6 * leaves);
    c = Mix(forest, {120, 140, 150}, 0.15);
  }
  // |sin|³ gives sharp spikes about 30 pixels apart, up to 34 rows tall, their phase and base
  // shifted by two ridge rows.
  double pines = kHorizon - 6 - 34 * std::pow(std::fabs(std::sin(x * 0.21 + 3 * n.ridges.at(x, 50))), 3) -
                 18 * n.ridges.at(x, 55);
  if (y >= pines) c = Mix({20, 44, 28}, {38, 70, 40}, 0.5 + n.canopy.at(x, y));
  return c;
}

// Only rows above the horizon are painted here; the sky colour is handed to Land as what lies
// behind.
void PaintBackground(Image& img, const Noises& n) {
  for (int y = 0; y < int(kHorizon); ++y)
    for (int x = 0; x < kW; ++x) img.set(x, y, Land(n, x, y, Sky(n, x, y)));
}

// Reflects the mirrored row 2·kHorizon − y from the upper half, so it must run after
// PaintBackground; the source row is clamped to 340. Distortion and darkening grow with depth: at
// row 400, depth ≈ 0.17 and the source is row 283.
void PaintLake(Image& img, const Noises& n) {
  for (int y = int(kHorizon); y < kH; ++y) {
    double depth = (y - kHorizon) / (kH - kHorizon);
    for (int x = 0; x < kW; ++x) {
      double wave = n.ripples.at(x, y);
      int sx = std::clamp(int(x + wave * 40 * depth), 0, kW - 1);
      int sy = std::clamp(int(2 * kHorizon - y + wave * 12 * depth), 0, int(kHorizon) - 1);
      Rgb c = Mix(img.at(sx, sy), {30, 62, 78}, 0.3 + 0.4 * depth);
      double glitter = Smooth(0.25, 0.45, wave + n.fine.at(x, y)) * std::exp(-std::fabs(x - kSunX) / 60.0);
      img.set(x, y, Mix(c, {255, 240, 210}, glitter * (1 - depth)));
    }
  }
}

// About 0.8 of the height, lifted by noise and rising 0.04 row per column, so the shore is about
// 41 rows higher at the right edge.
double ShoreLine(const Noises& n, int x) { return kH * 0.8 - kH * 0.06 * n.ridges.at(x, 30) - x * 0.04; }

void PaintMeadow(Image& img, const Noises& n, PictureRandom& rng) {
  for (int x = 0; x < kW; ++x)
    for (int y = int(ShoreLine(n, x)); y < kH; ++y) {
      double m = n.meadow.at(x, y), light = 0.8 + 0.6 * m + 0.25 * n.fine.at(x, y);
      Rgb grass = Mix({70, 110, 40}, {150, 170, 70}, 0.5 + m);
      img.set(x, y, Scale(grass, light));
    }
  for (int i = 0; i < 9000; ++i) {
    // Start rows spread over a full picture height below the shore, so only about one blade in
    // five lands inside the picture and the rest are skipped.
    int x = rng.below(kW), y0 = int(ShoreLine(n, x)) + rng.below(kH);
    if (y0 >= kH) continue;
    // Blades lengthen with distance below the shore, 4 pixels at the shore plus 10 for every 0.2
    // of the height, and are drawn only below the shoreline so none reaches into the lake.
    double len = 4 + 10 * (y0 - ShoreLine(n, x)) / (kH * 0.2), lean = rng.range(-0.4, 0.4);
    Rgb blade = rng.unit() < 0.5 ? Rgb{40, 72, 26} : Rgb{176, 190, 96};
    for (int k = 0; k < int(len); ++k) {
      int px = std::clamp(int(x + lean * k), 0, kW - 1), py = y0 - k;
      if (py >= ShoreLine(n, px)) img.set(px, py, Mix(img.at(px, py), blade, 0.6));
    }
  }
  const Rgb petals[4] = {{230, 60, 50}, {250, 220, 70}, {250, 250, 245}, {160, 90, 200}};
  for (int i = 0; i < 500; ++i) {
    int x = rng.below(kW), y = int(ShoreLine(n, x) + 10 + rng.unit() * kH * 0.2);
    Rgb petal = petals[rng.below(4)];
    // The radius grows downward, 1.2 at three quarters of the height to 3.7 at the bottom, and is
    // drawn within a 7 × 7 box.
    double r = 1.2 + 2.5 * (y - kH * 0.75) / (kH * 0.25);
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= kW || py >= kH) continue;
        double cover = std::clamp(r + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
        img.set(px, py, Mix(img.at(px, py), petal, cover));
      }
  }
}

void PaintRocks(Image& img, const Noises& n) {
  struct Rock {
    double x, y, rx, ry;
  };
  for (Rock rock : {Rock{600, 560, 70, 38}, Rock{690, 575, 40, 24}, Rock{860, 600, 90, 46}}) {
    for (int y = int(rock.y - rock.ry * 1.3); y < int(rock.y + rock.ry); ++y)
      for (int x = int(rock.x - rock.rx * 1.3); x < int(rock.x + rock.rx * 1.3); ++x) {
        if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
        double dx = (x - rock.x) / rock.rx, dy = (y - rock.y) / rock.ry;
        double d = std::hypot(dx, dy) + 0.12 * n.canopy.at(x, y);
        if (d >= 1) continue;
        // Brighter to the right and toward the top; the last 6% of the radius fades into what lies
        // behind.
        double light = std::clamp(0.75 + 0.45 * dx - 0.45 * dy + 1.2 * n.canopy.at(x, y) + 0.5 * n.fine.at(x, y), 0.2, 1.3);
        img.set(x, y, Mix(img.at(x, y), Scale({138, 128, 116}, light), Smooth(1, 0.94, d)));
      }
  }
}

// The trunk runs from a quarter of the height to the bottom and flares by 0.4 pixel per row over
// the last tenth. The 70 leaf blobs are painted after it so they cover its top, and they draw from
// the same generator after the meadow, so the call order fixes their places.
void PaintTree(Image& img, const Noises& n, PictureRandom& rng) {
  for (int y = int(kH * 0.25); y < kH; ++y) {
    double half = 9 + 0.02 * (y - kH * 0.25) + (y > kH * 0.9 ? (y - kH * 0.9) * 0.4 : 0);
    double cx = 150 + 6 * std::sin(y * 0.02);
    for (int x = int(cx - half); x <= int(cx + half); ++x) {
      double u = (x - cx) / half;
      double bark = 0.55 + 0.35 * u + 0.3 * n.ripples.at(x, y) + 0.2 * n.fine.at(x, y);
      img.set(x, y, Scale({92, 70, 50}, std::clamp(bark, 0.2, 1.1)));
    }
  }
  for (int i = 0; i < 70; ++i) {
    double cx = 150 + rng.gauss() * 65, cy = kH * 0.2 + rng.gauss() * 45, r = rng.range(26, 60);
    for (int y = int(cy - r); y <= int(cy + r); ++y)
      for (int x = int(cx - r); x <= int(cx + r); ++x) {
        if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
        double dx = (x - cx) / r, dy = (y - cy) / r;
        double d = std::hypot(dx, dy) + 0.45 * n.canopy.at(x, y);
        if (d >= 1) continue;
        double light = std::clamp(0.55 + 0.45 * dx - 0.35 * dy + 0.9 * n.canopy.at(x, y), 0.15, 1.25);
        Rgb leaf = Mix({34, 70, 30}, {120, 160, 60}, light);
        img.set(x, y, Mix(img.at(x, y), leaf, Smooth(1, 0.9, d)));
      }
  }
}

// The vignette scales colour down to 0.825 at the corners; grain adds the same offset of up to
// about ±4 to all three channels, keeping its hue.
void FinishPrint(Image& img, const Noises& n) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      double dx = (x - kW / 2.0) / kW, dy = (y - kH / 2.0) / kH;
      double k = 1 - 0.35 * (dx * dx + dy * dy);
      Rgb c = Scale(img.at(x, y), k);
      double grain = 4 * n.fine.at(x, y);
      img.set(x, y, {c.r + grain, c.g + grain, c.b + grain});
    }
}

}  // namespace

// The lake mirrors the background, the meadow overwrites the lower lake rows, rocks and tree go on
// top and the finish comes last; this order is needed for each layer to cover the one before.
Raster MakeStartupPicture() {
  PictureRandom rng(0x1A4E);
  Noises n(rng);
  Image img;
  PaintBackground(img, n);
  PaintLake(img, n);
  PaintMeadow(img, n, rng);
  PaintRocks(img, n);
  PaintTree(img, n, rng);
  FinishPrint(img, n);
  return ColourRaster(img.r, img.g, img.b);
}

}  // namespace ol::gen
