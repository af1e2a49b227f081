#pragma once
// The mission list: shows which missions are open, sells a locked one for gold, and on an open one
// records the choice in the hub and opens the level list (screen 2).
#include <span>  // text.hpp uses std::span without including it
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/sequence.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

struct Missions_Meta {
  ObjectRef ref_mission;  // the mission's button
  ObjectRef ref_lockImg;  // shown over a locked mission
  bool is_Available = false;
  int price = 0;  // gold, while locked

  static void declare(RecordBuilder<Missions_Meta>& r) {
    r.field("ref_mission", &Missions_Meta::ref_mission);
    r.field("ref_lockImg", &Missions_Meta::ref_lockImg);
    r.field("is_Available", &Missions_Meta::is_Available);
    r.field("price", &Missions_Meta::price);
  }
};

class Mission_SelectionUI : public Component {
 public:
  int availableMissions = 1;
  ObjectRef ref_popUP;  // the message after trying a locked mission
  Ref<Text> ref_heading;
  Ref<Text> ref_msg;
  std::vector<Missions_Meta> ref_total_missions;  // mission n is entry n - 1

  // Click operation of mission button missionNO (from 1).
  void ButtonClicked(int missionNO);
  // The message's close button: sound, then hidden at once.
  void Disable_POPUP();

  // availableMissions from the saved unlocks.
  void on_create() override;
  // Hides the message.
  void on_enable() override;
  // Registers in the hub with the mission count, then draws the locks.
  void on_start() override;

 private:
  Sequence butttonClick(int missionNO);
  void act(int missionNO);
  void buy(Missions_Meta& mission, int missionNO);
};

}  // namespace reef::game
