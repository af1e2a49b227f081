#pragma once
// The gameplay canvas's own, simpler pause, resume, leave and restart buttons and its delayed show
// of the complete and failed panels. It keeps no game status.
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"

namespace reef::game {

class GamePlayCanvasPanel : public Component {
 public:
  ObjectRef ref_LoadingScreen;
  std::vector<ObjectRef> ref_gameStatusPanel;  // [0] paused, [1] complete, [2] failed

  void GameCompleted();
  void GameFailed();
  void GameCompleteVoiceOver();
  void GameComplete();
  void GameFail();
  void ResetTime();
  void ButtonClicked(std::string name);
  void StartGame() {}

  void on_create() override;
  void on_start() override;

 private:
  Sequence butttonClick(std::string name);
  void act(const std::string& name);
};

}  // namespace reef::game
