/*
 * Pays a cycle of bonuses, one per waiting period, and keeps the next claim time and the cycle
 * position in the saved preferences. A press arrives as two calls: ButtonId records the entry,
 * then StartCounter checks the clock and either shows a refusal or saves the new time, moves the
 * cycle on, redraws the buttons and pays. on_start loads the saved time into FutureDate, which
 * on_update compares with the clock. button_Clicked_Id ties the steps of a claim together, and
 * isRewardedDialougeActive holds the countdown label still until OK is clicked.
 */
#include "progress/Daily_Reward.hpp"

#include <array>
#include <charconv>

#include "core/Game_Controller.hpp"
#include "core/button_click.hpp"
#include "core/checked_index.hpp"
#include "core/game_prefs.hpp"
#include "core/save_keys.hpp"
#include "core/widget_helpers.hpp"
#include "platform/runtime/registry.hpp"
#include "progress/Store_Inventroy.hpp"
#include "progress/claim_date.hpp"
#include "progress/game_clock.hpp"
#include "progress/stored_amount.hpp"

namespace reef::game {

namespace {

constexpr std::string_view kFutureDate = "FutureDate";
constexpr std::string_view kCurrentItem = "CurrentItem";
// Indexed by the value of item_Type, so the order must match the enumerators; addInventory
// compares against these same spellings.
constexpr std::array<std::string_view, 8> kItemNames = {"None",    "Coins",  "Cash",     "Gems",
                                                        "Medikit", "Armors", "Missiles", "AirStrikes"};

int parse_int(const std::string& text) {
  // Stays 0 when the text does not start with a number or the number does not fit an int.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void show_image(const Ref<Image>& image, bool on) {
  if (Image* i = image.get()) i->object().set_active(on);
}

}  // namespace

std::span<const std::string_view> reef_enum_names(item_Type) { return kItemNames; }

DateTime Daily_Reward::now() { return game_clock(runtime()).now(); }

int Daily_Reward::Get_Reward_Item() {
  const int c = game_prefs(runtime()).get_int(kCurrentItem, 0);
  if (c >= 0 && static_cast<size_t>(c) < ref_Get_Daily_Bonus.size()) return c;
  // A stored 0 gets here just when the cycle is empty, which is no fault of the save, so it is not
  // logged.
  if (c != 0)
    runtime().log().error(
        "Daily_Reward on \"{}\": saved CurrentItem {} is outside the cycle of {}; reading 0", object().path(),
        c, ref_Get_Daily_Bonus.size());
  return 0;
}

void Daily_Reward::Set_Reward_Item(int value) {
  // Adds to the checked position, not the raw saved one: a saved 9 in a cycle of 7 reads as 0, so
  // a value of 1 stores 1.
  game_prefs(runtime()).set_int(kCurrentItem, Get_Reward_Item() + value);
}

void Daily_Reward::on_start() {
  button_Clicked_Id = 0;
  isRewardedDialougeActive = true;
  show(Reward_Dialouge, false);
  show_image(Reward_Image, false);
  stringFutureDate = game_prefs(runtime()).get_string(kFutureDate, "");
  // A missing or unreadable date becomes the earliest one, so the bonus can be claimed at once.
  TempFutureDate = parse_claim_date(stringFutureDate).value_or(DateTime::min_value());
  CurrentDate = now();
  FutureDate = TempFutureDate;
  CheckDailyBonus();
}

void Daily_Reward::on_update() {
  CurrentDate = now();
  // Strictly later, as in StartCounter: at the exact claim time the wait still counts as running.
  if (CurrentDate > FutureDate) {
    canClaimReward = true;
    write(remaining_Time, "You Can Claim Reward");
  } else if (isRewardedDialougeActive) {
    const TimeSpan d = FutureDate - CurrentDate;
    write(remaining_Time, "Remaining Time " + std::to_string(d.hours()) + ":" + std::to_string(d.minutes()) +
                              ":" + std::to_string(d.seconds()));
    canClaimReward = false;
  }
}

void Daily_Reward::CheckDailyBonus() {
  const int c = Get_Reward_Item();
  for (size_t i = 0; i < ref_Get_Daily_Bonus.size(); ++i) {
    Get_Daily_Bonus& bonus = ref_Get_Daily_Bonus[i];
    if (Button* button = bonus.bonus_Button.get()) button->interactable = static_cast<int>(i) == c;
    write(bonus.bonus_day_Text, bonus.bonus_day_string);
  }
  changeSprite();
}

void Daily_Reward::changeSprite() {
  const int c = Get_Reward_Item();
  for (size_t i = 0; i < ref_Get_Daily_Bonus.size(); ++i) {
    const Get_Daily_Bonus& bonus = ref_Get_Daily_Bonus[i];
    Button* button = bonus.bonus_Button.get();
    const bool claimed = static_cast<int>(i) < c;
    set_picture(button ? &button->object() : nullptr, claimed ? bonus.claim_Sprite : bonus.noraml_Sprite);
    // The last claimed entry wins: with c = 3, entries 0 to 2 show claim_Sprite and the dialog
    // picture ends as that of entry 2.
    if (Image* reward = Reward_Image.get(); reward && claimed) reward->sprite = bonus.reward_Sprite;
  }
}

void Daily_Reward::ButtonId(int iD) {
  button_Clicked_Id = iD;
  runtime().log().info("The button id = {}", iD);
}

void Daily_Reward::StartCounter(int hours) {
  Get_Daily_Bonus* bonus =
      checked_entry(*this, ref_Get_Daily_Bonus, button_Clicked_Id, "ref_Get_Daily_Bonus");
  // Past this check button_Clicked_Id is a valid index, which RewardHandler and addInventory rely
  // on when they index without a check.
  if (!bonus) return;
  play_button_sound(runtime());
  // The time itself decides, not the label's flag: an open reward dialog must not pay twice.
  if (!(now() > FutureDate)) {
    isrewardClaimed = false;
    RewardHandler();
    return;
  }
  // SetDate writes a new time only when the saved one is empty, so it must be cleared first.
  game_prefs(runtime()).set_string(kFutureDate, "");
  FutureDate = now().add_seconds(static_cast<double>(hours) * 3600.0);
  // Taken apart into whole units for SetDate to rebuild: 24 hours after 10:15:30.7 becomes
  // 10:15:30 on the next day.
  s_Years = std::to_string(FutureDate.year());
  s_Months = std::to_string(FutureDate.month());
  s_Days = std::to_string(FutureDate.day());
  s_Hours = std::to_string(FutureDate.hour());
  s_Minutes = std::to_string(FutureDate.minute());
  s_Seconds = std::to_string(FutureDate.second());
  i_Years = parse_int(s_Years);
  i_Months = parse_int(s_Months);
  i_Days = parse_int(s_Days);
  i_Hours = parse_int(s_Hours);
  i_Minutes = parse_int(s_Minutes);
  i_Seconds = parse_int(s_Seconds);
  SetDate();
  HandlingTheBonuses();
  // Must follow HandlingTheBonuses, since it reads the new position to choose which button to
  // enable.
  CheckDailyBonus();
  // The picture of the bonus just paid, also when the cycle starts over.
  if (Image* reward = Reward_Image.get()) reward->sprite = bonus->reward_Sprite;
  addInventory(kItemNames[static_cast<size_t>(bonus->selected_Item)]);
}

void Daily_Reward::SetDate() {
  KeyValueStore& prefs = game_prefs(runtime());
  if (prefs.get_string(kFutureDate, "").empty()) {
    // Whole seconds: the fraction is dropped.
    FutureDate =
        DateTime::from_parts(i_Years, i_Months, i_Days, i_Hours, i_Minutes, i_Seconds).value_or(FutureDate);
    prefs.set_string(kFutureDate, format_claim_date(FutureDate));
  }
  // Reading back the saved text keeps the running wait equal to the one a restart would load.
  stringFutureDate = prefs.get_string(kFutureDate, "");
  if (std::optional<DateTime> read = parse_claim_date(stringFutureDate)) {
    TempFutureDate = *read;
    FutureDate = TempFutureDate;
  }
}

void Daily_Reward::HandlingTheBonuses() {
  const int n = static_cast<int>(ref_Get_Daily_Bonus.size());
  // The last entry wraps to the first: in a cycle of 7, position 6 is followed by 0.
  if (Get_Reward_Item() == n - 1)
    game_prefs(runtime()).set_int(kCurrentItem, 0);
  else
    Set_Reward_Item(1);
  isrewardClaimed = true;
  RewardHandler();
}

void Daily_Reward::RewardHandler() {
  show(Reward_Dialouge, true);
  if (isrewardClaimed) {
    show_image(Reward_Image, true);
    write(Reward_Text_Heading, "Congratulations");
    const int q = ref_Get_Daily_Bonus[static_cast<size_t>(button_Clicked_Id)].bonus_Quantity;
    write(Reward_Text_Description,
          "You have awarded with " + std::to_string(q) + " coins.Please Come Back Soon. Thanks!");
    // Stops the countdown text until OK is clicked. The refusal branch leaves the flag as it is,
    // so a running countdown goes on behind that dialog.
    isRewardedDialougeActive = false;
  } else {
    show_image(Reward_Image, false);
    write(Reward_Text_Heading, "Failed");
    write(Reward_Text_Description, "Please Wait Till Time Is End. Thanks!");
  }
}

void Daily_Reward::addInventory(std::string_view ItemName) {
  const int q = ref_Get_Daily_Bonus[static_cast<size_t>(button_Clicked_Id)].bonus_Quantity;
  Store_Inventroy* inventory = Game_Controller::Instance(runtime()).ref_Store_Inventory.get();
  KeyValueStore& prefs = game_prefs(runtime());
  if (ItemName == "Coins") {
    // The inventory's setters add to the saved amount and also refresh the display; without an
    // inventory the amount goes straight to the save.
    if (inventory)
      inventory->Set_Total_Gold(q);
    else
      add_positive(prefs, keys::Gold, q);
  } else if (ItemName == "Cash") {
    if (inventory)
      inventory->Set_Total_Gems(q);
    else
      add_positive(prefs, keys::Gems, q);
  } else if (ItemName == "Medikit") {
    if (inventory)
      inventory->Set_Madikit(q);
    else
      add_positive(prefs, keys::Madikit, q);
  }
}

void Daily_Reward::ButtonClicked(std::string name) { start_sequence(butttonClick(std::move(name))); }

Sequence Daily_Reward::butttonClick(std::string name) {
  // The action keeps its own copy of name, because the parameter is gone once this function
  // returns.
  return button_sequence(runtime(), true, [this, name] {
    if (name == "Back") {
      show(Daily_Bonus_Dialouge, false);
      show(Cristmiss_Special, false);
    } else if (name == "OK") {
      show(Reward_Dialouge, false);
      isRewardedDialougeActive = true;
    }
  });
}

void Daily_Reward::ref_OpenPoPUP() { show(Cristmiss_Special, true); }

REEF_COMPONENT(Daily_Reward) {
  t.field("Cristmiss_Special", &Daily_Reward::Cristmiss_Special);
  t.field("Daily_Bonus_Dialouge", &Daily_Reward::Daily_Bonus_Dialouge);
  t.field("Reward_Dialouge", &Daily_Reward::Reward_Dialouge);
  t.field("Reward_Text_Heading", &Daily_Reward::Reward_Text_Heading);
  t.field("Reward_Text_Description", &Daily_Reward::Reward_Text_Description);
  t.field("Reward_Image", &Daily_Reward::Reward_Image);
  t.field("remaining_Time", &Daily_Reward::remaining_Time);
  t.field("ref_Get_Daily_Bonus", &Daily_Reward::ref_Get_Daily_Bonus);
  t.op("ButtonId", &Daily_Reward::ButtonId);
  t.op("StartCounter", &Daily_Reward::StartCounter);
  t.op("ButtonClicked", &Daily_Reward::ButtonClicked);
  t.op("ref_OpenPoPUP", &Daily_Reward::ref_OpenPoPUP);
  t.op("Get_Reward_Item", &Daily_Reward::Get_Reward_Item);
  t.op("Set_Reward_Item", &Daily_Reward::Set_Reward_Item);
}

}  // namespace reef::game
