#pragma once
// A dialog whose buttons only close it, with the click sound and delay: the stand-in for dialogs
// whose own behaviour comes with services this build lacks (adverts, quitting, promotion).
#include <string>

#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef::game {

class DialogCloser : public Component {
 public:
  // Any button: sound, 0.1 s, then the dialog (this object) hides.
  void ButtonClicked(std::string name);
};

}  // namespace reef::game
