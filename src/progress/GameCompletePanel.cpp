/*
 * Settles a finished level: shows and pays the reward, unlocks what comes next and updates saved
 * records. on_enable fixes the reward before on_start pays it, so the amount paid is the amount
 * shown. AchievementChecker is a separate path: it stores the high score, then the two counters,
 * and last adds the score to the points.
 */
#include "progress/GameCompletePanel.hpp"

#include <algorithm>
#include <string>

#include "core/Game_Controller.hpp"
#include "core/game_prefs.hpp"
#include "core/saturating_add.hpp"
#include "core/save_keys.hpp"
#include "platform/runtime/registry.hpp"
#include "progress/Store_Inventroy.hpp"
#include "progress/stored_amount.hpp"

namespace reef::game {

namespace {

constexpr int kDefaultReward = 260;

// Gold milestones, tried in order; the first that applies is the only one stored.
struct ScoreRow {
  int gold;
  int below;  // applies while the counter is below this
};
constexpr ScoreRow kScoreRows[] = {{1500, 1}, {2000, 2}, {2500, 3}, {3000, 4}, {3500, 5}};

// Level milestones of mission 3, each tried in turn (a later row overwrites an earlier one).
constexpr int kLevelRowThresholds[] = {5, 10, 15, 20};

// Stores `key` again with its own value, or 0 when absent.
void settle_counter(KeyValueStore& prefs, std::string_view key) {
  // Makes sure the key exists from here on without changing a count already saved.
  prefs.set_int(key, prefs.has(key) ? prefs.get_int(key, 0) : 0);
}

}  // namespace

void GameCompletePanel::setValues() {
  if (reward == 0) reward = kDefaultReward;
  if (Text* label = ref_reward.get()) label->set_text(std::to_string(reward));
}

void GameCompletePanel::on_enable() {
  setValues();
  Game_Controller::Instance(runtime()).unlockNextLevel();
}

void GameCompletePanel::on_start() {
  // Goes through the inventory when there is one, so that its displays refresh; otherwise adds to
  // the saved gold directly.
  if (Store_Inventroy* inventory = Game_Controller::Instance(runtime()).ref_Store_Inventory.get()) {
    inventory->Set_Total_Gold(reward);
  } else {
    add_positive(game_prefs(runtime()), keys::Gold, reward);
  }
  runtime().set_time_scale(0);
}

void GameCompletePanel::AchievementChecker() {
  KeyValueStore& prefs = game_prefs(runtime());
  const int s = prefs.get_int(keys::Score, 0);
  if (prefs.get_int(keys::HighScore, 0) < s) prefs.set_int(keys::HighScore, s);
  settle_counter(prefs, keys::AcheivedScoreCounter);
  scoreAcheivements();
  settle_counter(prefs, keys::AcheivedLevelCounter);
  levelAcheivements();
  // Every call adds the current score again, with the sum held at the int limit.
  if (prefs.has(keys::Points))
    prefs.set_int(keys::Points, saturating_add(prefs.get_int(keys::Points, 0), s));
  else
    prefs.set_int(keys::Points, s);
}

void GameCompletePanel::scoreAcheivements() {
  KeyValueStore& prefs = game_prefs(runtime());
  const int g = prefs.get_int(keys::Gold, 0);
  const int c = prefs.get_int(keys::AcheivedScoreCounter, 0);
  // Gold 3200 with the counter at 1 skips row 0, since 1 is not below 1, and stores 2 at row 1.
  // The next call stores 3, so the counter catches up one step per call.
  for (int i = 0; i < static_cast<int>(std::size(kScoreRows)); ++i)
    if (g >= kScoreRows[i].gold && c < kScoreRows[i].below) {
      prefs.set_int(keys::AcheivedScoreCounter, i + 1);
      return;
    }
}

void GameCompletePanel::levelAcheivements() {
  KeyValueStore& prefs = game_prefs(runtime());
  const Game_Controller& hub = Game_Controller::Instance(runtime());
  const int M = hub.selected_Mission;
  const int L = hub.selected_Level;
  for (int i = 0; i < static_cast<int>(std::size(kLevelRowThresholds)); ++i) {
    // Read again for each row, because the row before may have raised it. In mission 3 at level 12
    // with a counter of 0, row 0 stores 1, row 1 sees that 1 and stores 2, and row 2 needs level
    // 15.
    const int c = prefs.get_int(keys::AcheivedLevelCounter, 0);
    if (M == 1 || M == 2 || (M == 3 && L >= kLevelRowThresholds[i] && c <= i))
      prefs.set_int(keys::AcheivedLevelCounter, i + 1);
  }
}

REEF_COMPONENT(GameCompletePanel) {
  t.field("ref_reward", &GameCompletePanel::ref_reward);
  t.field("reward", &GameCompletePanel::reward);
  t.op("setValues", &GameCompletePanel::setValues);
  t.op("AchievementChecker", &GameCompletePanel::AchievementChecker);
  t.op("scoreAcheivements", &GameCompletePanel::scoreAcheivements);
  t.op("levelAcheivements", &GameCompletePanel::levelAcheivements);
}

}  // namespace reef::game
