#include "assets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

#include "png_file.h"

// All pictures are drawn here with integer arithmetic only, so that every
// compiler and machine produces the same bytes.
//
// Icons are drawn in a 96 x 96 design space whatever their pixel size: 96 is a
// multiple of 16, 24, 32 and 48, so an edge on a multiple of 6 lands on a pixel
// boundary at those sizes (at 20 and 40 pixels, the sizes of 125 % scale, a pixel
// is a fraction of a design unit and edges land where they fall).  Each pixel is
// sampled 4 x 4 times to smooth curves and slanted edges.

namespace tavik::assets {
namespace {

using i64 = std::int64_t;

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
};

constexpr Rgba Hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb), 255};
}

// Round-to-nearest integer division (halves away from zero); d > 0.
constexpr i64 RoundDiv(i64 n, i64 d) {
  return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// ---------------------------------------------------------------------------
// Shapes: predicates over sample points.  A point's design coordinates are
// (x / q, y / q); shapes scale their own integer parameters by q, so no
// division is ever needed.

struct Pt {
  i64 x;
  i64 y;
  i64 q;
};

struct Vec {
  int x;
  int y;
};

using Shape = std::function<bool(const Pt&)>;

// [x0, x1) x [y0, y1)
Shape Rect(int x0, int y0, int x1, int y1) {
  return [=](const Pt& p) {
    return p.x >= x0 * p.q && p.x < x1 * p.q && p.y >= y0 * p.q && p.y < y1 * p.q;
  };
}

Shape RoundRect(int x0, int y0, int x1, int y1, int r) {
  return [=](const Pt& p) {
    const i64 q = p.q;
    if (p.x < x0 * q || p.x >= x1 * q || p.y < y0 * q || p.y >= y1 * q) return false;
    const i64 dx = p.x - std::clamp(p.x, (x0 + r) * q, (x1 - r) * q);
    const i64 dy = p.y - std::clamp(p.y, (y0 + r) * q, (y1 - r) * q);
    return dx * dx + dy * dy <= i64{r} * r * q * q;
  };
}

Shape Ellipse(int cx, int cy, int rx, int ry) {
  return [=](const Pt& p) {
    const i64 dx = p.x - cx * p.q;
    const i64 dy = p.y - cy * p.q;
    const i64 ax = i64{rx} * p.q;
    const i64 ay = i64{ry} * p.q;
    return dx * dx * ay * ay + dy * dy * ax * ax <= ax * ax * ay * ay;
  };
}

Shape Circle(int cx, int cy, int r) {
  return Ellipse(cx, cy, r, r);
}

// Every point within r of the segment a-b: a stroke with round ends.
Shape Capsule(Vec a, Vec b, int r) {
  return [=](const Pt& p) {
    const i64 q = p.q;
    const i64 ex = i64{b.x - a.x} * q;
    const i64 ey = i64{b.y - a.y} * q;
    const i64 px = p.x - a.x * q;
    const i64 py = p.y - a.y * q;
    const i64 rr = i64{r} * q * r * q;
    const i64 dot = px * ex + py * ey;
    const i64 len2 = ex * ex + ey * ey;
    if (dot <= 0 || len2 == 0) return px * px + py * py <= rr;
    if (dot >= len2) {
      const i64 bx = p.x - b.x * q;
      const i64 by = p.y - b.y * q;
      return bx * bx + by * by <= rr;
    }
    const i64 cross = px * ey - py * ex;
    return cross * cross <= rr * len2;
  };
}

// Even-odd fill of a closed polygon.
Shape Polygon(std::vector<Vec> v) {
  return [v = std::move(v)](const Pt& p) {
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const i64 xi = v[i].x * p.q;
      const i64 yi = v[i].y * p.q;
      const i64 xj = v[j].x * p.q;
      const i64 yj = v[j].y * p.q;
      if ((yi > p.y) == (yj > p.y)) continue;
      const i64 lhs = (p.x - xi) * (yj - yi);
      const i64 rhs = (p.y - yi) * (xj - xi);
      if (yj > yi ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
  };
}

// A polygon grown by r on every side (its outline's outer edge).
Shape Grown(const std::vector<Vec>& v, int r) {
  std::vector<Shape> parts{Polygon(v)};
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
    parts.push_back(Capsule(v[j], v[i], r));
  return [parts = std::move(parts)](const Pt& p) {
    return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(p); });
  };
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](const Pt& p) {
    return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(p); });
  };
}

Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](const Pt& p) { return a(p) && b(p); };
}

