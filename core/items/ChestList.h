#pragma once
// The text of the chest list: integer codes, each followed by "|" ("5|10000|-1|"). New codes
// go at the end; the tutorial's gifts go in front.

#include <string>
#include <string_view>
#include <vector>

namespace core::chest {

// The number of waiting chests: the pieces between "|", minus the empty one after the last.
int Count(std::string_view list);
// The codes in order; a piece that is not an integer is left out.
std::vector<int> Codes(std::string_view list);
std::string Append(std::string_view list, int code);
std::string Prepend(std::string_view list, int code);
// Removes the first piece that reads as `code`, keeping every other piece as written (each
// followed by "|"); false, and the list unchanged, when no piece does.
bool RemoveFirst(std::string& list, int code);

}  // namespace core::chest
