#pragma once
// GLSL 3.30 sources of the renderer's three programs.

namespace reef::render::gl {

// Lit or unlit textured meshes, one instance per draw: model matrix, normal matrix, colour and
// UV tiling/offset come per instance so a whole batch is a single draw call.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Camera-facing line quads, coloured per vertex.
extern const char* const kLineVertex;
extern const char* const kLineFragment;
// Full-screen colour grading of the offscreen picture.
extern const char* const kGradeVertex;
extern const char* const kGradeFragment;

// Vertex attribute locations shared by the mesh program and the mesh vertex arrays.
enum Attribute : unsigned {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kModel0 = 3,   // .. 6: model matrix columns
  kNormal0 = 7,  // .. 9: normal matrix columns
  kColor = 10,
  kUvTransform = 11,  // xy tiling, zw offset
  kLineColor = 1,
};

}  // namespace reef::render::gl
