#pragma once
// The dialog that asks the player to confirm leaving the game and, meanwhile, shows a row of
// featured games: each picture opens that game's store page. The store pages come from the
// settings (by button order); one that is empty or not an http or https address opens nothing.
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

struct Ref_HotGames_Meta {
  std::string item_Name;
  int iD = 0;
  Sprite game_Sprite;
  Ref<Image> game_Image;
  std::string game_Link;  // filled from the settings when the dialog is created

  static void declare(RecordBuilder<Ref_HotGames_Meta>& r) {
    r.field("item_Name", &Ref_HotGames_Meta::item_Name);
    r.field("iD", &Ref_HotGames_Meta::iD);
    r.field("game_Sprite", &Ref_HotGames_Meta::game_Sprite);
    r.field("game_Image", &Ref_HotGames_Meta::game_Image);
  }
};

class Exit_Screen : public Component {
 public:
  std::vector<Ref_HotGames_Meta> ref_Hot_Games;

  // Each record's image shows its picture.
  void Set_Images();
  // A featured game's button, by its index: opens its store page after the click and 0.1 s.
  void ButtonClicked(int Id);
  // "YES" quits, "NO" hides the dialog, after the click and 0.1 s.
  void BaiscButton(std::string name);

  void on_create() override;
  void on_enable() override { Set_Images(); }

 private:
  Sequence open_game(int Id);
  Sequence confirm(std::string name);
};

}  // namespace reef::game
