#pragma once
// Sample: counts the clicks bound to its Click operation and shows the count in a text; each click
// also tints an image, so a picture shows that the button reacted.
#include "platform/runtime/component.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::samples {

class ClickCounter : public Component {
 public:
  Ref<Text> label;
  Ref<Image> lamp;
  int clicks = 0;
  void Click();
};

}  // namespace reef::samples