Shape Minus(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](const Pt& p) { return a(p) && !b(p); };
}

// Directions as (cos, sin) * 10000, for rotating points without floating point.
struct Dir {
  int c;
  int s;
};

Vec Polar(Vec centre, int radius, Dir d) {
  return {centre.x + static_cast<int>(RoundDiv(i64{radius} * d.c, 10000)),
          centre.y + static_cast<int>(RoundDiv(i64{radius} * d.s, 10000))};
}

// ---------------------------------------------------------------------------
// Pictures

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // top row first

  Image(int w, int h, Rgba fill = {})
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
  Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Lays `src` (straight alpha) over `dst` with extra weight `cover` / 255.
Rgba Over(Rgba dst, Rgba src, int cover = 255) {
  const i64 sa = RoundDiv(i64{src.a} * cover, 255);
  if (sa == 0) return dst;
  const i64 da = dst.a;
  // Everything below is scaled by 255 to stay in integers.
  const i64 keep = da * (255 - sa);
  const i64 alpha255 = sa * 255 + keep;
  const auto mix = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>(RoundDiv(i64{s} * sa * 255 + i64{d} * keep, alpha255));
  };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
          static_cast<std::uint8_t>(RoundDiv(alpha255, 255))};
}

constexpr int kSamples = 4;  // per axis and pixel

class Canvas {
 public:
  // A width x height picture in which `units` design units span `pixels` pixels.
  Canvas(int width, int height, int units, int pixels)
      : image_(width, height), units_(units), pixels_(pixels) {
    const int g = std::gcd(units, 2 * kSamples * pixels);
    step_ = units / g;
    q_ = 2 * kSamples * pixels / g;
  }

  // Icon canvas: 96 design units across n pixels.
  static Canvas Icon(int n) { return Canvas(n, n, 96, n); }

  int Width() const { return image_.width; }
  // k pixels in design units, to the nearest unit where a pixel is no whole number of them.
  int Px(int k) const { return static_cast<int>(RoundDiv(i64{units_} * k, pixels_)); }
  const Image& Pixels() const { return image_; }

  void Fill(const Shape& shape, Rgba colour) {
    Paint(shape, [&](int, int) { return colour; });
  }

  // Fills with a colour chosen per pixel.
  void Paint(const Shape& shape, const std::function<Rgba(int x, int y)>& colour) {
    ForCoverage(shape, [&](int x, int y, int cover) {
      image_.At(x, y) = Over(image_.At(x, y), colour(x, y), cover);
    });
  }

  // Cuts a hole: covered parts become transparent.
  void Erase(const Shape& shape) {
    ForCoverage(shape, [&](int x, int y, int cover) {
      Rgba& px = image_.At(x, y);
      px.a = static_cast<std::uint8_t>(RoundDiv(i64{px.a} * (255 - cover), 255));
    });
  }

 private:
  template <typename F>
  void ForCoverage(const Shape& shape, F&& apply) {
    for (int y = 0; y < image_.height; ++y) {
      for (int x = 0; x < image_.width; ++x) {
        int hits = 0;
        for (int j = 0; j < kSamples; ++j) {
          for (int i = 0; i < kSamples; ++i) {
            const Pt p{(2 * kSamples * x + 2 * i + 1) * i64{step_},
                       (2 * kSamples * y + 2 * j + 1) * i64{step_}, q_};
            if (shape(p)) ++hits;
          }
        }
        if (hits > 0) apply(x, y, static_cast<int>(RoundDiv(hits * 255, kSamples * kSamples)));
      }
    }
  }

  Image image_;
  int units_;
  int pixels_;
  int step_ = 1;
  i64 q_ = 1;
};

// ---------------------------------------------------------------------------
// Palette: each hue has an outline, a body and a light shade.

struct Hue {
  Rgba ink;
  Rgba body;
  Rgba light;
};

