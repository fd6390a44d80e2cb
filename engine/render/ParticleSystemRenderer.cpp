/*
 * Turns the particles into one batch of quads. Draw takes the texture and its uv rectangle from
 * the sprite, or the whole default dot without one, and adds four vertices and six indices per
 * particle. Configure can replace the sprite by resource path.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"

namespace engine {

const std::shared_ptr<Texture>& ParticleSystemRenderer::DefaultParticleTexture() {
  // Built on the first call and shared by all renderers from then on.
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int SIZE = 32;
    auto texture = std::make_shared<Texture>("Default-Particle", SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives
        // 0.96875, so the dot is symmetric.
        float dx = (x + 0.5f) / SIZE * 2 - 1, dy = (y + 0.5f) / SIZE * 2 - 1;
        // 1 at the centre, 0 at distance 1; the clamp keeps the corners, which lie further out,
        // from going negative.
        float edge = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
        // Smoothstep eases the alpha at both ends: edge 0.25 gives about 0.16, 0.5 gives 0.5.
        texture->SetPixel(x, y, {1, 1, 1, edge * edge * (3 - 2 * edge)});
      }
    return texture;
  }();
  return dot;
}

void ParticleSystemRenderer::Draw(RenderContext& context) const {
  const ParticleSystem* system = GetComponent<ParticleSystem>();
  if (!system || system->particleCount() == 0) return;
  const Texture* texture = sprite_ ? sprite_->texture().get() : DefaultParticleTexture().get();
  Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  vertices.reserve(system->particles().size() * 4);
  indices.reserve(system->particles().size() * 6);
  for (const Particle& particle : system->particles()) {
    // Size is the full side of the quad: size 2 at (5, 5) spans 4 to 6 on both axes.
    float half = particle.size * 0.5f;
    Vec2 p = particle.position;
    Color32 color = Color32::From(particle.color);
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{p.x - half, p.y - half}, {uv.x, uv.y}, color});
    vertices.push_back({{p.x + half, p.y - half}, {uv.xMax(), uv.y}, color});
    vertices.push_back({{p.x + half, p.y + half}, {uv.xMax(), uv.yMax()}, color});
    vertices.push_back({{p.x - half, p.y + half}, {uv.x, uv.yMax()}, color});
    for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + k);
  }
  context.SetSortKey(sortKey());
  context.AddTriangles(vertices, indices, texture, materialOrNull(), &propertyBlock());
}

void ParticleSystemRenderer::Configure(const Properties& properties) {
  Renderer::Configure(properties);
  // Without the key the current sprite stays.
  if (properties.Has("sprite")) {
    std::string path = properties.String("sprite");
    sprite_ = Resources::Load<Sprite>(path);
    // A missing picture shows nothing; the object is still made.
    if (!sprite_) LogWarning(properties.Context() + ": no sprite \"" + path + "\"");
  }
}

}  // namespace engine
