// The daily bonus on a manual clock: the cycle of three bonuses over three days, the countdown
// label, claims that come too early (also with the reward dialog still open), and odd saves.
#include "progress/Daily_Reward.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/clock/manual_clock.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/image.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Builds the child Day<i> of the panel. A click runs two actions in the listed order: ButtonId
// with this index, then StartCounter with the wait in hours. The object name and its Caption child
// must match the paths that bonus() writes, or the references in the scene point at nothing.
std::string day(int i) {
  const std::string n = std::to_string(i);
  // The %H% mark stands without quotes, so once daily_scene() has put the hours in its place the
  // argument is a JSON number.
  return R"({"name": "Day)" + n + R"(", "components": [{"type": "Image"}, {"type": "Button", "on_click": [
      {"target": "@Panel", "type": "Daily_Reward", "op": "ButtonId", "arg": )" +
         n + R"(},
      {"target": "@Panel", "type": "Daily_Reward", "op": "StartCounter", "arg": %H%}]}],
    "children": [{"name": "Caption", "components": [{"type": "Text"}]}]})";
}

// Builds one entry of the panel's bonus list. The index counts from 0 but the visible day counts
// from 1: bonus(1, ...) refers to Day1 and captions it "Day 2".
std::string bonus(int i, const char* kind, int q, const char* picture) {
  const std::string n = std::to_string(i);
  return R"({"selected_Item": ")" + std::string(kind) + R"(", "bonus_Quantity": )" + std::to_string(q) +
         R"(, "bonus_Button": "@Panel/Day)" + n + R"(", "bonus_day_string": "Day )" + std::to_string(i + 1) +
         R"(", "bonus_day_Text": "@Panel/Day)" + n + R"(/Caption", "noraml_Sprite": "textures/white.png",
         "claim_Sprite": "textures/checker.png", "reward_Sprite": ")" +
         picture + R"("})";
}

// No inventory in this scene: the bonuses go straight to their keys.
std::string daily_scene(int hours) {
  // The three bonuses stand in the same order as Day0 to Day2. Their kinds and amounts all differ
  // (100, 5 and 2), so a payment from the wrong entry shows up in the checks.
  std::string s = R"({"objects": [{"name": "Panel", "components": [{"type": "Daily_Reward",
      "Cristmiss_Special": "@Panel/Special", "Daily_Bonus_Dialouge": "@Panel",
      "Reward_Dialouge": "@Panel/Reward", "Reward_Text_Heading": "@Panel/Reward/Heading",
      "Reward_Text_Description": "@Panel/Reward/Description", "Reward_Image": "@Panel/Reward/Picture",
      "remaining_Time": "@Panel/Remaining", "ref_Get_Daily_Bonus": [)" +
                  bonus(0, "Coins", 100, "textures/grass.png") + "," +
                  bonus(1, "Cash", 5, "textures/sand.png") + "," +
                  bonus(2, "Medikit", 2, "textures/button.png") + R"(]}], "children": [
      )" + day(0) +
                  "," + day(1) + "," + day(2) + R"(,
      {"name": "Remaining", "components": [{"type": "Text"}]},
      {"name": "Special", "active": false},
      {"name": "Reward", "children": [
        {"name": "Heading", "components": [{"type": "Text"}]},
        {"name": "Description", "components": [{"type": "Text"}]},
        {"name": "Picture", "components": [{"type": "Image"}]}]}]}]})";
  // Each pass replaces one mark, one per day button. The digits put in hold no mark, so the search
  // runs out and the loop ends.
  for (size_t at; (at = s.find("%H%")) != std::string::npos;) s.replace(at, 3, std::to_string(hours));
  return s;
}

// The result of from_parts is dereferenced without a check, so callers must pass a day and time
// that exist in December 2026.
DateTime at(int day, int hour, int minute, int second, int ms = 0) {
  return *DateTime::from_parts(2026, 12, day, hour, minute, second, ms);
}