constexpr Hue kBlue{Hex(0x1D4E89), Hex(0x3C82D6), Hex(0x9CCAF5)};
constexpr Hue kKey{Hex(0x1D3F6E), Hex(0x2F64A8), Hex(0x5D9BE3)};
constexpr Hue kYellow{Hex(0x9A6200), Hex(0xF5B82E), Hex(0xFFDD73)};
constexpr Hue kGreen{Hex(0x256B2A), Hex(0x4CAF50), Hex(0x9BD89E)};
constexpr Hue kRed{Hex(0x9E1B1B), Hex(0xE0403A), Hex(0xFF9A8F)};
constexpr Hue kGrey{Hex(0x46505C), Hex(0xB9C3CF), Hex(0xEEF2F6)};
constexpr Hue kWood{Hex(0x55331A), Hex(0x9C6333), Hex(0xC98E55)};
constexpr Rgba kWhite = Hex(0xFFFFFF);
constexpr Rgba kBolt = Hex(0xFFD43B);

// Fills make(0) with the outline colour, then make(one pixel), the same shape inset
// by a pixel, with the body colour.
template <typename MakeShape>
void Outlined(Canvas& c, const MakeShape& make, const Hue& hue) {
  const int s = c.Px(1);
  c.Fill(make(0), hue.ink);
  c.Fill(make(s), hue.body);
}

// ---------------------------------------------------------------------------
// Icon drawings, in 96 x 96 design units.

// A bitmap glyph: a cell of `cell` design units for each `mark`, top-left at (x, y).
void FillGlyph(Canvas& c, const std::vector<std::string_view>& rows, int x, int y, int cell,
               Rgba colour, char mark = '#') {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      if (rows[r][k] != mark) continue;
      const int x0 = x + static_cast<int>(k) * cell;
      const int y0 = y + static_cast<int>(r) * cell;
      c.Fill(Rect(x0, y0, x0 + cell, y0 + cell), colour);
    }
  }
}

// Hand-placed pixels for the 16 x 16 versions of slanted glyphs, where smoothed
// edges would blur: 'o' is the outline colour, '#' the body.
void FillPixelArt(Canvas& c, const std::vector<std::string_view>& rows, const Hue& hue) {
  FillGlyph(c, rows, 0, 0, c.Px(1), hue.ink, 'o');
  FillGlyph(c, rows, 0, 0, c.Px(1), hue.body, '#');
}

// The program's motif: a blue key cap with a lightning bolt on its face.
void DrawKeyCap(Canvas& c) {
  const int s = c.Px(1);
  c.Fill(RoundRect(6, 12, 90, 90, 14), kKey.ink);
  c.Fill(RoundRect(6 + s, 12 + s, 90 - s, 90 - s, 14 - s), kKey.body);
  c.Fill(RoundRect(18, 12 + s, 78, 72, 8), kKey.light);
  if (c.Width() < 20) {
    // Too small for an outlined bolt: a solid one on the pixel grid.
    const std::vector<std::string_view> bolt{
        "....##",  //
        "...##.",  //
        "..##..",  //
        ".#####",  //
        "...##.",  //
        "..##..",  //
        ".##...",  //
        ".#....",  //
    };
    FillGlyph(c, bolt, 30, 18, s, kBolt);
    return;
  }
  const std::vector<Vec> bolt{{52, 22}, {32, 49}, {46, 49}, {40, 68}, {64, 39}, {50, 39}, {60, 22}};
  c.Fill(Grown(bolt, s), kKey.ink);
  c.Fill(Polygon(bolt), kBolt);
}

void DrawFolder(Canvas& c) {
  const int s = c.Px(1);
  // Back with its tab, then the open front leaning right.
  c.Fill(Union({RoundRect(6, 18, 42, 36, 6), RoundRect(6, 30, 84, 84, 6)}), kYellow.ink);
  c.Fill(Union({RoundRect(6 + s, 18 + s, 42 - s, 36, 6 - s / 2),
                RoundRect(6 + s, 30 + s, 84 - s, 84 - s, 6 - s / 2)}),
         kYellow.body);
  c.Fill(Polygon({{18, 42}, {90, 42}, {84, 84}, {6, 84}}), kYellow.ink);
  c.Fill(Polygon({{18 + s, 42 + s}, {90 - s, 42 + s}, {84 - s, 84 - s}, {6 + s, 84 - s}}),
         kYellow.light);
}

