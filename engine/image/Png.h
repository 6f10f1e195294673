#pragma once
// PNG encoding and decoding. Input may come from the network or from files anyone could have
// written, so decoding checks the size the header announces before allocating.

#include <optional>
#include <string>
#include <string_view>

#include "engine/image/Image.h"

namespace eng::png {

// Larger pictures than this (either side) are refused rather than decoded.
inline constexpr int kMaxSide = 4096;

// Nothing when the bytes are not a complete, valid PNG or the picture is too large; `why`
// then holds the reason.
std::optional<RgbaImage> decode(std::string_view bytes, std::string* why = nullptr);
// Nothing for an empty image or pixels that do not match its size.
std::optional<std::string> encode(const RgbaImage& image);

}  // namespace eng::png
