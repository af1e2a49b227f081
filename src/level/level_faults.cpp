/*
 * Checks a level's scene data and describes each fault as text added to the caller's list, so one
 * pass can report several. scene_controller_faults is the check registered for the whole
 * controller and walks its missions; Scene_Controller::setLevel applies find_level and
 * level_data_faults again to the one level it is about to play. An unchanged list means that no
 * fault was found.
 */
#include "level/level_faults.hpp"

#include "level/LevelMeta.hpp"
#include "level/MissionMetas.hpp"
#include "level/Scene_Controller.hpp"

namespace reef::game {

namespace {

std::string n(size_t v) { return std::to_string(v); }

// The points a root stands for once its level's world is shown: the root and its descendants
// that are active themselves (the world itself is inactive in scene data).
size_t point_count(const SceneObject& root) {
  // Starts at 1 for the root, whose own active flag is not looked at. An inactive child drops out
  // with everything below it, so a root with one active and one inactive child counts 2.
  size_t count = 1;
  for (const SceneObject* child : root.children())
    if (child->active_self()) count += point_count(*child);
  return count;
}

// `needed` decides whether the root is judged at all: when it is false, neither an empty reference
// nor a lone root is a fault.
void check_points(const ObjectRef& root, const std::string& where, bool needed,
                  std::vector<std::string>& faults) {
  const SceneObject* r = root.get();
  if (!r) {
    if (needed) faults.push_back(where + " is empty");
    return;
  }
  // Enemies cycle from the point after the root; a root alone leaves them nowhere to go.
  if (needed && point_count(*r) < 2) faults.push_back(where + " has no point below its root");
}

}  // namespace

// Returns the level or null, and adds a fault exactly when it returns null. Missions are indexed
// by their number but levels count from 1, so mission 2 level 3 is ref_modes[2] and its
// ref_levelMetas[2].
LevelMeta* find_level(const Scene_Controller& sc, int mission, int level, std::vector<std::string>& faults) {
  const std::string here = "mission " + std::to_string(mission) + " level " + std::to_string(level) + ": ";
  if (mission < 0 || mission >= static_cast<int>(sc.ref_modes.size())) {
    faults.push_back(here + "ref_modes has no element " + std::to_string(mission) + " (it holds " +
                     n(sc.ref_modes.size()) + ")");
    return nullptr;
  }
  const MissionMetas* m = sc.ref_modes[mission].get();
  if (!m) {
    faults.push_back(here + "ref_modes[" + std::to_string(mission) + "] is empty");
    return nullptr;
  }
  const int index = level - 1;
  if (index < 0 || index >= static_cast<int>(m->ref_levelMetas.size())) {
    faults.push_back(here + "ref_levelMetas has no element " + std::to_string(index) + " (it holds " +
                     n(m->ref_levelMetas.size()) + ")");
    return nullptr;
  }
  LevelMeta* meta = m->ref_levelMetas[index].get();
  if (!meta) faults.push_back(here + "ref_levelMetas[" + std::to_string(index) + "] is empty");
  return meta;
}

void level_data_faults(const Scene_Controller& sc, const LevelMeta& level, std::vector<std::string>& faults) {
  const std::string here = "LevelMeta on \"" + level.object().path() + "\": ";
  const Level_Details& d = level.ref_desire_Level;
  if (d.ref_total_Waves.empty()) faults.push_back(here + "ref_total_Waves is empty");
  // Wider than the wave counts, so that adding up large ones does not overflow.
  long long enemies = 0;
  for (size_t i = 0; i < d.ref_total_Waves.size(); ++i) {
    if (d.ref_total_Waves[i] < 0) faults.push_back(here + "ref_total_Waves[" + n(i) + "] is negative");
    enemies += d.ref_total_Waves[i];
  }
  // Waves of 0 and 0 are caught here, since no death would ever complete such a level. An empty
  // list has its own fault above and is not reported twice.
  if (!d.ref_total_Waves.empty() && enemies <= 0) faults.push_back(here + "ref_total_Waves holds no enemy");
  if (d.ref_TotalEnemeis.empty()) faults.push_back(here + "ref_TotalEnemeis is empty");
  for (size_t i = 0; i < d.ref_TotalEnemeis.size(); ++i) {
    const Enemy_Meta& m = d.ref_TotalEnemeis[i].ref_desire_enemy_Meta;
    const std::string entry = here + "ref_TotalEnemeis[" + n(i) + "].";
    if (!m.ref_StartingPOS) faults.push_back(entry + "ref_StartingPOS is empty");
    check_points(m.ref_Petroling_POS_Root, entry + "ref_Petroling_POS_Root", true, faults);
    // Hiding places are optional, unlike the patrol and feint points.
    check_points(m.ref_Hiding_POS_Root, entry + "ref_Hiding_POS_Root", false, faults);
    check_points(m.ref_Fake_Targets_POS_Root, entry + "ref_Fake_Targets_POS_Root", true, faults);
  }
  // Worked out from the enemy kind, because this check can meet levels whose objects were never
  // active.
  const int t = level.enemy_index();
  if (t < 0 || t >= static_cast<int>(sc.ref_enemies_List.size()))
    faults.push_back(here + "enemy template " + std::to_string(t) + " is not in ref_enemies_List (it holds " +
                     n(sc.ref_enemies_List.size()) + ")");
  else if (sc.ref_enemies_List[t].empty())
    faults.push_back(here + "ref_enemies_List[" + std::to_string(t) + "] is empty");
}

void scene_controller_faults(const Scene_Controller& sc, std::vector<std::string>& faults) {
  if (sc.ref_Player_Hit_Pts.empty())
    faults.push_back("ref_Player_Hit_Pts is empty: enemies have no one to chase");
  for (size_t i = 0; i < sc.ref_Player_Hit_Pts.size(); ++i)
    if (!sc.ref_Player_Hit_Pts[i]) faults.push_back("ref_Player_Hit_Pts[" + n(i) + "] is empty");
  // Mock play reads no waves or spawn entries, so it is enough that the level can be found.
  if (sc.isMock) {
    find_level(sc, 1, sc.currentLevel + 1, faults);
    return;
  }
  // Mission n is element n; element 0 is never played. A mission's own scene holds only its own
  // element, so empty elements are fine as long as one mission is there.
  bool any = false;
  for (size_t m = 1; m < sc.ref_modes.size(); ++m) {
    const MissionMetas* mission = sc.ref_modes[m].get();
    if (!mission) continue;
    any = true;
    if (mission->ref_levelMetas.empty()) faults.push_back("mission " + n(m) + " has no level");
    // find_level takes level numbers, hence the + 1; it reports an empty element itself, and the
    // loop goes on to the next level.
    for (size_t l = 0; l < mission->ref_levelMetas.size(); ++l)
      if (LevelMeta* level = find_level(sc, static_cast<int>(m), static_cast<int>(l) + 1, faults))
        level_data_faults(sc, *level, faults);
  }
  if (!any) faults.push_back("ref_modes holds no mission (element n is mission n; element 0 is not played)");
}

}  // namespace reef::game