// At 16 x 16 the globe is a 15-pixel disc, so that its grid lines sit on whole pixels.
void DrawGlobe(Canvas& c) {
  const int s = c.Px(1);
  const bool small = c.Width() < 20;
  const int m = small ? 45 : 48;  // centre
  const int r = small ? 45 : 42;
  c.Fill(Circle(m, m, r), kBlue.ink);
  c.Fill(Circle(m, m, r - s), kBlue.body);
  const int w = small ? s / 2 : 1;  // half a line
  const int lon = small ? 24 : 20;
  std::vector<Shape> grid{
      Rect(0, m - w, 96, m + w),                                    // equator
      Rect(m - w, 0, m + w, 96),                                    // prime meridian
      Minus(Ellipse(m, m, lon + w, r), Ellipse(m, m, lon - w, r)),  // meridians
  };
  if (!small) {
    const int lat = 21;
    grid.push_back(Rect(0, m - lat - w, 96, m - lat + w));  // parallels
    grid.push_back(Rect(0, m + lat - w, 96, m + lat + w));
  }
  c.Fill(Intersect(Union(grid), Circle(m, m, r - s)), kBlue.light);
}

void DrawPlus(Canvas& c) {
  Outlined(
      c,
      [](int d) {
        return Union({Rect(30 + d, 6 + d, 66 - d, 90 - d), Rect(6 + d, 30 + d, 90 - d, 66 - d)});
      },
      kGreen);
}

void DrawCross(Canvas& c) {
  if (c.Width() < 20) {
    FillPixelArt(c,
                 {
                     "................",  //
                     ".ooo........ooo.",  //
                     ".o##o......o##o.",  //
                     ".o###o....o###o.",  //
                     "..o###o..o###o..",  //
                     "...o###oo###o...",  //
                     "....o######o....",  //
                     ".....o####o.....",  //
                     ".....o####o.....",  //
                     "....o######o....",  //
                     "...o###oo###o...",  //
                     "..o###o..o###o..",  //
                     ".o###o....o###o.",  //
                     ".o##o......o##o.",  //
                     ".ooo........ooo.",  //
                     "................",  //
                 },
                 kRed);
    return;
  }
  const int s = c.Px(1);
  const auto cross = [](int r) {
    return Union({Capsule({21, 21}, {75, 75}, r), Capsule({75, 21}, {21, 75}, r)});
  };
  c.Fill(cross(14), kRed.ink);
  c.Fill(cross(14 - s), kRed.body);
}

void DrawCheck(Canvas& c) {
  if (c.Width() < 20) {
    FillPixelArt(c,
                 {
                     "................",  //
                     "................",  //
                     "................",  //
                     "...........ooo..",  //
                     "..........o###o.",  //
                     ".........o###o..",  //
                     "........o###o...",  //
                     ".ooo...o###o....",  //
                     ".o##o.o###o.....",  //
                     ".o###o###o......",  //
                     "..o#####o.......",  //
                     "...o###o........",  //
                     "....ooo.........",  //
                     "................",  //
                     "................",  //
                     "................",  //
                 },
                 kGreen);
    return;
  }
  const int s = c.Px(1);
  const auto tick = [](int r) {
    return Union({Capsule({21, 51}, {39, 69}, r), Capsule({39, 69}, {75, 27}, r)});
  };
  c.Fill(tick(13), kGreen.ink);
  c.Fill(tick(13 - s), kGreen.body);
}

void DrawHelp(Canvas& c) {
  const int s = c.Px(1);
  c.Fill(Circle(48, 48, 42), kBlue.ink);
  c.Fill(Circle(48, 48, 42 - s), kBlue.body);
  // One glyph cell is a pixel at 16 x 16 and two at 32 x 32.
  const std::vector<std::string_view> question{
      ".####.",  //
      "##..##",  //
      "....##",  //
      "...##.",  //
      "..##..",  //
      "..##..",  //
      "......",  //
      "..##..",  //
  };
  FillGlyph(c, question, 30, 24, 6, kWhite);
}

