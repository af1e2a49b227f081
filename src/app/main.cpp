/*
 * Parses the command line, then exits at once, checks the content or plays the game.
 */
#include "app/game_app.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  reef::app::Options options;
  if (auto code = reef::app::parse_options(argc, argv, options)) return *code;
  if (options.validate) return reef::app::run_validate(options);
  return reef::app::run_game(options);
}
