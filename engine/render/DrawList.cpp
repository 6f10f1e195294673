/*
 * Collects triangles into one vertex array and one index array, and cuts the indices into batches
 * that share texture, blend mode and clip. Each add call asks batchFor for its batch before
 * appending, because a new batch takes the current index count as its start.
 */
#include "engine/render/DrawList.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clip_ = {};
}

Vertex DrawList::vertex(float x, float y, float u, float v, const Color& c) {
  // Clamping first keeps values outside 0..1 from wrapping in the byte; 0.5 becomes 128.
  const auto byte = [](float f) {
    return static_cast<std::uint8_t>(std::lround(clamp01(f) * 255));
  };
  return Vertex{x, y, byte(c.r), byte(c.g), byte(c.b), byte(c.a), u, v};
}

DrawBatch& DrawList::batchFor(TextureRef texture, BlendMode blend, int indexCount) {
  // Only the last batch may grow, which preserves drawing order: textures A, B, A make three
  // batches.
  if (batches_.empty() || !(batches_.back().texture == texture) || batches_.back().blend != blend ||
      !(batches_.back().clip == clip_)) {
    DrawBatch b;
    b.texture = texture;
    b.blend = blend;
    b.clip = clip_;
    b.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(b);
  }
  batches_.back().indexCount += indexCount;
  return batches_.back();
}

void DrawList::addQuad(TextureRef texture, BlendMode blend, const Vertex (&corners)[4]) {
  batchFor(texture, blend, 6);
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), corners, corners + 4);
  // Two triangles sharing the first-to-third corner diagonal; with base 4 the indices are 4, 5, 6,
  // 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3})
    indices_.push_back(base + i);
}

void DrawList::addTriangles(TextureRef texture, BlendMode blend,
                            const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  // Leaving before batchFor avoids an empty batch.
  if (indices.empty()) return;
  batchFor(texture, blend, static_cast<int>(indices.size()));
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices)
    indices_.push_back(base + i);
}

}  // namespace eng
