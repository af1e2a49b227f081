#pragma once
// The autoplayer's way through the whole game, as a person takes it: from the splash into the menu,
// the daily reward when it can be claimed, the next mission bought when the gold allows, the highest
// open mission and level chosen and started, the level played by the Autoplayer, then "Home" on the
// end panel and back to the menu, level after level. Every step is a tap through the InputPlayer,
// or a walk of the focus and A through a PadHand.
#include <string>
#include <vector>

#include "app/autoplayer.hpp"
#include "app/input_player.hpp"

namespace reef::app {

class RoadPlayer {
 public:
  // `levels`: the run ends in the menu after this many levels (0: never).
  // With `pad`, every widget is reached with the pad alone and the levels are played with it.
  RoadPlayer(Runtime& rt, InputPlayer& input, int levels, PadHand* pad = nullptr)
      : rt_(rt), input_(input), pad_(pad), levels_(levels) {}

  // Looks at the game and acts; call it before each frame, after InputPlayer::before_frame.
  void before_frame();

  bool finished() const { return finished_; }
  int levels_to_play() const { return levels_ > 0 ? levels_ : 1; }
  int levels_played() const { return played_; }
  int levels_won() const { return won_; }
  int missions_bought() const { return bought_; }

 private:
  void in_menu();
  void in_level();
  // Taps the active widget at `path` and waits a moment before the next step; false when missed.
  bool tap(const std::string& path);
  bool shown(const std::string& path) const;
  bool pad_busy() const { return pad_ && pad_->busy(); }
  bool daily_claimable() const;

  struct EndPanel {
    ObjectRef panel, home;
    bool complete;
  };

  Runtime& rt_;
  InputPlayer& input_;
  PadHand* pad_;
  Autoplayer level_player_{rt_, input_, pad_};
  int levels_;
  int played_ = 0, won_ = 0, bought_ = 0;
  double next_step_at_ = 0;  // real seconds
  uint64_t scene_loads_ = ~uint64_t(0);
  std::vector<EndPanel> panels_;  // of the current scene
  bool gameplay_ = false;         // the current scene has a head-up display
  bool daily_done_ = false;       // this visit of the menu
  bool purchase_done_ = false;    // this visit of the menu
  bool mission_chosen_ = false;   // this visit of the menu
  bool level_counted_ = false;    // the level's end panel has been counted
  bool left_level_ = false;       // "Home" has been tapped
  bool finished_ = false;
};

}  // namespace reef::app
