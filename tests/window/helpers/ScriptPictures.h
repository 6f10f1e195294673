#pragma once
// Player scripts for window tests: a copy of a script whose comment lines for a window only
// (ignored by headless runs) become actions: "#picture T NAME" a screenshot NAME.png in a folder,
// "#ad-close T ACTION" the line "T ACTION" (the ad overlay's close, which only a window shows).
// The pictures read back with their colours at canvas points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace wintest {

inline std::filesystem::path scriptWithPictures(const std::filesystem::path& source,
                                                const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / source.filename();
  std::ifstream in(source);
  std::ofstream out(copy);
  constexpr std::string_view kPicture = "#picture ", kClose = "#ad-close ";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(kClose, 0) == 0) {
      out << line.substr(kClose.size()) << "\n";
      continue;
    }
    // "#picture T NAME": T and NAME are single words.
    std::istringstream words(line.substr(std::min(line.size(), kPicture.size())));
    std::string at, name, rest;
    if (line.rfind(kPicture, 0) == 0 && (words >> at >> name) && !(words >> rest))
      out << at << " screenshot " << (folder / (name + ".png")).string() << "\n";
    else
      out << line << "\n";
  }
  return copy;
}

// The picture NAME.png in `folder`, 720 x 1280; nullptr when it was not taken.
inline std::unique_ptr<eng::Image> scriptPicture(const std::filesystem::path& folder,
                                                 const std::string& name) {
  auto image = eng::Image::loadPng(folder / (name + ".png"));
  if (!image) return nullptr;
  EXPECT_EQ(image->width(), 720);
  EXPECT_EQ(image->height(), 1280);
  return std::make_unique<eng::Image>(std::move(*image));
}

// The colour at a canvas point (bottom-left origin), without alpha.
inline std::uint32_t colourAt(const eng::Image& image, int x, int y) {
  return image.pixel(x, image.height() - 1 - y) & 0xFFFFFFu;
}

// The largest channel difference between two colours.
inline int colourDistance(std::uint32_t p, std::uint32_t q) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                     static_cast<int>((q >> shift) & 0xFF)));
  return worst;
}

inline bool coloursNear(std::uint32_t p, std::uint32_t q, int tolerance) {
  return colourDistance(p, q) <= tolerance;
}

// The share of a canvas rectangle (bottom-left origin) that differs from `backdrop` by more than
// a little: a drawn widget fills most of its rectangle.
inline double drawnShare(const eng::Image& picture, float cx, float cy, float w, float h,
                         std::uint32_t backdrop) {
  int drawn = 0, all = 0;
  for (int y = static_cast<int>(cy - h / 2); y < static_cast<int>(cy + h / 2); ++y)
    for (int x = static_cast<int>(cx - w / 2); x < static_cast<int>(cx + w / 2); ++x) {
      ++all;
      if (colourDistance(picture.pixel(x, picture.height() - 1 - y), backdrop) > 24) ++drawn;
    }
  return all ? static_cast<double>(drawn) / all : 0;
}

}  // namespace wintest
