#pragma once
// Resolves the backslash sequences of a policy text sent escaped: \n, \t, \r, \", \\, \/ and
// \u with four hex digits (as UTF-8). Malformed sequences ("\u12", a lone "\") stay as they are.

#include <string>
#include <string_view>

namespace Quorvex::Privacy {

std::string unescapeText(std::string_view text);

}  // namespace Quorvex::Privacy
