/*
 * Encodes small generated images to PNG and decodes them back, then hands both directions input
 * they must refuse. The same generated image also supplies the bytes that are cut short or
 * altered. A local checksum repairs the altered header, so that its size is the reason for the
 * refusal.
 */
#include <gtest/gtest.h>

#include "engine/image/Png.h"

namespace {

std::uint32_t crc32(const std::string& data) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char ch : data) {
    // The char goes through unsigned char, since a negative value would sign-extend and flip the
    // upper 24 bits of the register.
    c ^= static_cast<unsigned char>(ch);
    for (int k = 0; k < 8; ++k)
      c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

eng::RgbaImage checker(int w, int h) {
  eng::RgbaImage img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = &img.rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x * 40);
      p[1] = static_cast<std::uint8_t>(y * 60);
      // Colours differ along x and y, so swapped axes or channels would break the comparison.
      p[2] = (x + y) % 2 ? 255 : 0;
      p[3] = static_cast<std::uint8_t>(100 + x);
    }
  return img;
}

TEST(Png, RoundTripKeepsEveryPixel) {
  const auto img = checker(5, 3);
  const auto bytes = eng::png::encode(img);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
  const auto back = eng::png::decode(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->rgba, img.rgba);
}

TEST(Png, RefusesBrokenTruncatedAndHugeInput) {
  const auto bytes = *eng::png::encode(checker(8, 8));
  std::string why;
  EXPECT_FALSE(eng::png::decode("", &why));
  EXPECT_FALSE(eng::png::decode("not a png at all", &why));
  EXPECT_NE(why.find("not a PNG"), std::string::npos);
  EXPECT_FALSE(eng::png::decode(bytes.substr(0, bytes.size() / 2), &why));

  // A valid header announcing 100000 x 100000 pixels is refused before allocating.
  std::string huge = bytes;
  // 100000 is 0x000186A0, written high byte first. Width sits at byte 16 and height at byte 20,
  // after the 8-byte signature and the chunk's length and type.
  const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
  huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
  huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
  const std::uint32_t crc = crc32(huge.substr(12, 17));  // chunk type and IHDR data
  for (int i = 0; i < 4; ++i)
    huge[static_cast<std::size_t>(29 + i)] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
  EXPECT_FALSE(eng::png::decode(huge, &why));
  EXPECT_NE(why.find("out of range"), std::string::npos) << why;
}

TEST(Png, EncodeRefusesInconsistentImages) {
  EXPECT_FALSE(eng::png::encode(eng::RgbaImage{}));
  // A 4 x 4 RGBA image needs 64 bytes, and this one holds 10.
  eng::RgbaImage bad{4, 4, std::vector<std::uint8_t>(10)};
  EXPECT_FALSE(eng::png::encode(bad));
}

}  // namespace
