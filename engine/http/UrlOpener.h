#pragma once
// Hands a URL to the desktop's handler (a browser, a store). Callers decide which URLs may be
// opened; this only passes it on.

#include <string_view>

namespace eng::http {

// False when no handler took it.
bool openUrl(std::string_view url);

}  // namespace eng::http
