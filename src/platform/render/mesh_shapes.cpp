// Procedural meshes. Each shape adds its triangles through `Builder::triangle`, which winds them to
// face along their vertex normals, so winding mistakes cannot creep in shape by shape.
#include <algorithm>
#include <cmath>

#include "platform/render/mesh_data.hpp"

namespace reef::render {

namespace {

struct Builder {
  MeshData mesh;

  uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.vertices.push_back({position, normal.normalized(), uv});
    return uint32_t(mesh.vertices.size() - 1);
  }

  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh.vertices;
    Vec3 facing = cross(v[b].position - v[a].position, v[c].position - v[a].position);
    Vec3 normal = v[a].normal + v[b].normal + v[c].normal;
    if (dot(facing, normal) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }

  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

  // Rows of `columns + 1` vertices each (the seam column repeats for its own UV), joined row to row.
  void join_rows(uint32_t first, int rows, int columns) {
    uint32_t stride = uint32_t(columns + 1);
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        uint32_t a = first + uint32_t(r) * stride + uint32_t(c);
        quad(a, a + 1, a + 1 + stride, a + stride);
      }
  }

  // A flat disc at height `y` facing up or down, as a fan around its centre.
  void disc(float radius, float y, bool up, int segments) {
    Vec3 normal = up ? Vec3::up() : Vec3::down();
    uint32_t centre = vertex({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t first = uint32_t(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * float(s) / float(segments);
      float x = std::cos(a), z = std::sin(a);
      vertex({x * radius, y, z * radius}, normal, {0.5f + x * 0.5f, 0.5f - z * 0.5f});
    }
    for (int s = 0; s < segments; ++s) triangle(centre, first + uint32_t(s), first + uint32_t(s) + 1);
  }
};

Vec3 around(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

}  // namespace

MeshData mesh_box(Vec3 size) {
  Builder b;
  Vec3 h = size * 0.5f;
  // Each face: its normal, and the directions of the picture's right and down on it.
  struct Face {
    Vec3 normal, right, down;
  };
  const Face faces[] = {
      {Vec3::forward(), Vec3::left(), Vec3::down()},  {Vec3::back(), Vec3::right(), Vec3::down()},
      {Vec3::right(), Vec3::forward(), Vec3::down()}, {Vec3::left(), Vec3::back(), Vec3::down()},
      {Vec3::up(), Vec3::right(), Vec3::back()},      {Vec3::down(), Vec3::right(), Vec3::forward()},
  };
  for (const Face& f : faces) {
    Vec3 centre = scale(f.normal, h), right = scale(f.right, h), down = scale(f.down, h);
    uint32_t a = b.vertex(centre - right - down, f.normal, {0, 0});
    uint32_t c = b.vertex(centre + right - down, f.normal, {1, 0});
    uint32_t d = b.vertex(centre + right + down, f.normal, {1, 1});
    uint32_t e = b.vertex(centre - right + down, f.normal, {0, 1});
    b.quad(a, c, d, e);
  }
  return std::move(b.mesh);
}

MeshData mesh_sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float polar = kPi * float(r) / float(rings);
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * float(s) / float(segments);
      Vec3 n = around(a) * std::sin(polar) + Vec3::up() * std::cos(polar);
      b.vertex(n * radius, n, {float(s) / float(segments), float(r) / float(rings)});
    }
  }
  b.join_rows(0, rings + 1, segments);
  return std::move(b.mesh);
}

MeshData mesh_capsule(float radius, float height, int segments, int cap_rings) {
  segments = std::max(segments, 3);
  cap_rings = std::max(cap_rings, 1);
  float reach = std::max(height * 0.5f - radius, 0.0f);  // centre of each cap's sphere
  float total = 2 * (reach + radius);
  Builder b;
  int rows = 0;
  // Top cap down to its equator, then the bottom cap from its equator: the band between is the body.
  for (int cap = 0; cap < 2; ++cap)
    for (int r = 0; r <= cap_rings; ++r, ++rows) {
      float polar = kPi * 0.5f * (float(cap) + float(r) / float(cap_rings));
      float centre_y = cap == 0 ? reach : -reach;
      for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        Vec3 n = around(a) * std::sin(polar) + Vec3::up() * std::cos(polar);
        Vec3 p = n * radius + Vec3{0, centre_y, 0};
        b.vertex(p, n, {float(s) / float(segments), (total * 0.5f - p.y) / total});
      }
    }
  b.join_rows(0, rows, segments);
  return std::move(b.mesh);
}

MeshData mesh_cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float h = height * 0.5f;
  for (int row = 0; row < 2; ++row)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * float(s) / float(segments);
      Vec3 n = around(a);
      b.vertex(n * radius + Vec3{0, row == 0 ? h : -h, 0}, n, {float(s) / float(segments), float(row)});
    }
  b.join_rows(0, 2, segments);
  b.disc(radius, h, true, segments);
  b.disc(radius, -h, false, segments);
  return std::move(b.mesh);
}

MeshData mesh_cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float h = height * 0.5f;
  // The side's normal leans up by the slope; the tip gets one vertex per segment so each strip of
  // the side keeps its own normal there.
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * float(s) / float(segments), a1 = 2 * kPi * float(s + 1) / float(segments);
    auto slanted = [&](float a) { return around(a) * height + Vec3::up() * radius; };
    float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
    uint32_t tip = b.vertex({0, h, 0}, slanted((a0 + a1) * 0.5f), {(u0 + u1) * 0.5f, 0});
    uint32_t p0 = b.vertex(around(a0) * radius + Vec3{0, -h, 0}, slanted(a0), {u0, 1});
    uint32_t p1 = b.vertex(around(a1) * radius + Vec3{0, -h, 0}, slanted(a1), {u1, 1});
    b.triangle(tip, p0, p1);
  }
  b.disc(radius, -h, false, segments);
  return std::move(b.mesh);
}

MeshData mesh_plane(Vec2 size) {
  Builder b;
  float x = size.x * 0.5f, z = size.y * 0.5f;
  uint32_t a = b.vertex({-x, 0, z}, Vec3::up(), {0, 0});
  uint32_t c = b.vertex({x, 0, z}, Vec3::up(), {1, 0});
  uint32_t d = b.vertex({x, 0, -z}, Vec3::up(), {1, 1});
  uint32_t e = b.vertex({-x, 0, -z}, Vec3::up(), {0, 1});
  b.quad(a, c, d, e);
  return std::move(b.mesh);
}

MeshData mesh_quad(Vec2 size) {
  Builder b;
  float x = size.x * 0.5f, y = size.y * 0.5f;
  uint32_t a = b.vertex({-x, y, 0}, Vec3::back(), {0, 0});
  uint32_t c = b.vertex({x, y, 0}, Vec3::back(), {1, 0});
  uint32_t d = b.vertex({x, -y, 0}, Vec3::back(), {1, 1});
  uint32_t e = b.vertex({-x, -y, 0}, Vec3::back(), {0, 1});
  b.quad(a, c, d, e);
  return std::move(b.mesh);
}

}  // namespace reef::render
