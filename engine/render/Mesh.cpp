/*
 * Checks a mesh's triangle list and submits the mesh in world space. Draw validates before it uses
 * an index and copies the vertices on each call, so changes made in place show at the next draw.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

bool Mesh::IsValid() const {
  if (triangles_.size() % 3 != 0) return false;
  for (int index : triangles_) {
    // The negative test goes first, as the cast would wrap such an index to a huge value.
    if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) return false;
  }
  return true;
}

void MeshRenderer::Draw(RenderContext& context) const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh().get() : nullptr;
  if (!mesh || mesh->triangles().empty()) return;
  if (!mesh->IsValid()) {
    // Remembers the last bad mesh by address, only for comparison: the same mesh is not logged
    // again on every draw, but switching to another bad one is.
    if (reported_ != mesh) {
      LogError("MeshRenderer: mesh \"" + mesh->name() + "\" on " + gameObject()->name() +
               " has a triangle index outside its vertices; not drawn");
      reported_ = mesh;
    }
    return;
  }
  Affine2 toWorld = WorldAffine(*transform());
  const auto& positions = mesh->vertices();
  const auto& uv = mesh->uv();
  const auto& colors = mesh->colors();
  std::vector<Vertex> vertices(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    vertices[i].position = toWorld.Apply(positions[i].xy());
    vertices[i].uv = i < uv.size() ? uv[i] : Vec2{0, 0};
    vertices[i].color = Color32::From(i < colors.size() ? colors[i] : Color::White());
  }
  std::vector<std::uint32_t> indices(mesh->triangles().begin(), mesh->triangles().end());
  context.SetSortKey(sortKey());
  context.AddTriangles(vertices, indices, nullptr, materialOrNull(), &propertyBlock());
}

}  // namespace engine
