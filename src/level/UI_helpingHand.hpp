#pragma once
// The bomb-defusing display: while shown, its fill grows by loading_value every frame and the
// text reads the percentage; once full, the display hides and empties itself.
#include <span>  // text.hpp uses std::span without including it

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class UI_helpingHand : public Component {
 public:
  float loading_value = 0;  // fill per frame
  Ref<Image> helpingHand;
  Ref<Image> helping_Loader;  // its parent object is the display shown and hidden
  Ref<Text> ref_healing;
  bool isFinished = false;

  void show_helpingLoader();
  void reset_helpingLoader();
  // The percentage shown for a fill: rounded to the nearest whole number, halves to even.
  static int percent_of(float fill);

  void on_start() override;
  void on_update() override;

 private:
  SceneObject* display() const;
};

}  // namespace reef::game
