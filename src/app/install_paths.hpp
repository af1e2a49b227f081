#pragma once
// Where the shipped files are: beside an installed program (<prefix>/share/reefstrike) or, for a
// build run from the source tree, in the source folder it was built from.
#include <string>

namespace reef::app {

// The settings file the program reads when no --config is given.
std::string default_config_file();

}  // namespace reef::app
