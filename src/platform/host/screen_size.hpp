#pragma once
// The screen's size in pixels: an application service, kept up to date by the window (or the
// offscreen picture of a headless run).
namespace reef {

struct ScreenSize {
  int width = 1280;
  int height = 720;
};

}  // namespace reef
