/*
 * Registers the flags that choose what is played and by whom. CLI11 keeps references to the fields
 * of `out` and fills them during the later parse, so `out` must live until then; fields whose
 * flags are absent keep their defaults. A number outside its range makes that parse throw, which
 * parse_options() turns into exit code 2.
 */
#include "app/play_options.hpp"

#include <CLI/CLI.hpp>

namespace reef::app {

void add_play_options(CLI::App& cli, PlayOptions& out) {
  cli.add_option("--mission", out.mission, "Mission to play (from 1), chosen before the first scene loads")
      ->check(CLI::Range(1, 1000));
  cli.add_option("--level", out.level, "Level to play (from 1), chosen before the first scene loads")
      ->check(CLI::Range(1, 1000));
  cli.add_option("--input", out.input, "Play the input script FILE into the game");
  cli.add_option("--record-input", out.record_input, "Write the input of the run to FILE, as a script");
  cli.add_flag("--autoplay", out.autoplay,
               "Let the built-in player play: the level of --mission/--level, else from the splash on");
  cli.add_option("--autoplay-levels", out.autoplay_levels,
                 "With --autoplay from the splash: end in the menu after N levels (default 1 headless)")
      ->check(CLI::Range(1, 100000));
  cli.add_flag(
      "--autoplay-pad", out.autoplay_pad,
      "With --autoplay: play with a gamepad alone (the d-pad and A in menus, sticks and triggers in play)");
}

}  // namespace reef::app
