// The frame pictures: mouldings of wood, gilt, silver and lacquer seen from
// the front, lit from the top left, with mitred corners, some with a cream
// mat, around a near-white opening. The opening contains the points a
// quarter of the way in from each edge on the middle row and column; the
// mats read as dark to the opening test (their blue stays below 210).
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"

namespace ol::gen {

namespace {

enum class Material { Wood, Gilt, Silver, Lacquer, WhiteWash };
enum class Profile { Flat, Cove, Bevel, Ornate };

struct Rgb {
  double r, g, b;
};

struct FrameLook {
  int w, h;
  double border;  // moulding width in pixels
  double mat;     // mat width inside the moulding, 0 for none
  Material material;
  Profile profile;
  Rgb base;  // albedo; for wood the light wood, the grain darker
  std::uint64_t seed;
};

constexpr Rgb kOpening{250, 250, 248};
constexpr Rgb kMat{236, 229, 204};

double Smooth(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
// Half a round bead of radius r centred at c (0 outside it).
double Bead(double u, double c, double r) {
  double t = (u - c) / r;
  return t * t < 1 ? std::sqrt(1 - t * t) : 0;
}

// The moulding's height at across position u (0 outer edge, 1 inner edge)
// and along position v, both in pixels; b is the border width.
double Height(const FrameLook& f, double d, double v) {
  const double b = f.border, u = d / b;
  double h = 0;
  switch (f.profile) {
    case Profile::Flat:
      h = 0.06 * b * (Smooth(0, 0.07, u) - Smooth(0.93, 1, u));
      break;
    case Profile::Bevel:
      h = b * (0.05 * Smooth(0, 0.05, u) + 0.28 * (1 - u) * Smooth(0, 0.12, u) - 0.02 * Smooth(0.95, 1, u));
      break;
    case Profile::Cove:
      h = b * (0.12 * Bead(u, 0.1, 0.1) + 0.16 * (1 - Smooth(0.2, 0.75, u)) - 0.1 * Bead(u, 0.48, 0.26) +
               0.05 * Bead(u, 0.86, 0.08));
      break;
    case Profile::Ornate: {
      const double pitch = std::max(12.0, b * 0.11);
      const double t = std::fmod(std::fabs(v), pitch) / pitch - 0.5;
      const double bead = Bead(std::hypot((u - 0.32) / 0.07, t * pitch / (0.07 * b)), 0, 1);
      const double leaf = 0.5 + 0.5 * std::cos(2 * M_PI * v / (pitch * 2.5)) * Bead(u, 0.6, 0.12);
      h = b * (0.1 * Bead(u, 0.08, 0.08) + 0.08 * bead + 0.05 * leaf * Bead(u, 0.6, 0.14) +
               0.14 * (1 - Smooth(0.12, 0.9, u)) + 0.04 * Bead(u, 0.9, 0.06));
      break;
    }
  }
  return h;
}

struct Local {
  double d;    // distance from the outer edge
  double v;    // position along the side
  int side;    // 0 top, 1 left, 2 bottom, 3 right
  double gap;  // distance to the mitre between this side and the next nearest
};

Local Locate(int w, int h, double x, double y) {
  const double dist[4] = {y, x, h - 1 - y, w - 1 - x};
  int side = 0;
  for (int s = 1; s < 4; ++s)
    if (dist[s] < dist[side]) side = s;
  double second = 1e9;
  for (int s = 0; s < 4; ++s)
    if (s != side) second = std::min(second, dist[s]);
  const double along = (side == 0 || side == 2) ? x : y;
  return Local{dist[side], along + side * 977.0, side, second - dist[side]};
}

// The slope in image axes from the slopes across (inward) and along a side.
void ImageSlope(int side, double across, double along, double& gx, double& gy) {
  switch (side) {
    case 0:
      gx = along, gy = across;
      break;
    case 1:
      gx = across, gy = along;
      break;
    case 2:
      gx = along, gy = -across;
      break;
    default:
      gx = -across, gy = along;
      break;
  }
}

class FramePainter {
 public:
  explicit FramePainter(const FrameLook& f) : f_(f), rng_(f.seed) {
    grain_ = Fractal(1024, 128, 160, 12, 4, 0.5, rng_);
    fine_ = Fractal(512, 512, 6, 6, 2, 0.5, rng_);
  }

  Raster paint() const {
    Raster out(f_.w, f_.h);
    for (int y = 0; y < f_.h; ++y) {
      Bgr* row = out.scanLine(y);
      for (int x = 0; x < f_.w; ++x) row[x] = pixel(x, y);
    }
    return out;
  }

 private:
  Bgr pixel(int x, int y) const {
    const Local p = Locate(f_.w, f_.h, x, y);
    if (p.d >= f_.border + f_.mat) return ToPixel(kOpening);
    if (p.d >= f_.border) return matPixel(p);
    return mouldingPixel(p);
  }

  Bgr matPixel(const Local& p) const {
    const double n = fine_.sample(p.v * 0.7, p.d * 0.7) * 6;
    // The mat's bevelled cut along the opening, lit on the far sides.
    const double cut = f_.border + f_.mat - p.d;
    double k = 1 + n / 255;
    if (cut < 5) k *= (p.side == 0 || p.side == 1) ? 0.9 : 1.03;
    // The moulding's shadow falls on the mat along the top and the left.
    if (p.side == 0 || p.side == 1) k *= 1 - 0.3 * std::exp(-(p.d - f_.border) / (f_.mat * 0.08));
    return ToPixel(Rgb{kMat.r * k, kMat.g * k, std::min(205.0, kMat.b * k)});
  }

  Bgr mouldingPixel(const Local& p) const {
    const double h0 = Height(f_, p.d, p.v);
    const double across = (Height(f_, p.d + 1, p.v) - Height(f_, p.d - 1, p.v)) / 2;
    const double along =
        f_.profile == Profile::Ornate ? (Height(f_, p.d, p.v + 1) - Height(f_, p.d, p.v - 1)) / 2 : 0;
    double gx, gy;
    ImageSlope(p.side, across, along, gx, gy);
    const double nl = std::sqrt(gx * gx + gy * gy + 1);
    const double nx = -gx / nl, ny = -gy / nl, nz = 1 / nl;
    const double lx = -0.5, ly = -0.6, lz = 0.62;  // toward the light, normalised below
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ll);
    const double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double facing = std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl);

    Rgb albedo = surface(p, h0);
    double shine = 0, power = 20;
    switch (f_.material) {
      case Material::Gilt:
        shine = 120, power = 14;
        break;
      case Material::Silver:
        shine = 110, power = 18;
        break;
      case Material::Lacquer:
        shine = 150, power = 40;
        break;
      case Material::Wood:
        shine = 28, power = 12;
        break;
      case Material::WhiteWash:
        shine = 12, power = 8;
        break;
    }
    const double spec = shine * std::pow(facing, power);
    const double light = 0.28 + 0.95 * diffuse;
    double k = light;
    if (p.gap < 1.2) k *= 0.55 + 0.3 * p.gap;  // the mitre joint
    if (p.d < 1.5) k *= 0.6;                   // the outer edge
    if (f_.border - p.d < 1.5) k *= 0.45;      // the sight edge at the opening
    const Rgb tintSpec = f_.material == Material::Gilt ? Rgb{255, 230, 160} : Rgb{255, 255, 255};
    return ToPixel(Rgb{albedo.r * k + tintSpec.r * spec / 255, albedo.g * k + tintSpec.g * spec / 255,
                       albedo.b * k + tintSpec.b * spec / 255});
  }

