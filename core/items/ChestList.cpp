#include "core/items/ChestList.h"

#include <algorithm>

#include "engine/util/Numbers.h"

namespace core::chest {
namespace {

// The pieces before each "|"; a trailing piece without its "|" counts as one too.
std::vector<std::string_view> pieces(std::string_view list) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < list.size()) {
    const auto bar = list.find('|', start);
    if (bar == std::string_view::npos) {
      out.push_back(list.substr(start));
      break;
    }
    out.push_back(list.substr(start, bar - start));
    start = bar + 1;
  }
  return out;
}

}  // namespace

int Count(std::string_view list) {
  return static_cast<int>(std::count(list.begin(), list.end(), '|'));
}

std::vector<int> Codes(std::string_view list) {
  std::vector<int> out;
  for (std::string_view p : pieces(list)) {
    int code = 0;
    if (eng::parseInt(p, code)) out.push_back(code);
  }
  return out;
}

std::string Append(std::string_view list, int code) {
  std::string out(list);
  out += std::to_string(code);
  out += '|';
  return out;
}

std::string Prepend(std::string_view list, int code) {
  return std::to_string(code) + "|" + std::string(list);
}

bool RemoveFirst(std::string& list, int code) {
  std::size_t start = 0;
  while (start < list.size()) {
    const auto bar = list.find('|', start);
    const auto end = bar == std::string::npos ? list.size() : bar;
    int value = 0;
    if (eng::parseInt(std::string_view(list).substr(start, end - start), value) && value == code) {
      list.erase(start, bar == std::string::npos ? std::string::npos : end - start + 1);
      return true;
    }
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return false;
}

}  // namespace core::chest