// A program window: title bar, client area with a few lines of content.
void DrawWindow(Canvas& c, const Hue& title) {
  const int s = c.Px(1);
  c.Fill(RoundRect(6, 12, 90, 84, 3 * s / 2), kGrey.ink);
  c.Fill(Rect(6 + s, 12 + s, 90 - s, 30), title.body);
  c.Fill(Rect(6 + s, 30, 90 - s, 84 - s), kWhite);
  if (c.Width() >= 32) {
    // Caption buttons and a hint of content once there is room for them.
    for (int k = 0; k < 3; ++k) c.Fill(Rect(60 + 9 * k, 18, 66 + 9 * k, 24), kWhite);
    c.Fill(Rect(18, 42, 60, 48), kGrey.body);
    c.Fill(Rect(18, 54, 78, 60), kGrey.body);
    c.Fill(Rect(18, 66, 48, 72), kGrey.body);
  }
}

void DrawExe(Canvas& c) {
  DrawWindow(c, kBlue);
}

// A writing desk with a lamp and a sheet of paper on it.
void DrawDesk(Canvas& c) {
  const int s = c.Px(1);
  // Legs and a drawer pedestal.
  Outlined(
      c, [](int d) { return Rect(10 + d, 54, 42 - d, 90 - d); }, kWood);
  Outlined(
      c, [](int d) { return Rect(78 + d, 54, 86 - d, 90 - d); }, kWood);
  for (int k = 0; k < 2; ++k) {
    const int y = 60 + 15 * k;
    c.Fill(Rect(14, y, 38, y + 12), kWood.ink);
    c.Fill(Rect(14 + s, y + s, 38 - s, y + 12 - s), kWood.light);
    c.Fill(Rect(24, y + 4, 28, y + 8), kWood.ink);
  }
  // Top.
  Outlined(
      c, [](int d) { return RoundRect(4 + d, 48 + d, 92 - d, 58 - d, 2); }, kWood);
  c.Fill(Rect(4 + s, 48 + s, 92 - s, 48 + 2 * s), kWood.light);
  // Lamp: base, arm and shade.
  c.Fill(RoundRect(12, 42, 34, 48, 2), kGreen.ink);
  c.Fill(Capsule({22, 44}, {30, 22}, 2 + s / 2), kGreen.ink);
  const std::vector<Vec> shade{{18, 14}, {36, 10}, {46, 28}, {26, 32}};
  c.Fill(Grown(shade, s), kGreen.ink);
  c.Fill(Polygon(shade), kGreen.body);
  c.Fill(Intersect(Circle(37, 31, 5), Minus(Circle(0, 0, 200), Polygon(shade))), kBolt);
  // A sheet of paper lying on the top, and an ink pot with a quill.
  const std::vector<Vec> paper{{46, 40}, {72, 40}, {76, 48}, {42, 48}};
  c.Fill(Grown(paper, s), kGrey.ink);
  c.Fill(Polygon(paper), kWhite);
  c.Fill(Capsule({86, 40}, {93, 12}, 2 + s / 2), kGrey.ink);
  c.Fill(Capsule({86, 40}, {93, 12}, 2), kGrey.light);
  c.Fill(RoundRect(80, 36, 92, 48, 3), kKey.ink);
  c.Fill(Rect(82, 34, 90, 38), kKey.ink);
}

// ---------------------------------------------------------------------------
// Page images for the tab strip (drawn at 16 x 16: 6 design units a pixel).

// Pixel rectangle with inclusive corners, for crisp 16 x 16 drawings.
Shape Pixels(int x0, int y0, int x1, int y1) {
  return Rect(6 * x0, 6 * y0, 6 * (x1 + 1), 6 * (y1 + 1));
}

void DrawKeyboard(Canvas& c) {
  c.Fill(RoundRect(0, 18, 96, 84, 6), kGrey.ink);
  c.Fill(RoundRect(6, 24, 90, 78, 3), kGrey.light);
  for (int k = 0; k < 4; ++k) {
    c.Fill(Pixels(2 + 3 * k, 5, 3 + 3 * k, 5), kGrey.ink);
    c.Fill(Pixels(3 + 3 * k, 7, 4 + 3 * k, 7), kGrey.ink);
    c.Fill(Pixels(2 + 3 * k, 9, 3 + 3 * k, 9), kGrey.ink);
  }
  c.Fill(Pixels(4, 11, 11, 11), kGrey.ink);
}

