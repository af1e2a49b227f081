#pragma once
// What the deployment supplies about the host and the network: which advert backend runs, the
// advertising game identifier, and every web address the game may reach. Read from the settings
// file only; an empty address turns its feature off.
#include <string>
#include <vector>

namespace reef {

class Runtime;

struct HostSettings {
  std::string adverts = "desktop";  // "desktop" or "demo"
  std::string advert_game_id;
  std::string advert_controller = "AdsManager";  // the object carrying the advert controller
  float demo_advert_seconds = 3;                 // how long a demo advert card stays up
  std::string store_page;                        // the game's own store page
  std::string probe;                             // a well-known address the connectivity probes reach
  std::string promotion_server;                  // "https://host[:port]", no trailing slash
  std::string promoted_game;                     // store page of the promoted game
  std::vector<std::string> featured_games;       // store pages of the exit dialog's games, by button
  float connect_timeout_seconds = 10;
  float total_timeout_seconds = 30;
};

// The run's settings; defaults when the program set none.
const HostSettings& host_settings(Runtime& rt);

}  // namespace reef
