#pragma once
// Rendering in the frame: the window's events go to the input service, the main camera's view of
// every mesh renderer and line renderer is drawn with the scene's light and fog, the widgets are
// painted over it, and the frame is shown (and saved as a picture when asked).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render.hpp"
#include "platform/render/shot_folder.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class Log;

class RenderSystem : public System {
 public:
  RenderSystem(std::unique_ptr<render::Renderer> renderer, std::string assets_root);
  ~RenderSystem() override;
  render::Renderer& renderer() { return *renderer_; }

  // Saves a numbered picture into `folder` every `seconds` of real time, which runs on while a
  // paused game stops its own clock (0: never).
  void save_pictures_every(double seconds, std::string folder, Log& log);
  // Hands the frame now being finished, as 8-bit RGB rows top-down, to `receiver` once it is shown.
  // False when nothing is drawn (no picture will come).
  bool capture_frame(std::function<void(const render::Image&)> receiver);
  // Draws the widgets over the 3D picture (the painter hooks in here).
  void set_overlay(std::function<void(Runtime&)> draw) { overlay_ = std::move(draw); }

  render::TextureId texture(const std::string& asset_path);
  render::MeshId shape_mesh(const std::string& name);
  render::ModelId model(const std::string& asset_path);

  void poll_input(Runtime& rt) override;
  void render_scene(Runtime& rt) override;
  void render_widgets(Runtime& rt) override;
  void present(Runtime& rt) override;

  int pictures_saved() const { return pictures_saved_; }

 private:
  std::unique_ptr<render::Renderer> renderer_;
  std::string assets_root_;
  std::map<std::string, render::TextureId, std::less<>> textures_;
  std::map<std::string, render::MeshId, std::less<>> shapes_;
  std::map<std::string, render::ModelId, std::less<>> models_;
  std::function<void(Runtime&)> overlay_;
  std::unique_ptr<render::ShotFolder> shots_;
  double shot_every_ = 0;
  double next_shot_ = 0;
  bool capture_this_frame_ = false;
  std::vector<std::function<void(const render::Image&)>> capture_receivers_;
  int pictures_saved_ = 0;
};

RenderSystem* render_system(Runtime& rt);

}  // namespace reef
