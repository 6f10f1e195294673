#include "engine/http/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace eng::http {

std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
  auto same = [&](const std::string& n) {
    return n.size() == name.size() &&
           std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (auto it = headers.rbegin(); it != headers.rend(); ++it)
    if (same(it->name)) return std::string_view(it->value);
  return std::nullopt;
}

}  // namespace eng::http
