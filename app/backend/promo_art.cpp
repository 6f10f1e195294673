// ft_promo_art DIR: paints the stand-in backend's promotion pictures into DIR: three slides
// (slide_1.png .. slide_3.png) and the image promotion's picture (promo_icon.png), each
// 1000 × 1500. Everything is drawn from shapes: a sky gradient, a tower of stacked blocks,
// rising sparks and a framed band, in a palette per picture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/image/Image.h"
#include "engine/image/Png.h"

namespace {

constexpr int kW = 1000, kH = 1500;

struct Rgb {
  float r, g, b;
};

// t = 0 gives a and t = 1 gives b. t is not clamped, so callers keep it in that range.
Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// An image of four bytes per pixel, stored row by row. Every shape is drawn through put, which
// does the clipping and blending in one place, so a later shape covers an earlier one.
class Canvas {
 public:
  Canvas() {
    img_.width = kW;
    img_.height = kH;
    // Starts as opaque white. put leaves the fourth byte alone, so the pictures stay fully opaque.
    img_.rgba.assign(static_cast<std::size_t>(kW) * kH * 4, 255);
  }
  void put(int x, int y, Rgb c, float a = 1) {
    // Points off the canvas are dropped, so a shape may reach over an edge without its own checks.
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    std::uint8_t* p =
        &img_.rgba[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 4];
    const auto blend = [a](std::uint8_t under, float over) {
      // Weighs the old and new colour by the opacity: black at 0.35 over white gives 0.65, stored
      // as 166. The colour is clamped but the opacity is not, so it must lie in 0 to 1.
      const float v = under / 255.0f * (1 - a) + std::clamp(over, 0.0f, 1.0f) * a;
      return static_cast<std::uint8_t>(std::lround(v * 255));
    };
    p[0] = blend(p[0], c.r);
    p[1] = blend(p[1], c.g);
    p[2] = blend(p[2], c.b);
  }
  // x1 and y1 are exclusive, so rectangles that share a bound meet without overlapping.
  void rect(int x0, int y0, int x1, int y1, Rgb c, float a = 1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        put(x, y, c, a);
  }
  void disc(float cx, float cy, float r, Rgb c, float a = 1) {
    // The box is a pixel larger than the disc on each side, leaving room for the soft edge.
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
      for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
        const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
        // Coverage falls from 1 at half a pixel inside the radius to 0 at half a pixel outside it,
        // and is 0.5 on the radius itself.
        const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
        if (cover > 0) put(x, y, c, a * cover);
      }
  }
  const eng::RgbaImage& image() const { return img_; }

 private:
  eng::RgbaImage img_;
};

struct Palette {
  Rgb skyTop, skyBottom, tower, glow, band;
};

// A small fixed sequence, so every build paints the same pictures.
struct Lcg {
  std::uint32_t s;
  float next() {
    s = s * 1664525u + 1013904223u;
    // The state wraps modulo 2^32. Its upper 24 bits fit a float exactly, so the result is at
    // least 0 and stays below 1.
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

// Paints from back to front: sky, glowing disc, tower, ground, sparks, band. The order is what
// puts the sparks before the tower. towerFloors must not be zero, as it is a divisor.
eng::RgbaImage paint(const Palette& p, int towerFloors, std::uint32_t seed) {
  Canvas c;
  for (int y = 0; y < kH; ++y) {
    // Dividing by kH - 1 makes the last row exactly skyBottom.
    const Rgb row = mix(p.skyTop, p.skyBottom, static_cast<float>(y) / (kH - 1));
    c.rect(0, y, kW, y + 1, row);
  }
  c.disc(760, 300, 150, p.glow, 0.35f);
  c.disc(760, 300, 90, p.glow, 0.8f);
  // The tower: blocks narrowing upwards, each with a lit window.
  const int base = kH - 260, blockH = 880 / towerFloors;
  for (int i = 0; i < towerFloors; ++i) {
    // With 6 floors each block is 23 narrower per side than the one below, so half goes from 230
    // down to 115. Blocks are 146 apart, and the 8 added to y0 leaves a gap between them.
    const int half = 230 - i * (140 / towerFloors);
    const int y1 = base - i * blockH, y0 = y1 - blockH + 8;
    c.rect(kW / 2 - half, y0, kW / 2 + half, y1, p.tower);
    c.rect(kW / 2 - 28, y0 + blockH / 4, kW / 2 + 28, y0 + blockH / 4 + blockH / 3, p.glow, 0.9f);
  }
  c.rect(0, base, kW, kH, mix(p.tower, {0, 0, 0}, 0.4f));
  // Spark centres stay above y = 1140 and radii below 8, so no spark reaches the ground at 1240.
  Lcg r{seed};
  for (int i = 0; i < 90; ++i)
    c.disc(r.next() * kW, r.next() * (base - 100), 2 + r.next() * 6, p.glow,
           0.25f + r.next() * 0.6f);
  // The band where a title would sit, framed.
  c.rect(60, 1290, kW - 60, 1440, p.band, 0.92f);
  c.rect(60, 1290, kW - 60, 1298, p.glow);
  c.rect(60, 1432, kW - 60, 1440, p.glow);
  // The centres run from x = 300 to 700, symmetric about the middle of the picture, at half the
  // height of the band.
  for (int i = 0; i < 5; ++i)
    c.disc(300 + i * 100.0f, 1365, 26, p.glow, 0.95f);
  return c.image();
}

bool write(const std::filesystem::path& file, const eng::RgbaImage& image) {
  const auto png = eng::png::encode(image);
  std::ofstream out(file, std::ios::binary);
  // The encoder's result is tested before it is used. A file that failed to open is noticed here
  // too, because writing to it fails.
  if (!png || !out.write(png->data(), static_cast<std::streamsize>(png->size()))) {
    std::fprintf(stderr, "ft_promo_art: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: ft_promo_art DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // The error code is not looked at: an existing folder is fine, and without a folder each write
  // fails and reports it.
  std::filesystem::create_directories(dir, ec);
  const Palette slides[] = {
      {{0.10f, 0.12f, 0.35f},
       {0.55f, 0.30f, 0.55f},
       {0.08f, 0.06f, 0.14f},
       {1.0f, 0.78f, 0.35f},
       {0.20f, 0.10f, 0.30f}},
      {{0.05f, 0.30f, 0.30f},
       {0.60f, 0.85f, 0.70f},
       {0.05f, 0.15f, 0.12f},
       {0.85f, 1.0f, 0.60f},
       {0.05f, 0.25f, 0.20f}},
      {{0.35f, 0.05f, 0.05f},
       {0.95f, 0.55f, 0.20f},
       {0.15f, 0.04f, 0.03f},
       {1.0f, 0.90f, 0.50f},
       {0.30f, 0.06f, 0.04f}},
  };
  bool ok = true;
  // write stands left of &&, so the remaining pictures are still tried after a failure. The slides
  // get 6, 8 and 10 floors and the seeds 11, 12 and 13.
  for (int i = 0; i < 3; ++i)
    ok = write(dir / ("slide_" + std::to_string(i + 1) + ".png"),
               paint(slides[i], 6 + i * 2, 11u + static_cast<std::uint32_t>(i))) &&
         ok;
  const Palette icon{{0.12f, 0.10f, 0.20f},
                     {0.30f, 0.45f, 0.85f},
                     {0.05f, 0.05f, 0.10f},
                     {0.70f, 0.90f, 1.0f},
                     {0.10f, 0.12f, 0.35f}};
  ok = write(dir / "promo_icon.png", paint(icon, 5, 99u)) && ok;
  return ok ? 0 : 1;
}
