#pragma once
// The daily-bonus panel: a row of day buttons, one per bonus of a fixed cycle. Only the next
// bonus's button can be pressed; once the waiting time has passed, pressing it pays the bonus,
// shows the reward dialog, moves the cycle on and starts a new wait of H hours. A label counts down
// meanwhile. The next claim time and the place in the cycle are saved.
#include <span>  // text.hpp uses std::span without including it
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/date_time.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/sequence.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

// What a bonus pays: only Coins (gold), Cash (gems, as it has always done) and Medikit pay.
enum class item_Type { None, Coins, Cash, Gems, Medikit, Armors, Missiles, AirStrikes };
std::span<const std::string_view> reef_enum_names(item_Type);

struct Get_Daily_Bonus {
  item_Type selected_Item = item_Type::None;
  int bonus_Quantity = 0;
  Ref<Button> bonus_Button;
  std::string bonus_day_string;
  Ref<Text> bonus_day_Text;
  Sprite noraml_Sprite;  // not yet claimed in this cycle
  Sprite claim_Sprite;   // claimed in this cycle
  Sprite reward_Sprite;  // shown in the reward dialog

  static void declare(RecordBuilder<Get_Daily_Bonus>& r) {
    r.field("selected_Item", &Get_Daily_Bonus::selected_Item);
    r.field("bonus_Quantity", &Get_Daily_Bonus::bonus_Quantity);
    r.field("bonus_Button", &Get_Daily_Bonus::bonus_Button);
    r.field("bonus_day_string", &Get_Daily_Bonus::bonus_day_string);
    r.field("bonus_day_Text", &Get_Daily_Bonus::bonus_day_Text);
    r.field("noraml_Sprite", &Get_Daily_Bonus::noraml_Sprite);
    r.field("claim_Sprite", &Get_Daily_Bonus::claim_Sprite);
    r.field("reward_Sprite", &Get_Daily_Bonus::reward_Sprite);
  }
};

class Daily_Reward : public Component {
 public:
  ObjectRef Cristmiss_Special;  // seasonal pop-up over the panel
  ObjectRef Daily_Bonus_Dialouge;
  ObjectRef Reward_Dialouge;
  Ref<Text> Reward_Text_Heading;
  Ref<Text> Reward_Text_Description;
  Ref<Image> Reward_Image;
  Ref<Text> remaining_Time;
  DateTime FutureDate;
  DateTime CurrentDate;
  int i_Years = 0, i_Months = 0, i_Days = 0, i_Hours = 0, i_Minutes = 0, i_Seconds = 0;
  std::string s_Years, s_Months, s_Days, s_Hours, s_Minutes, s_Seconds;
  bool canClaimReward = false;
  bool isrewardClaimed = false;
  bool isRewardedDialougeActive = true;  // false while a claim's reward dialog is open
  int button_Clicked_Id = 0;
  std::vector<Get_Daily_Bonus> ref_Get_Daily_Bonus;  // the cycle, in day order
  std::string stringFutureDate;
  DateTime TempFutureDate;

  // A day button's first binding: which bonus is pressed.
  void ButtonId(int iD);
  // A day button's second binding: the claim, with the waiting time in hours.
  void StartCounter(int hours);
  // Click operation of "Back" and "OK".
  void ButtonClicked(std::string name);
  // Shows the seasonal pop-up.
  void ref_OpenPoPUP();
  // "CurrentItem": the next bonus of the cycle, 0 when absent or outside the cycle.
  int Get_Reward_Item();
  // "CurrentItem" = Get_Reward_Item() + value.
  void Set_Reward_Item(int value);

  // Reads the saved claim time and draws the day buttons.
  void on_start() override;
  // The countdown label.
  void on_update() override;

 private:
  DateTime now();
  void SetDate();
  void HandlingTheBonuses();
  void RewardHandler();
  void addInventory(std::string_view ItemName);
  void CheckDailyBonus();
  void changeSprite();
  Sequence butttonClick(std::string name);
};

}  // namespace reef::game
