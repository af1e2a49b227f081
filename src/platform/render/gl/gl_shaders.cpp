/*
 * Holds the GLSL text for instanced meshes, line quads and a full-screen colour grade. Both scene
 * fragment shaders splice in the same fog function, so lines and meshes fade alike. The renderer
 * fills the uniforms by name, and OpenGL silently ignores a location it cannot find, so a name
 * changed here must change there too.
 */
#include "platform/render/gl/gl_shaders.hpp"

#include "platform/render/gl/gl_dialect.hpp"

namespace reef::render::gl {

namespace {
// Exponential-squared fog, the same formula as fog_visibility().
#define REEF_FOG_GLSL                                                 \
  "uniform int u_fog_enabled;\n"                                      \
  "uniform vec3 u_fog_color;\n"                                       \
  "uniform float u_fog_density;\n"                                    \
  "uniform vec3 u_camera_pos;\n"                                      \
  "vec3 apply_fog(vec3 color, vec3 world) {\n"                        \
  "  if (u_fog_enabled == 0) return color;\n"                         \
  "  float d = u_fog_density * length(world - u_camera_pos);\n"       \
  "  return mix(u_fog_color, color, clamp(exp(-d * d), 0.0, 1.0));\n" \
  "}\n"
}  // namespace

// The interpolated normal need not have unit length; the fragment shader normalises it. Tiling
// comes before offset: u 0.5 with tiling 4 and offset 0.25 gives 2.25, which a repeating texture
// samples at 0.25.
const char* const kMeshVertex = REEF_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_uv;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
  v_uv = a_uv * i_uv.xy + i_uv.zw;
  v_color = i_color;
  gl_Position = u_view_proj * world;
}
)";

// Surfaces facing away get ambient light only. With ambient 0.2, light 0.8 and facing 0.5, the
// albedo is scaled by 0.6. Unlit meshes skip this but still take fog.
const char* const kMeshFragment = REEF_GLSL_HEADER REEF_FOG_GLSL R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_unlit;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
  vec4 albedo = texture(u_texture, v_uv) * v_color;
  vec3 color = albedo.rgb;
  if (u_unlit == 0) {
    float facing = max(dot(normalize(v_normal), u_to_light), 0.0);
    color *= u_ambient + u_light_color * facing;
  }
  o_color = vec4(apply_fog(color, v_world), albedo.a);
}
)";

// Positions are already in world space, so there is no model matrix.
const char* const kLineVertex = REEF_GLSL_HEADER R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec4 v_color;
void main() {
  v_world = a_position;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Fog changes the colour but not the alpha, so a see-through line blends just as much at a
// distance.
const char* const kLineFragment = REEF_GLSL_HEADER REEF_FOG_GLSL R"(
in vec3 v_world;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = vec4(apply_fog(v_color.rgb, v_world), v_color.a); }
)";

// One triangle covering the screen, made from the vertex number alone.
const char* const kGradeVertex = REEF_GLSL_HEADER R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Contrast pivots on 0.5: at contrast 2, 0.7 becomes 0.9 and 0.3 becomes 0.1. Saturation 0 gives
// grey and 1 changes nothing. The tint comes last so that it can colour even a grey picture.
const char* const kGradeFragment = REEF_GLSL_HEADER R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec3 u_tint;
uniform float u_contrast;
uniform float u_saturation;
out vec4 o_color;
void main() {
  vec3 c = texture(u_source, v_uv).rgb;
  c = (c - 0.5) * u_contrast + 0.5;
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(luma), c, u_saturation) * u_tint;
  o_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

#undef REEF_FOG_GLSL

}  // namespace reef::render::gl
