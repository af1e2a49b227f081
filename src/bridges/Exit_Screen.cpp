/*
 * Gives each featured game its link on creation and puts its picture on its image each time the
 * dialog is enabled. Both button handlers only start a sequence: it plays the click, waits, and
 * then opens a page, quits or hides the dialog.
 */
#include "bridges/Exit_Screen.hpp"

#include "bridges/bridge_support.hpp"
#include "platform/host/application.hpp"
#include "platform/host/host_settings.hpp"
#include "platform/net/network.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Exit_Screen::on_create() {
  // Links pair with records by position: with three records and two links, the third record gets
  // an empty link.
  const auto& links = host_settings(runtime()).featured_games;
  for (size_t i = 0; i < ref_Hot_Games.size(); ++i)
    ref_Hot_Games[i].game_Link = i < links.size() ? links[i] : "";
}

void Exit_Screen::Set_Images() {
  for (auto& game : ref_Hot_Games)
    if (Image* image = game.game_Image.get()) image->sprite = game.game_Sprite;
}

void Exit_Screen::ButtonClicked(int Id) { start_sequence(open_game(Id)); }
void Exit_Screen::BaiscButton(std::string name) { start_sequence(confirm(std::move(name))); }

Sequence Exit_Screen::open_game(int Id) {
  play_click(runtime());
  co_await wait_seconds(0.1f);
  // The negative test comes first, so the cast to an unsigned size never sees a value below zero.
  if (Id < 0 || static_cast<size_t>(Id) >= ref_Hot_Games.size()) {
    runtime().log().error("Exit_Screen on \"{}\": no featured game {} (there are {})", object().path(), Id,
                          ref_Hot_Games.size());
    co_return;
  }
  const std::string& link = ref_Hot_Games[static_cast<size_t>(Id)].game_Link;
  // An empty reason means that the link may be opened.
  if (std::string why = refuse_address(link); !why.empty()) {
    runtime().log().info("featured game {}: not opened ({})", Id, why);
    co_return;
  }
  if (Network* net = network(runtime())) net->open_in_browser(link);
}

// The name is taken by value because the sequence still reads it after the caller has returned.
Sequence Exit_Screen::confirm(std::string name) {
  play_click(runtime());
  co_await wait_seconds(0.1f);
  if (name == "YES") {
    if (Application* app = application(runtime()))
      app->quit();
    else
      runtime().request_quit();
  } else if (name == "NO") {
    object().set_active(false);
  }
}

REEF_COMPONENT(Exit_Screen) {
  t.field("ref_Hot_Games", &Exit_Screen::ref_Hot_Games);
  t.op("Set_Images", &Exit_Screen::Set_Images);
  t.op("ButtonClicked", &Exit_Screen::ButtonClicked);
  t.op("BaiscButton", &Exit_Screen::BaiscButton);
}

}  // namespace reef::game
