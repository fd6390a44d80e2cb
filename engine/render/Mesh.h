#pragma once
// Triangles with per-vertex texture coordinates and colours, in the local
// space of the object that draws them. Missing texture coordinates read as
// (0, 0) and missing colours as white.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  // For meshes rewritten every frame: the same vertices, changed in place.
  std::span<Vec3> mutableVertices() { return vertices_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& triangles() const { return triangles_; }

  void SetVertices(std::vector<Vec3> vertices) { vertices_ = std::move(vertices); }
  void SetUVs(std::vector<Vec2> uv) { uv_ = std::move(uv); }
  void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
  // Three indices per triangle into the vertices (checked when drawn).
  void SetTriangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
  void Clear() { vertices_.clear(), uv_.clear(), colors_.clear(), triangles_.clear(); }

  // Whether every index names a vertex and the count is a multiple of three.
  bool IsValid() const;

 private:
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
};

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter)

 public:
  MeshFilter() = default;
  // A copy shares the mesh, as copies of a scene object do.
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  // Draws the MeshFilter's mesh with the material's "_MainTex"; a mesh with a
  // bad index is logged once and skipped.
  void Draw(RenderContext& context) const override;

 private:
  mutable const Mesh* reported_ = nullptr;
};

}  // namespace engine
