#pragma once
// Cross-promotion: downloads a promotion picture when it starts, shows it, and asks the
// daily-reward panel for its pop-up. A failed download keeps the scene's own picture; the pop-up
// is asked for either way.
#include <string>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

class ExampleClass : public Component {
 public:
  Ref<Image> img;
  ObjectRef target;  // receives "ref_OpenPoPUP"; it must answer
  std::string url;   // set from the settings on start

  void on_start() override;
  void on_destroy() override;

 private:
  Sequence download();

  Sprite shown_;
};

}  // namespace reef::game
