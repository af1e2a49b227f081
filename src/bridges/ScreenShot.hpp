#pragma once
// Pictures of the running game for the developer: each press of "k" saves the screen as
// <data folder>/screenshots/testscreen-N.png, N counting from 0 in every run (a new run writes
// over the last run's pictures).
#include "platform/runtime/component.hpp"

namespace reef::game {

class ScreenShot : public Component {
 public:
  int count = 0;  // the number of the next file; it moves on only when a file was written

  // Starts the capture sequence.
  void ScreenshotEncode();

  void on_update() override;

 private:
  Sequence capture();
};

}  // namespace reef::game