  // The material's own colour at a point: wood grain along the side, the
  // darker patina of metal in the hollows.
  Rgb surface(const Local& p, double height) const {
    const Rgb& c = f_.base;
    const double fine = fine_.sample(p.v * 0.9, p.d * 0.9);
    switch (f_.material) {
      case Material::Wood:
      case Material::WhiteWash: {
        const double warp = grain_.sample(p.v / 9, p.d / 3 + p.side * 31);
        const double rings = 0.5 + 0.5 * std::sin(2 * M_PI * (p.d / 7 + 3.2 * warp));
        const double g = std::pow(rings, 3) * 0.45 + 0.12 * fine;
        Rgb wood{c.r * (1 - g), c.g * (1 - g * 1.1), c.b * (1 - g * 1.25)};
        if (f_.material == Material::Wood) return wood;
        const double lime = 0.72 + 0.1 * fine;
        return Rgb{wood.r * (1 - lime) + 240 * lime, wood.g * (1 - lime) + 236 * lime,
                   wood.b * (1 - lime) + 226 * lime};
      }
      case Material::Gilt:
      case Material::Silver: {
        const double hollow = Smooth(0, 0.12 * f_.border, height);
        const double k = (0.55 + 0.45 * hollow) * (1 + 0.08 * fine);
        return Rgb{c.r * k, c.g * k, c.b * k};
      }
      case Material::Lacquer: {
        const double k = 1 + 0.15 * fine;
        return Rgb{c.r * k, c.g * k, c.b * k};
      }
    }
    return c;
  }

