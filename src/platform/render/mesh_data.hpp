#pragma once
// Triangle meshes on the CPU side, before upload. Front faces wind clockwise seen from outside
// (left-handed world), so for every triangle cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"

namespace reef::render {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;  // v grows downward through the picture, as in glTF
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

// Centred on the origin, `size` across on each axis.
MeshData mesh_box(Vec3 size = Vec3::one());
MeshData mesh_sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y, `height` tip to tip (at least the two caps), like a standing character.
MeshData mesh_capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int cap_rings = 8);
// Along Y, centred, with flat caps.
MeshData mesh_cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Base on y = -height/2, tip on y = +height/2.
MeshData mesh_cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// In the XZ plane facing +Y, `size` across; `size.y` is its depth along Z.
MeshData mesh_plane(Vec2 size = {10, 10});
// In the XY plane facing -Z (toward a camera that looks along +Z), `size` across.
MeshData mesh_quad(Vec2 size = {1, 1});

}  // namespace reef::render