struct Daily {
  reef::testing::TestGame game;
  // The start time carries 700 ms so that the first claim can show what happens to a fraction when
  // the next claim time is saved.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(at(17, 10, 0, 0, 700));
  Daily_Reward* panel = nullptr;

  // Saves and the clock are in place before the scene loads, so the panel starts up against them.
  // The labels are read only after one frame has run.
  explicit Daily(int hours = 24, const std::map<std::string, std::string>& saved = {}, int current_item = 0) {
    for (auto& [k, v] : saved) game.prefs().set_string(k, v);
    // 0 means that no key is written, so the default game starts with CurrentItem absent rather
    // than stored as 0.
    if (current_item != 0) game.prefs().set_int("CurrentItem", current_item);
    game.rt().set_service<Clock>(clock);
    EXPECT_TRUE(game.load(daily_scene(hours)));
    game.frames(1);
    panel = game.get<Daily_Reward>("Panel");
  }
  // Goes through the button's own click, so the scene's ButtonId and StartCounter actions are
  // tested together, as a player would trigger them.
  void press(int i) {
    game.find("Panel")->find_child("Day" + std::to_string(i))->get_component<Button>()->click();
    game.frames(1);
  }
  void ok() {
    panel->ButtonClicked("OK");
    game.frames(8);
  }
  std::string label(const char* path) {
    return game.find("Panel")->find_child(path)->get_component<Text>()->text;
  }
  bool open(int i) {
    return game.find("Panel")->find_child("Day" + std::to_string(i))->get_component<Button>()->interactable;
  }
  // The texture path tells the states apart: white.png for a day not yet claimed in this cycle,
  // checker.png for a claimed one.
  std::string picture(int i) {
    return game.find("Panel")
        ->find_child("Day" + std::to_string(i))
        ->get_component<Image>()
        ->sprite.texture.path;
  }
  // An absent key reads as 0 here, so a check against 0 does not tell "missing" from "stored as
  // zero".
  int key(const char* k) { return game.prefs().get_int(k, 0); }
};