// Ten points around a star, starting at the top; outer and inner radius.
std::vector<Vec> StarPoints(Vec centre, int outer, int inner) {
  static constexpr std::array<Dir, 10> kDirs{{{0, -10000},
                                              {5878, -8090},
                                              {9511, -3090},
                                              {9511, 3090},
                                              {5878, 8090},
                                              {0, 10000},
                                              {-5878, 8090},
                                              {-9511, 3090},
                                              {-9511, -3090},
                                              {-5878, -8090}}};
  std::vector<Vec> points;
  for (std::size_t k = 0; k < kDirs.size(); ++k)
    points.push_back(Polar(centre, k % 2 == 0 ? outer : inner, kDirs[k]));
  return points;
}

void DrawStar(Canvas& c) {
  const int s = c.Px(1);
  const std::vector<Vec> star = StarPoints({48, 52}, 44 - s, 20);
  c.Fill(Grown(star, s), kYellow.ink);
  c.Fill(Polygon(star), kYellow.body);
}

void DrawWindowEye(Canvas& c) {
  DrawWindow(c, kBlue);
  // An eye looking out of the client area.
  const Shape almond = Intersect(Circle(48, 57 - 27, 42), Circle(48, 57 + 27, 42));
  c.Fill(almond, kGrey.ink);
  c.Fill(Intersect(Circle(48, 57 - 27, 36), Circle(48, 57 + 27, 36)), kWhite);
  c.Fill(Circle(48, 57, 11), kBlue.body);
  c.Fill(Circle(48, 57, 5), kGrey.ink);
}

void DrawAlarmClock(Canvas& c) {
  const int s = c.Px(1);
  // Bells and feet behind the body.
  for (const int x : {21, 75}) {
    c.Fill(Circle(x, 22, 14), kRed.ink);
    c.Fill(Circle(x, 22, 14 - s), kRed.body);
  }
  c.Fill(Capsule({28, 78}, {18, 90}, 4), kGrey.ink);
  c.Fill(Capsule({68, 78}, {78, 90}, 4), kGrey.ink);
  c.Fill(Circle(48, 54, 39), kRed.ink);
  c.Fill(Circle(48, 54, 39 - s), kRed.body);
  c.Fill(Circle(48, 54, 28), kWhite);
  c.Fill(Capsule({48, 54}, {48, 33}, 3), kGrey.ink);
  c.Fill(Capsule({48, 54}, {63, 54}, 3), kGrey.ink);
}

void DrawGear(Canvas& c) {
  const int s = c.Px(1);
  static constexpr std::array<Dir, 4> kAxes{{{10000, 0}, {7071, 7071}, {0, 10000}, {-7071, 7071}}};
  const Vec centre{48, 48};
  const auto gear = [&](int d) {
    std::vector<Shape> parts{Circle(48, 48, 33 - d)};
    for (const Dir& u : kAxes) {
      const Dir v{-u.s, u.c};
      const int len = 45 - d;
      const int half = 9 - d;
      const Vec a = Polar(centre, len, u);
      const Vec b = Polar(centre, -len, u);
      const Vec side{static_cast<int>(RoundDiv(i64{half} * v.c, 10000)),
                     static_cast<int>(RoundDiv(i64{half} * v.s, 10000))};
      parts.push_back(Polygon({{a.x + side.x, a.y + side.y},
                               {a.x - side.x, a.y - side.y},
                               {b.x - side.x, b.y - side.y},
                               {b.x + side.x, b.y + side.y}}));
    }
    return Union(std::move(parts));
  };
  c.Fill(gear(0), kGrey.ink);
  c.Fill(gear(s), kGrey.body);
  c.Fill(Circle(48, 48, 13 + s), kGrey.ink);
  c.Erase(Circle(48, 48, 13));
}

// ---------------------------------------------------------------------------
// File formats

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bits,
                   std::uint32_t image_size) {
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);  // planes
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, image_size);
  Put32(out, 0);  // pixels per metre, x and y
  Put32(out, 0);
  Put32(out, 0);  // palette: none
  Put32(out, 0);
}

