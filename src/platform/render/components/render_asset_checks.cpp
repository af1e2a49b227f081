// How --validate loads pictures and models: as the renderer does, with its default caps.
#include "platform/render/gltf_model.hpp"
#include "platform/render/pixel_image.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/asset_checks.hpp"

namespace reef {

namespace {

// The dimension cap comes from a default-constructed RenderSettings, so changing that default
// changes validation too; SIZE_MAX leaves the first limit effectively open.
render::ImageLimits renderer_limits() { return {SIZE_MAX, render::RenderSettings{}.image_max_dimension}; }

// An empty result means the file passed; otherwise the text carries the loader's own error.
std::optional<std::string> check_picture(const std::filesystem::path& file) {
  render::DecodedImage d = render::image_load(file.string(), renderer_limits());
  if (d.image) return std::nullopt;
  return "picture cannot be read: " + d.error;
}

std::optional<std::string> check_model(const std::filesystem::path& file) {
  render::LoadedModel m = render::gltf_load(file.string(), renderer_limits());
  if (m.model) return std::nullopt;
  return "model cannot be read: " + m.error;
}

// Exists for its initialiser, which registers the checks during static initialisation. The &&
// chain stops at the first registration that returns false.
[[maybe_unused]] const bool registered =
    register_asset_check(".png", check_picture) && register_asset_check(".jpg", check_picture) &&
    register_asset_check(".jpeg", check_picture) && register_asset_check(".gltf", check_model) &&
    register_asset_check(".glb", check_model);

}  // namespace

}  // namespace reef