// One game runs through the whole cycle, so each step depends on the keys and the clock left by
// the step before it.
TEST(DailyReward, ThreeBonusesOverThreeDays) {
  Daily d;
  EXPECT_EQ(d.label("Remaining"), "You Can Claim Reward");
  EXPECT_EQ(d.label("Day1/Caption"), "Day 2");
  EXPECT_TRUE(d.open(0));
  EXPECT_FALSE(d.open(1));

  d.press(0);
  EXPECT_EQ(d.key("Gold"), 100);
  EXPECT_EQ(d.game.prefs().get_string("FutureDate"), "12/18/2026 10:00:00");  // the fraction dropped
  EXPECT_EQ(d.key("CurrentItem"), 1);
  EXPECT_EQ(d.label("Reward/Heading"), "Congratulations");
  EXPECT_EQ(d.label("Reward/Description"), "You have awarded with 100 coins.Please Come Back Soon. Thanks!");
  EXPECT_EQ(d.picture(0), "textures/checker.png");
  // The next day's button opens right after a claim, although the wait has just begun. The button
  // follows CurrentItem; the wait is enforced when it is pressed.
  EXPECT_TRUE(d.open(1));
  // With the reward dialog still open a second press is too early all the same.
  d.press(1);
  EXPECT_EQ(d.label("Reward/Heading"), "Failed");
  EXPECT_EQ(d.label("Reward/Description"), "Please Wait Till Time Is End. Thanks!");
  EXPECT_EQ(d.key("Gems"), 0);
  EXPECT_EQ(d.key("CurrentItem"), 1);

  d.ok();
  // The clock stands 7 h 5 min 9.5 s before the saved claim time. The label drops the half second
  // and does not pad its parts with zeros, hence 7:5:9.
  d.clock->set(at(18, 10, 0, 0) - TimeSpan::from_seconds(7 * 3600 + 5 * 60 + 9.5));
  d.game.frames(1);
  EXPECT_EQ(d.label("Remaining"), "Remaining Time 7:5:9");
  d.clock->set(at(18, 10, 0, 0));  // claims need a strictly later time
  d.game.frames(1);
  EXPECT_EQ(d.label("Remaining"), "Remaining Time 0:0:0");
  d.press(1);
  EXPECT_EQ(d.label("Reward/Heading"), "Failed");
  EXPECT_EQ(d.key("Gems"), 0);

  d.clock->set(at(18, 10, 0, 1));
  d.game.frames(1);
  EXPECT_EQ(d.label("Remaining"), "You Can Claim Reward");
  d.press(1);
  EXPECT_EQ(d.key("Gems"), 5);  // a Cash bonus pays gems
  EXPECT_EQ(d.label("Reward/Description"), "You have awarded with 5 coins.Please Come Back Soon. Thanks!");
  // The new wait counts from the moment of the claim, 10:00:01, and not from the earlier claim
  // time of 10:00:00, so a late claim moves the following one.
  EXPECT_EQ(d.game.prefs().get_string("FutureDate"), "12/19/2026 10:00:01");
  d.ok();

  d.clock->set(at(19, 12, 0, 0));
  d.press(2);
  // The bonus kind is spelled Medikit in the scene, while the stored key is Madikit.
  EXPECT_EQ(d.key("Madikit"), 2);
  EXPECT_EQ(d.key("CurrentItem"), 0);  // the cycle starts over
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.picture(i), "textures/white.png") << i;
  EXPECT_TRUE(d.open(0));
  // The reward shown is the one just paid, also on the cycle's last day.
  EXPECT_EQ(d.game.find("Panel")->find_child("Reward/Picture")->get_component<Image>()->sprite.texture.path,
            "textures/button.png");
}

// The claim on the 17th with 48 hours saves the 19th at 10:00:00. Seen from the 18th at 10:00:05,
// 23:59:55 is left.
TEST(DailyReward, AWaitLongerThanADayShowsOnlyHours) {
  Daily d(48);
  d.press(0);
  d.ok();
  d.clock->set(at(18, 10, 0, 5));
  d.game.frames(1);
  EXPECT_EQ(d.label("Remaining"), "Remaining Time 23:59:55");
}

TEST(DailyReward, OddSaves) {
  // The fixture's clock stands at 10:00 on 12/17, so the saved 11:00 is one hour ahead and blocks
  // the claim. The impossible date and the other date form both lie in 2027: had either been
  // accepted, the label would show a wait instead.
  const struct {
    const char* what;
    std::map<std::string, std::string> saved;
    int current_item;  // stored before the start
    bool claimable;
    int open_day;
  } cases[] = {
      {"no save", {}, 0, true, 0},
      {"a later claim time", {{"FutureDate", "12/17/2026 11:00:00"}}, 1, false, 1},
      {"unreadable text", {{"FutureDate", "tomorrow"}}, 0, true, 0},
      {"a date that does not exist", {{"FutureDate", "02/30/2027 10:00:00"}}, 0, true, 0},
      {"another form of the date", {{"FutureDate", "2027-01-01 10:00:00"}}, 0, true, 0},
      {"a day outside the cycle reads as the first", {{"FutureDate", "12/17/2026 11:00:00"}}, 7, false, 0},
      {"a negative day too", {}, -2, true, 0},
  };
  for (const auto& c : cases) {
    Daily d(24, c.saved, c.current_item);
    EXPECT_EQ(d.label("Remaining") == "You Can Claim Reward", c.claimable) << c.what;
    // Exactly one day is open in each row, also while a claim must wait. Stored days 7 and -2 both
    // open day 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.open(i), i == c.open_day) << c.what << ": day " << i;
  }
}

}  // namespace
}  // namespace reef::game