// An icon image: 32-bpp colour (straight alpha) followed by the 1-bpp AND mask,
// both bottom-up, under a header that counts both (height doubled).
std::vector<std::uint8_t> IconImage(const Image& img) {
  const int mask_stride = (img.width + 31) / 32 * 4;
  const auto colour_size = static_cast<std::uint32_t>(img.width * img.height * 4);
  const auto mask_size = static_cast<std::uint32_t>(mask_stride * img.height);
  std::vector<std::uint8_t> out;
  PutInfoHeader(out, img.width, 2 * img.height, 32, colour_size + mask_size);
  for (int y = img.height - 1; y >= 0; --y) {
    for (int x = 0; x < img.width; ++x) {
      const Rgba p = img.At(x, y);
      // Fully transparent pixels carry no colour, so their bytes do not depend on drawing order.
      if (p.a == 0) {
        Put32(out, 0);
      } else {
        out.insert(out.end(), {p.b, p.g, p.r, p.a});
      }
    }
  }
  for (int y = img.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(mask_stride), 0);
    for (int x = 0; x < img.width; ++x) {
      if (img.At(x, y).a == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// The picture's pixels as RGBA bytes for a PNG; fully transparent pixels carry no colour, as in
// IconImage.
std::vector<std::uint8_t> PngImage(const Image& img) {
  std::vector<std::uint8_t> rgba;
  for (const Rgba& p : img.pixels) {
    if (p.a == 0) {
      rgba.insert(rgba.end(), {0, 0, 0, 0});
    } else {
      rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
  }
  return Png(img.width, img.height, rgba);
}

// Frames of this side and larger are stored PNG-compressed, which Windows reads in icons since
// Vista (and Wine does): a fifth of a bitmap's bytes or less. The small frames, the ones shown
// most, stay bitmaps, which every reader of icons knows.
constexpr int kPngFrom = 32;

std::vector<std::uint8_t> Ico(const std::vector<Image>& images) {
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const Image& img : images)
    bodies.push_back(img.width >= kPngFrom ? PngImage(img) : IconImage(img));
  std::vector<std::uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // icon
  Put16(out, static_cast<std::uint32_t>(images.size()));
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t k = 0; k < images.size(); ++k) {
    out.push_back(static_cast<std::uint8_t>(images[k].width));  // 0 would mean 256
    out.push_back(static_cast<std::uint8_t>(images[k].height));
    out.push_back(0);  // no palette
    out.push_back(0);  // reserved
    Put16(out, 1);     // planes
    Put16(out, 32);    // bits per pixel
    Put32(out, static_cast<std::uint32_t>(bodies[k].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(bodies[k].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

using Drawing = void (*)(Canvas&);

std::vector<std::uint8_t> IconFile(Drawing draw, std::initializer_list<int> sizes) {
  std::vector<Image> images;
  for (const int n : sizes) {
    Canvas c = Canvas::Icon(n);
    draw(c);
    images.push_back(c.Pixels());
  }
  return Ico(images);
}

}  // namespace

std::map<std::string, std::vector<std::uint8_t>> MakeAssets() {
  std::map<std::string, std::vector<std::uint8_t>> files;
  // Each picture has a frame for each size the program asks for at 100, 125, 150 and 200 %, so
  // that none is a smaller one stretched: the small icon's side (16 at 100 %: the title bar, the
  // notification area, the page tabs, the buttons' pictures), the large one's (32: the window
  // switcher, the reminder page's picture), the program's icon both.
  const auto small = {16, 20, 24, 32};
  const auto large = {32, 40, 48, 64};
  files["tavik.ico"] = IconFile(DrawKeyCap, {16, 20, 24, 32, 40, 48, 64});
  files["desk.ico"] = IconFile(DrawDesk, large);
  const std::pair<const char*, Drawing> kSmallPictures[] = {
      {"open.ico", DrawFolder},       {"web.ico", DrawGlobe},       {"add.ico", DrawPlus},
      {"delete.ico", DrawCross},      {"apply.ico", DrawCheck},     {"help.ico", DrawHelp},
      {"exe.ico", DrawExe},           {"page0.ico", DrawKeyboard},  {"page1.ico", DrawStar},
      {"page2.ico", DrawWindowEye},   {"page3.ico", DrawAlarmClock}, {"page4.ico", DrawGear},
  };
  for (const auto& [name, draw] : kSmallPictures) files[name] = IconFile(draw, small);
  AddClockAssets(files);
  return files;
}

}  // namespace tavik::assets
