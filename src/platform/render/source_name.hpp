#pragma once
// Where a picture came from, fit for the log: a web address keeps its scheme, host and path, and
// loses any user name, password, query and fragment, which can carry tokens.
#include <string>
#include <string_view>

namespace reef::render {

std::string source_name_for_log(std::string_view source);

}  // namespace reef::render