  static Bgr ToPixel(Rgb c) {
    auto byte = [](double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    return Bgr{byte(c.b), byte(c.g), byte(c.r)};
  }

  const FrameLook& f_;
  PictureRandom rng_;
  Field grain_{1, 1}, fine_{1, 1};
};

constexpr Rgb kWalnut{122, 78, 48}, kOak{196, 150, 96}, kMahogany{128, 52, 36}, kGold{214, 168, 82},
    kSilver{196, 198, 202}, kEbony{34, 30, 30}, kPine{214, 172, 112}, kGrey{150, 146, 140},
    kEspresso{78, 50, 34}, kAntiqueGold{186, 146, 72};

FrameLook LookOf(PictureId id) {
  switch (id) {
    case PictureId::Frame1:
      return {1500, 1125, 150, 0, Material::Wood, Profile::Cove, kWalnut, 101};
    case PictureId::Frame2:
      return {1500, 1125, 170, 0, Material::Gilt, Profile::Ornate, kGold, 102};
    case PictureId::Frame3:
      return {1500, 1125, 100, 90, Material::Wood, Profile::Flat, kOak, 103};
    case PictureId::Frame4:
      return {1500, 1125, 100, 0, Material::Lacquer, Profile::Bevel, kEbony, 104};
    case PictureId::Frame5:
      return {1500, 1125, 130, 0, Material::Wood, Profile::Bevel, kMahogany, 105};
    case PictureId::Frame6:
      return {2551, 1945, 260, 0, Material::Silver, Profile::Ornate, kSilver, 106};
    case PictureId::Frame7:
      return {892, 600, 70, 0, Material::WhiteWash, Profile::Flat, kOak, 107};
    case PictureId::Frame8:
      return {799, 598, 70, 0, Material::Wood, Profile::Cove, kGrey, 108};
    case PictureId::Frame10:
      return {1800, 1453, 160, 110, Material::Gilt, Profile::Cove, kAntiqueGold, 110};
    case PictureId::Frame11:
      return {1796, 1496, 150, 0, Material::Wood, Profile::Flat, kPine, 111};
    case PictureId::Frame12:
      return {1800, 1475, 220, 0, Material::Wood, Profile::Ornate, kWalnut, 112};
    case PictureId::Frame13:
      return {1800, 1514, 110, 130, Material::Silver, Profile::Bevel, kSilver, 113};
    default:
      return {1800, 1466, 180, 0, Material::Wood, Profile::Cove, kEspresso, 114};
  }
}

}  // namespace

Raster MakeFramePicture(PictureId id) {
  const FrameLook look = LookOf(id);
  return FramePainter(look).paint();
}

}  // namespace ol::gen
