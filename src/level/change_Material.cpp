/*
 * Picks one entry of `ref_matType` at random on start and copies its look onto the first mesh
 * renderer found in the object or its children.
 */
#include "level/change_Material.hpp"

#include "platform/render/components/mesh_renderer.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void change_Material::on_start() {
  MeshRenderer* mesh = object().get_component_in_children<MeshRenderer>();
  // An empty list has no valid index to draw, so the mesh keeps its look.
  if (!mesh || ref_matType.empty()) return;
  const MeshMaterial& m =
      ref_matType[static_cast<size_t>(runtime().random().range(0, static_cast<int>(ref_matType.size())))];
  mesh->texture = m.texture;
  mesh->tiling = m.tiling;
  mesh->color = m.color;
}

REEF_COMPONENT(change_Material) { t.field("ref_matType", &change_Material::ref_matType); }

}  // namespace reef::game
