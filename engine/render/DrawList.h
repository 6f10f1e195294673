#pragma once
// Triangles ready for the device, in target pixels (origin top-left, y down), batched by
// texture, blend mode and clip rectangle.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

// Laid out like the device's vertex so a batch is handed over without copying.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

enum class TextureSource : std::uint8_t { None, Atlas, Text, Target };

struct TextureRef {
  TextureSource source = TextureSource::None;
  int id = 0;  // atlas page, text picture id or render target id
  bool operator==(const TextureRef&) const = default;
};

enum class BlendMode : std::uint8_t { Alpha, Additive };

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool enabled = false;
  bool operator==(const ClipRect&) const = default;
};

struct DrawBatch {
  TextureRef texture;
  BlendMode blend = BlendMode::Alpha;
  ClipRect clip;
  int firstIndex = 0;
  int indexCount = 0;
};

class DrawList {
 public:
  void clear();
  void setClip(ClipRect clip) { clip_ = clip; }
  const ClipRect& clip() const { return clip_; }
  // Corners in order: top-left, top-right, bottom-right, bottom-left (any winding works).
  void addQuad(TextureRef texture, BlendMode blend, const Vertex (&corners)[4]);
  // Vertices with indices relative to them.
  void addTriangles(TextureRef texture, BlendMode blend, const std::vector<Vertex>& vertices,
                    const std::vector<int>& indices);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  std::size_t quadCount() const { return indices_.size() / 6; }

  static Vertex vertex(float x, float y, float u, float v, const Color& c);

 private:
  DrawBatch& batchFor(TextureRef texture, BlendMode blend, int indexCount);
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawBatch> batches_;
  ClipRect clip_;
};

}  // namespace eng
